/*
 * Turns a failed call into a sentence in the window's language. FailureText unpacks a CoreFailure
 * for FailedCallText, which tries three sources in turn: the step that failed, the fact with its
 * subject, and last the core's own message. Error codes go through SystemErrorText and registry
 * paths through KeyWords, which names a list's key by its list and entry.
 */
#include "texts/failure_words.h"

#include <windows.h>

#include <cwctype>

#include "core/list_registry.h"
#include "core/utf8.h"
#include "texts/action_words.h"
#include "texts/ui_text.h"

namespace {
std::wstring FormattedIn(DWORD error, LANGID language)
{
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the function stores a buffer of its own in `text`, hence the cast of
    // the pointer's address, and LocalFree has to release it. IGNORE_INSERTS leaves a "%1" in a
    // message as it stands, since no arguments are passed for it.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, language, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message = length && text ? std::wstring(text, length) : std::wstring();
    if (text) LocalFree(text);
    // System messages usually end in a full stop and a line break, so both are taken off in one
    // loop, whatever their order.
    while (!message.empty() && (std::iswspace(message.back()) || message.back() == L'.' || message.back() == L'。'))
        message.pop_back();
    return message;
}
// "entry 2 of the main list", "the key of the main list", "the key “x” of the main list", or
// HKCU\ and the path.
std::wstring KeyWords(const std::string& path)
{
    ListKeyPlace place = PlaceOfKey(WideFromUtf8(path));
    if (!place.list) return L"HKCU\\" + WideFromUtf8(path);
    std::wstring list = ListWords(place.list);
    // An empty `below` is the key of the list itself, so it is tested before the entry number,
    // where 0 stands for a key that is no entry's.
    if (place.below.empty()) return Text(IDS_KEY_OF_LIST, {list});
    if (place.entry) return Text(IDS_ENTRY_KEY_OF_LIST, {std::to_wstring(place.entry), list});
    return Text(IDS_OTHER_KEY_OF_LIST, {QuotedName(Utf8FromWide(place.below)), list});
}
}  // namespace

std::wstring SystemErrorText(unsigned long error)
{
    std::wstring message = FormattedIn(error, UiLanguage());
    if (message.empty()) message = FormattedIn(error, 0);  // FormatMessage's own order of languages
    if (message.empty()) message = Text(IDS_WINDOWS_ERROR_CODE, {std::to_wstring(error)});
    return message;
}

std::wstring FailedCallText(const FailedCall& call, const std::string& message, FailureFact fact, const std::string& subject)
{
    using Step = FailedCall::Step;
    const std::wstring on = WideFromUtf8(call.on);
    // What call.line and call.count hold depends on the step: otherList keeps a list number in
    // each, notUtf8 marks UTF-16 by a count of 16, and library tells a missing file (0) from one
    // that failed to load (1). A new step needs its own reading of them.
    switch (call.step) {
    case Step::none: break;
    case Step::readFile: return Text(IDS_FAIL_READ_FILE, {on, SystemErrorText(call.error)});
    case Step::writeFile: return Text(IDS_FAIL_WRITE_FILE, {on, SystemErrorText(call.error)});
    case Step::isFolder: return Text(IDS_FAIL_IS_FOLDER, {on});
    case Step::makeFolder: return Text(IDS_FAIL_MAKE_FOLDER, {on, SystemErrorText(call.error)});
    case Step::registry:
        if (call.error == ERROR_ACCESS_DENIED) return Text(IDS_FAIL_ACCESS_DENIED, {KeyWords(call.on)});
        return Text(IDS_FAIL_REGISTRY, {KeyWords(call.on), SystemErrorText(call.error)});
    case Step::lockProbe: return Text(IDS_FAIL_LOCK_PROBE, {SystemErrorText(call.error)});
    case Step::pastedLine:
        if (call.count == 0) return Text(IDS_FAIL_PASTED_NO_NAME, {std::to_wstring(call.line), on});
        return Text(IDS_FAIL_PASTED_LINE, {std::to_wstring(call.line), on, std::to_wstring(call.count)});
    case Step::badJson: return Text(IDS_FAIL_NOT_JSON, {on});
    case Step::pastedJson: return Text(IDS_FAIL_NOT_ENTRIES, {on});
    case Step::tooManyEntries:
        return CountText(IDS_FAIL_TOO_MANY, static_cast<size_t>(call.count), {on, std::to_wstring(call.line)});
    case Step::otherList: return Text(IDS_FAIL_OTHER_LIST, {on, ListWords(call.line), ListWords(call.count)});
    case Step::notUtf8:
        return Text(call.count == 16 ? IDS_FAIL_NOT_UTF16 : IDS_FAIL_NOT_UTF8, {on, std::to_wstring(call.line)});
    case Step::tooLarge:
        return Text(IDS_FAIL_TOO_LARGE, {on, std::to_wstring(call.line)});
    case Step::noLocalAppData: return Text(IDS_FAIL_NO_LOCAL_APP_DATA);
    case Step::library:
        if (call.count == 0) return Text(IDS_FAIL_LIBRARY_MISSING, {on});
        if (call.count == 1) return Text(IDS_FAIL_LIBRARY_LOAD, {on, SystemErrorText(call.error)});
        return Text(IDS_FAIL_LIBRARY_OTHER, {on});
    case Step::oleAutomation: return Text(IDS_FAIL_OLE_AUTOMATION);
    case Step::lineEnd: return Text(call.count ? IDS_FAIL_LINE_END_KEY : IDS_FAIL_LINE_END_VALUE, {KeyWords(call.on)});
    case Step::regFile:
        if (call.line == 0) return Text(IDS_FAIL_REG_FILE, {on});
        return Text(IDS_FAIL_REG_FILE_LINE, {std::to_wstring(call.line), on});
    }
    // Reached when the step gave no words, as with Step::none; a known step returns above and its
    // fact is then not used.
    const std::wstring about = WideFromUtf8(subject);
    switch (fact) {
    case FailureFact::notABackup: return Text(IDS_FAIL_NOT_A_BACKUP, {about});
    // A subject other than the second list's name is taken for the main list.
    case FailureFact::listPastBounds: return Text(IDS_FAIL_PAST_BOUNDS, {ListWords(subject == ListName(2) ? 2 : 1)});
    case FailureFact::backupFolderTaken: return Text(IDS_FAIL_BACKUP_FOLDER_TAKEN, {about});
    default: break;  // the message says it all; the fact is for advice
    }
    return WideFromUtf8(message);
}

std::wstring FailureText(const CoreFailure& failure)
{
    return FailedCallText(failure.call, failure.what(), failure.fact, failure.subject);
}
