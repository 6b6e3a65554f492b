// Opening an entry: its URL in the default browser, its Path in Explorer, through the shell
// (ShellExecuteW). A URL is handed over only when it is a web or mail address: the shell
// runs a program that a text names ("C:\x.exe", "cmd"), and a URL is no place for that.
// Likewise a Path is shown in Explorer (its folder opened, or the file selected in its
// folder), never run.
//
// With FAVOORGANIZER_SHELL_LOG set to a file's path, each call the shell would be given is
// written to that file as a line "verb|file|parameters" instead: for tests, which check the
// call and not the browser.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

// nullopt when the shell was given the URL; else why it was not, in the window's words.
std::optional<std::wstring> OpenUrl(HWND owner, const std::wstring& url);
std::optional<std::wstring> ShowPathInExplorer(HWND owner, const std::wstring& path);

// True for the URLs OpenUrl hands over: http, https, ftp and mailto.
bool IsOpenableUrl(const std::wstring& url);

// The URL as OpenUrl hands it over: every character a URL may not hold (spaces, quotes,
// control characters, <>\^`{|}, and whatever is not ASCII, as UTF-8) percent-encoded, and a
// "%" that starts no escape written as "%25", so that the browser gets one address and
// nothing it could take for another argument. What a URL may hold stays as it is.
std::wstring EscapedUrl(const std::wstring& url);
