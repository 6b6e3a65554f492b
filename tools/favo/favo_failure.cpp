#include "favo_failure.h"

ExitCode ExitCodeOf(FailureKind kind)
{
    switch (kind) {
    case FailureKind::badInput: return kExitUsage;
    case FailureKind::full: return kExitListFull;
    case FailureKind::failed: break;
    }
    return kExitFailed;
}

std::string FavoWords(const std::string& message, FailureFact fact, const std::string& subject)
{
    switch (fact) {
    case FailureFact::fileExists: return subject + " already exists; give --force to overwrite it; nothing was written";
    case FailureFact::accessDenied: return message + "; " + kAccessRightsAdvice;
    case FailureFact::notABackup: return subject + ": not a backup that favo repair saved; nothing was changed";
    case FailureFact::fileNotClean: return message + "; 'favo check " + subject + "' shows it all";
    case FailureFact::listPastBounds: return message + "; 'favo check " + subject + "' shows what it holds";
    case FailureFact::backupFolderTaken: {
        const std::string plain = "where the lists' backups are kept";
        std::string words = message;
        if (size_t at = words.find(plain); at != std::string::npos)
            words.replace(at, plain.size(), "where favo keeps its backups");
        return words;
    }
    case FailureFact::none: break;
    }
    return message;
}

FavoFailure AsFavoFailure(const CoreFailure& failure)
{
    return FavoFailure(ExitCodeOf(failure.kind), FavoWords(failure.what(), failure.fact, failure.subject));
}
