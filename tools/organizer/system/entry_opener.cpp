#include "system/entry_opener.h"
#include "texts/ui_text.h"

#include <shellapi.h>

#include <string_view>

#include "core/system_function.h"
#include "core/utf8.h"
#include "system/test_log.h"

namespace {
std::optional<std::wstring> Shell(HWND owner, const wchar_t* verb, const std::wstring& file,
                                  const std::wstring& parameters)
{
    std::wstring log = TestLogPath(L"FAVOORGANIZER_SHELL_LOG");
    if (!log.empty()) {
        std::string line = Utf8FromWide(std::wstring(verb) + L"|" + file + L"|" + parameters) + "\n";
        if (auto failed = AppendToTestLog(log, line)) return L"the shell log " + log + L" " + *failed;
        return std::nullopt;
    }
    using Execute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const auto execute = SystemFunction<Execute>(L"shell32.dll", "ShellExecuteW");
    if (!execute) return Text(IDS_SHELL_MISSING);
    auto result = reinterpret_cast<INT_PTR>(execute(owner, verb, file.c_str(),
                                                    parameters.empty() ? nullptr : parameters.c_str(), nullptr,
                                                    SW_SHOWNORMAL));
    if (result > 32) return std::nullopt;
    return Text(IDS_SHELL_ERROR, {std::to_wstring(result)});
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* start)
{
    size_t length = static_cast<size_t>(lstrlenW(start));
    return text.size() >= length &&
           CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, text.c_str(), static_cast<int>(length), start,
                          static_cast<int>(length)) == CSTR_EQUAL;
}
}  // namespace

std::wstring EscapedUrl(const std::wstring& url)
{
    // Unreserved and reserved characters of RFC 3986; "%" is handled on its own.
    static constexpr std::wstring_view kKept =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=";
    auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    std::string utf8 = Utf8FromWide(url);
    std::wstring escaped;
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        bool startsEscape = c == '%' && i + 2 < utf8.size() && isHex(utf8[i + 1]) && isHex(utf8[i + 2]);
        if (c < 0x80 && (kKept.find(static_cast<wchar_t>(c)) != std::wstring_view::npos || startsEscape)) {
            escaped += static_cast<wchar_t>(c);
            continue;
        }
        static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
        escaped += L'%';
        escaped += kHex[c >> 4];
        escaped += kHex[c & 15];
    }
    return escaped;
}

bool IsOpenableUrl(const std::wstring& url)
{
    for (const wchar_t* scheme : {L"http://", L"https://", L"ftp://", L"mailto:"})
        if (StartsWithNoCase(url, scheme) && url.size() > static_cast<size_t>(lstrlenW(scheme))) return true;
    return false;
}

std::optional<std::wstring> OpenUrl(HWND owner, const std::wstring& url)
{
    if (url.empty()) return Text(IDS_NO_URL);
    if (!IsOpenableUrl(url))
        return Text(IDS_URL_REFUSED, {url});
    return Shell(owner, L"open", EscapedUrl(url), L"");
}

std::optional<std::wstring> ShowPathInExplorer(HWND owner, const std::wstring& path)
{
    if (path.empty()) return Text(IDS_NO_PATH);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Text(IDS_PATH_MISSING, {path});
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Shell(owner, L"explore", path, L"");
    return Shell(owner, L"open", L"explorer.exe", L"/select,\"" + path + L"\"");
}
