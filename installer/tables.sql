-- What the package needs beyond what wixl writes, run by msibuild after it, one query a line
-- (cmake/QuentilMsi.cmake fills in @VERSION@ and @UPGRADE_CODE@; lines starting -- are notes).
--
-- favo.exe for new consoles: the install folder in front of the user's own PATH (HKCU\Environment;
-- "=-": set on install, taken out on removal; ";[~]" keeps what the PATH held, after it). In
-- front, not at the end: Wine's msiexec takes an entry at the end out without its ";", and
-- after an upgrade Wine's cmd stops its search at the empty entry that this leaves.
CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)
INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) VALUES ('UserPath', '=-PATH', '[INSTALLDIR];[~]', 'Programs')
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)
-- The same version of the other architecture is replaced too (the maximum version inclusive:
-- 1 migrates the features, 512 includes the maximum); a package never finds its own product.
DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'
INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('@UPGRADE_CODE@', '@VERSION@', 513, 'WIX_UPGRADE_DETECTED')
-- The custom actions the .wxs declares, at fixed places: wixl orders scheduled custom actions
-- differently from one run to the next, which would change the package's bytes.
INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('RepairWhenInstalled', 'Installed AND NOT REMOVE AND NOT REINSTALL', 790)
INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('SetInstallLocation', 1001)
