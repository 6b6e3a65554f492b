#include "console_front_end.h"

#include <memory>
#include <optional>
#include <vector>

#include "console.h"
#include "text_warning_words.h"

#include "core/backup_files.h"
#include "core/holder_note.h"

namespace {
std::string Seconds(long seconds)
{
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

class WaitingLine {
public:
    explicit WaitingLine(long seconds) : console_(ErrIsConsole()), holder_(Holder())
    {
        if (!console_) WriteErr("favo: waiting up to " + Seconds(seconds) + " for the write lock, " + holder_ + "\n");
    }
    void Show(long secondsLeft)
    {
        // Calls within the same second print nothing; shown_ starts at -1, so even a first value
        // of 0 is printed.
        if (!console_ || secondsLeft == shown_) return;
        shown_ = secondsLeft;
        // The closing space wipes the character left over when the text shrinks by one, as from
        // "10 seconds" to "9 seconds" or "2 seconds" to "1 second".
        WriteErr("\rfavo: waiting for the write lock, " + holder_ + " (" + Seconds(secondsLeft) + " left) ");
    }
    ~WaitingLine()
    {
        // Later output would otherwise continue on the rewritten line.
        if (console_ && shown_ >= 0) WriteErr("\n");
    }
    WaitingLine(const WaitingLine&) = delete;
    WaitingLine& operator=(const WaitingLine&) = delete;

private:
    // Who holds it, as far as that can be known.
    static std::string Holder()
    {
        std::string note = ReadHolderNote();
        return note.empty() ? "which another program holds" : "which " + note + " holds";
    }

    bool console_;
    std::string holder_;
    long shown_ = -1;
};

// The command line after the program name, as the user gave it.
std::string OwnCommand()
{
    std::vector<std::string> arguments = Utf8Arguments();
    std::string command;
    // Quotes are not put back: an argument "main list.json" appears as two words.
    for (size_t i = 1; i < arguments.size(); ++i) command += (i > 1 ? " " : "") + arguments[i];
    return command;
}

FrontEnd MakeConsoleFrontEnd()
{
    FrontEnd favo;
    favo.program = "favo";
    favo.command = OwnCommand();
    favo.warn = [](const TextWarning& warning) { WriteErr("favo: warning: " + TextWarningLine(warning) + "\n"); };
    // The first call starts the line with the whole wait; the last one ends it.
    auto line = std::make_shared<std::optional<WaitingLine>>();
    favo.waiting = [line](long secondsLeft) {
        if (!*line) line->emplace(secondsLeft);
        (*line)->Show(secondsLeft);
    };
    favo.waited = [line] { line->reset(); };
    favo.backupSaved = [](const std::string& listName, const std::string& backup) {
        WriteOut("Saved list " + listName + " as it was in " + backup + "\nTo put it back exactly: favo repair " +
                 listName + " --restore \"" + backup + "\"\n");
    };
    favo.backupsPruned = [](const std::vector<std::string>& paths, unsigned long long bytes) {
        std::string files;
        for (size_t i = 0; i < paths.size(); ++i) files += (i ? ", " : "") + paths[i];
        WriteOut("Deleted " + std::to_string(paths.size()) + (paths.size() == 1 ? " older backup (" : " older backups (") +
                 SizeText(bytes) + ") to keep the backup folder within its bounds ('favo help backups'): " + files +
                 "\n");
    };
    return favo;
}
}  // namespace

const FrontEnd& ConsoleFrontEnd()
{
    static const FrontEnd favo = MakeConsoleFrontEnd();
    return favo;
}
