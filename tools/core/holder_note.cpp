#include "holder_note.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr char kNoteName[] = "Local\\favo_write_lock_holder";
constexpr DWORD kNoteSize = 512;

std::string OwnPrefix(const std::string& program)
{
    return program + " (process " + std::to_string(GetCurrentProcessId()) + "): ";
}

// This process's own handle to the note, made by its first note and kept: the note lives as
// long as one process holds a handle to it.
HANDLE g_note = nullptr;
std::string g_program;
}  // namespace

void LeaveHolderNote(const std::string& program, const std::string& command)
{
    // Kept open on purpose: the note goes when this process does.
    if (!g_note) g_note = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kNoteSize, kNoteName);
    if (!g_note) return;
    g_program = program;
    char* view = static_cast<char*>(MapViewOfFile(g_note, FILE_MAP_WRITE, 0, 0, kNoteSize));
    if (!view) return;
    std::string text = OwnPrefix(program) + command;
    text.resize(std::min<size_t>(text.size(), kNoteSize - 1));
    CopyMemory(view, text.c_str(), text.size() + 1);
    UnmapViewOfFile(view);
}

void ClearHolderNote()
{
    if (!g_note) return;
    char* view = static_cast<char*>(MapViewOfFile(g_note, FILE_MAP_WRITE, 0, 0, kNoteSize));
    if (!view) return;
    // Only its own: another holder may have written its note since.
    std::string own = OwnPrefix(g_program);
    if (strncmp(view, own.c_str(), own.size()) == 0) view[0] = '\0';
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
