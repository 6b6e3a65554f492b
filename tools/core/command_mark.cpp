/*
 * Turns a command mark into one registry string and back. CommandMarkValue joins the state word,
 * the command and the backup path with tabs; CommandMarkOf looks for that value among the list
 * key's values and splits it at the first two tabs. StoppedCommandMessage words a mark for people,
 * and the written flag decides what repair is said to do.
 */
#include "command_mark.h"

#include "utf8.h"

namespace {
// "writing<TAB>set<TAB>C:\...\backup.json": a tab cannot be part of a command word or of a
// Windows path, so the three parts come back apart.
constexpr char kWriting[] = "writing", kWritten[] = "written";
}  // namespace

StoredValue CommandMarkValue(const CommandMark& mark)
{
    std::wstring text = WideFromUtf8(std::string(mark.written ? kWritten : kWriting) + "\t" + mark.command + "\t" +
                                     mark.backup);
    // The size counts the closing NUL that c_str() supplies, so the stored string is terminated.
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
    return {kCommandMarkValue, REG_SZ, bytes};
}

std::optional<CommandMark> CommandMarkOf(const StoredKey& list)
{
    for (const StoredValue& value : list.values) {
        if (!SameName(value.name, kCommandMarkValue) || value.type != REG_SZ) continue;
        std::wstring wide(reinterpret_cast<const wchar_t*>(value.data.data()), value.data.size() / sizeof(wchar_t));
        std::string text = Utf8FromWide(wide.substr(0, wide.find(L'\0')));
        // Without a first tab, second is npos as well, so one test covers both. In
        // "writing<TAB>favo set<TAB>C:\b.json" the tabs are at 7 and 16, so the command is the 8
        // characters from 8.
        size_t first = text.find('\t'), second = first == std::string::npos ? first : text.find('\t', first + 1);
        if (second == std::string::npos) return std::nullopt;
        std::string state = text.substr(0, first);
        if (state != kWriting && state != kWritten) return std::nullopt;
        return CommandMark{state == kWritten, text.substr(first + 1, second - first - 1), text.substr(second + 1)};
    }
    return std::nullopt;
}

std::string StoppedCommandMessage(const CommandMark& mark)
{
    const std::string& command = mark.command;
    if (mark.written)
        return command + " was stopped after it had written the list whole, before it took its mark away from the "
               "list key; repair takes the mark away (the list as it was is saved in " + mark.backup + ")";
    return command + " was stopped before it had finished, so the list may hold part of its old entries and part "
           "of the new; the list as it was is saved in " + mark.backup + ", and repair puts it back";
}
