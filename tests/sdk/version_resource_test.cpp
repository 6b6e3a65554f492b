// The version resources of Quentil.dll and favo.exe, read back with the version API.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "favo_test_support.h"

namespace {

// fixed points into data and is null when there is no usable fixed block. Moving the struct keeps
// the buffer and so the pointer; a copy would still point into the buffer of the object it was
// copied from.
struct VersionInfo {
    std::vector<BYTE> data;
    VS_FIXEDFILEINFO* fixed = nullptr;
};

VersionInfo ReadVersionInfo(const std::wstring& file)
{
    VersionInfo info;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (!size) return info;
    // Sized once, before fixed is set; growing the vector later could move the buffer and leave
    // fixed dangling.
    info.data.resize(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, info.data.data())) return info;
    UINT length = 0;
    void* fixed = nullptr;
    if (VerQueryValueW(info.data.data(), L"\\", &fixed, &length) && length >= sizeof(VS_FIXEDFILEINFO))
        info.fixed = static_cast<VS_FIXEDFILEINFO*>(fixed);
    return info;
}

// A string of the first translation the resource lists.
std::wstring StringValue(const VersionInfo& info, const std::wstring& name)
{
    // The lookup failures below return texts in parentheses instead of an empty string, so a
    // failed comparison says what was absent. The caller must have checked that the resource was
    // read.
    struct Translation {
        WORD language, codePage;
    }* translations = nullptr;
    UINT length = 0;
    void* data = const_cast<BYTE*>(info.data.data());
    if (!VerQueryValueW(data, L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation))
        return L"(no translation)";
    // wsprintfW is not told the buffer's size. The fixed part takes 24 characters, the separator
    // and the NUL one each, so name may have up to 102.
    wchar_t path[128];
    wsprintfW(path, L"\\StringFileInfo\\%04x%04x\\%s", translations->language, translations->codePage, name.c_str());
    wchar_t* value = nullptr;
    if (!VerQueryValueW(data, path, reinterpret_cast<void**>(&value), &length) || !value) return L"(missing)";
    return value;
}

// One wchar_t for each char, which suits ASCII version texts only.
std::wstring Wide(const char* text)
{
    return std::wstring(text, text + strlen(text));
}

struct FileCase {
    const wchar_t* file;
    DWORD fileType;
    const wchar_t* originalName;
};

TEST(VersionResource, CarriesTheProjectVersionAndNames)
{
    const DWORD expectedMs = MAKELONG(QUENTIL_EXPECTED_MINOR, QUENTIL_EXPECTED_MAJOR);
    const DWORD expectedLs = MAKELONG(0, QUENTIL_EXPECTED_PATCH);
    for (const FileCase& c : {FileCase{L"Quentil.dll", VFT_DLL, L"Quentil.dll"},
                              FileCase{L"favo.exe", VFT_APP, L"favo.exe"}}) {
        SCOPED_TRACE(std::string(c.file, c.file + wcslen(c.file)));
        // Reads the file by its path and does not load it, so the same code serves the DLL and the
        // program.
        VersionInfo info = ReadVersionInfo(ProgramDir() + L"\\" + c.file);
        // Later lines dereference fixed, so this has to end the test; the files after this one are
        // then not checked.
        ASSERT_NE(info.fixed, nullptr) << "no fixed version block";
        EXPECT_EQ(info.fixed->dwSignature, 0xFEEF04BDu);
        // The version is stored four times, as file and product version and each as number and
        // text, and all four must agree with the build's.
        EXPECT_EQ(info.fixed->dwFileVersionMS, expectedMs);
        EXPECT_EQ(info.fixed->dwFileVersionLS, expectedLs);
        EXPECT_EQ(info.fixed->dwProductVersionMS, expectedMs);
        EXPECT_EQ(info.fixed->dwProductVersionLS, expectedLs);
        EXPECT_EQ(info.fixed->dwFileType, c.fileType);
        EXPECT_EQ(StringValue(info, L"FileVersion"), Wide(QUENTIL_EXPECTED_VERSION));
        EXPECT_EQ(StringValue(info, L"ProductVersion"), Wide(QUENTIL_EXPECTED_VERSION));
        EXPECT_EQ(StringValue(info, L"OriginalFilename"), c.originalName);
        EXPECT_EQ(StringValue(info, L"ProductName"), L"Quentil");
        std::wstring description = StringValue(info, L"FileDescription");
        // An opening parenthesis marks StringValue's own "(missing)" and "(no translation)", which
        // would otherwise pass as a description.
        EXPECT_FALSE(description.empty() || description[0] == L'(') << "no file description";
    }
}

}  // namespace
