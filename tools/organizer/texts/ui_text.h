// The words the window shows, from the program's resources in the user's UI language.
//
// Each language is one resource file in languages/ (its LANGUAGE statement, its menus, dialogs
// and string table). The window shows the language of GetUserDefaultUILanguage when the program
// has it, else another of the same primary language, else English (US). A string that a
// language lacks, or leaves empty, is taken from English. The resources are found by their
// language explicitly (FindResourceEx), not through the thread's UI language, which Wine does
// not let a program set.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "languages/string_ids.h"

inline constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The language of the resources for `wanted`: itself, one of its primary language, or English.
LANGID ResourceLanguage(LANGID wanted);
// The language the window speaks: ResourceLanguage(GetUserDefaultUILanguage()), chosen once.
LANGID UiLanguage();

// String `id` of `language`, or of English when that language lacks it.
std::wstring TextIn(LANGID language, UINT id);
// String `id` in the window's language, with %1 to %9 replaced by `args` in their order (a
// translation may put them in any order; %% is a percent sign).
std::wstring Text(UINT id, std::initializer_list<std::wstring_view> args = {});
// The string of `count` things: `id` is the form for one, `id + 1` the form for any other count,
// as the language's plural rule (IDS_PLURAL_RULE) says. %1 is the count, %2 on are `args`.
std::wstring CountText(UINT id, size_t count, std::initializer_list<std::wstring_view> args = {});
std::wstring CountTextIn(LANGID language, UINT id, size_t count, std::initializer_list<std::wstring_view> args = {});
// Whether `language` has string `id` of its own (not taken from English).
bool HasOwnText(LANGID language, UINT id);
// `text` with every %1 to %9 replaced by `args` (the plain substitution of Text).
std::wstring Substituted(std::wstring_view text, std::initializer_list<std::wstring_view> args);

// The menu and the dialog `id` in the window's language.
HMENU LoadUiMenu(UINT id);
INT_PTR UiDialogBox(UINT id, HWND owner, DLGPROC proc, LPARAM parameter);
