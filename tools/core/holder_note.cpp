#include "holder_note.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr char kNoteName[] = "Local\\favo_write_lock_holder";
constexpr DWORD kNoteSize = 512;
}  // namespace

void LeaveHolderNote(const std::string& program, const std::string& command)
{
    // Kept open on purpose: the note goes when this process does.
    static HANDLE note = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kNoteSize, kNoteName);
    if (!note) return;
    char* view = static_cast<char*>(MapViewOfFile(note, FILE_MAP_WRITE, 0, 0, kNoteSize));
    if (!view) return;
    std::string text = program + " (process " + std::to_string(GetCurrentProcessId()) + "): " + command;
    text.resize(std::min<size_t>(text.size(), kNoteSize - 1));
    CopyMemory(view, text.c_str(), text.size() + 1);
    UnmapViewOfFile(view);
}

std::string ReadHolderNote()
{
    HANDLE note = OpenFileMappingA(FILE_MAP_READ, FALSE, kNoteName);
    if (!note) return "";
    std::string text;
    if (const char* view = static_cast<const char*>(MapViewOfFile(note, FILE_MAP_READ, 0, 0, kNoteSize))) {
        text.assign(view, strnlen(view, kNoteSize));
        UnmapViewOfFile(view);
    }
    CloseHandle(note);
    return text;
}
