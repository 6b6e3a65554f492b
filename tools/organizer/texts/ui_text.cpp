#include "texts/ui_text.h"

#include "window/resource_ids.h"

namespace {
HMODULE Program()
{
    return GetModuleHandleW(nullptr);
}

BOOL CALLBACK FirstOfPrimary(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found)
{
    auto* wanted = reinterpret_cast<LANGID*>(found);
    if (PRIMARYLANGID(language) != PRIMARYLANGID(*wanted)) return TRUE;
    *wanted = language;
    return FALSE;
}

// The resource of `type` and `id` in `language`, or in English.
HRSRC Find(LPCWSTR type, UINT id, LANGID language)
{
    HRSRC found = FindResourceExW(Program(), type, MAKEINTRESOURCEW(id), language);
    return found ? found : FindResourceExW(Program(), type, MAKEINTRESOURCEW(id), kEnglish);
}

const void* Data(HRSRC resource)
{
    HGLOBAL loaded = resource ? LoadResource(Program(), resource) : nullptr;
    return loaded ? LockResource(loaded) : nullptr;
}

// String `id` of the string table block of `language` itself: a block holds 16 strings, each
// its length and its characters, without a terminating NUL.
std::wstring_view OwnString(LANGID language, UINT id)
{
    HRSRC block = FindResourceExW(Program(), RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
    const auto* at = static_cast<const wchar_t*>(Data(block));
    if (!at) return {};
    const wchar_t* end = at + SizeofResource(Program(), block) / sizeof(wchar_t);
    for (UINT i = 0; i < id % 16 && at < end; ++i) at += 1 + *at;
    if (at >= end || at + 1 + *at > end) return {};
    return {at + 1, *at};
}
}  // namespace

LANGID ResourceLanguage(LANGID wanted)
{
    // A neutral language would find any file's resources: it means the default, English.
    if (PRIMARYLANGID(wanted) == LANG_NEUTRAL) return kEnglish;
    // The main menu is in every language file: a language is there when its menu is.
    if (FindResourceExW(Program(), RT_MENU, MAKEINTRESOURCEW(IDR_MAIN_MENU), wanted)) return wanted;
    LANGID primary = wanted;
    EnumResourceLanguagesW(Program(), RT_MENU, MAKEINTRESOURCEW(IDR_MAIN_MENU), FirstOfPrimary,
                           reinterpret_cast<LONG_PTR>(&primary));
    return PRIMARYLANGID(primary) == PRIMARYLANGID(wanted) && primary != wanted ? primary : kEnglish;
}

LANGID UiLanguage()
{
    // The user's UI language is fixed for the process's life, so it is chosen once.
    static const LANGID language = ResourceLanguage(GetUserDefaultUILanguage());
    return language;
}

bool HasOwnText(LANGID language, UINT id)
{
    return !OwnString(language, id).empty();
}

std::wstring TextIn(LANGID language, UINT id)
{
    std::wstring_view text = OwnString(language, id);
    if (text.empty() && language != kEnglish) text = OwnString(kEnglish, id);
    return std::wstring(text);
}

namespace {
std::wstring Substitute(std::wstring_view text, const std::wstring_view* args, size_t count)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
        if (text[i] == L'%' && next >= L'1' && next <= L'9') {
            size_t index = static_cast<size_t>(next - L'1');
            if (index < count) out += args[index];
            ++i;
        } else if (text[i] == L'%' && next == L'%') {
            out += L'%';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

std::wstring Substituted(std::wstring_view text, std::initializer_list<std::wstring_view> args)
{
    return Substitute(text, args.begin(), args.size());
}

std::wstring Text(UINT id, std::initializer_list<std::wstring_view> args)
{
    return Substituted(TextIn(UiLanguage(), id), args);
}

std::wstring CountText(UINT id, size_t count, std::initializer_list<std::wstring_view> args)
{
    return CountTextIn(UiLanguage(), id, count, args);
}

std::wstring CountTextIn(LANGID language, UINT id, size_t count, std::initializer_list<std::wstring_view> args)
{
    // "1": the first form is for the count 1 alone (English, German); "0": the language has one
    // form for every count (Japanese), the second.
    bool singular = count == 1 && TextIn(language, IDS_PLURAL_RULE) == L"1";
    std::wstring number = std::to_wstring(count);
    std::wstring_view all[10] = {number};
    size_t n = 1;
    for (std::wstring_view arg : args)
        if (n < 10) all[n++] = arg;
    return Substitute(TextIn(language, singular ? id : id + 1), all, n);
}

HMENU LoadUiMenu(UINT id)
{
    const void* menu = Data(Find(RT_MENU, id, UiLanguage()));
    return menu ? LoadMenuIndirectW(menu) : nullptr;
}

INT_PTR UiDialogBox(UINT id, HWND owner, DLGPROC proc, LPARAM parameter)
{
    const void* dialog = Data(Find(RT_DIALOG, id, UiLanguage()));
    if (!dialog) return -1;
    return DialogBoxIndirectParamW(Program(), static_cast<const DLGTEMPLATE*>(dialog), owner, proc, parameter);
}
