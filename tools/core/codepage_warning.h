// Which characters of a text the library cannot keep. It stores texts in an 8-bit code
// page (on NT 5.0 and later the ANSI code page of the writing thread's locale, before that
// the locale's default ANSI code page) and reads them back in the system ANSI code page,
// so favo converts each text the same two ways, in its own thread, before it adds it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "entry.h"

struct CharacterChange {
    std::string original;  // one character, UTF-8
    std::string readBack;  // what reading it back gives ("" when it vanishes)
};

struct TextChange {
    std::string readBack;                   // the whole text as it will read back
    std::vector<CharacterChange> changes;   // each changed character once, in order
    bool cutAtNul = false;                  // the text is stored only up to its first NUL
};

// nullopt when the text reads back exactly.
std::optional<TextChange> PredictTextChange(const std::string& utf8);

// A text of an entry that will not read back as given, as facts for a front end to word.
struct TextWarning {
    long number = 0;        // the entry's number in the list, or in the entries `from`; 0: the new entry
    std::string from;       // the front end's name for where the entries come from; "": the list
    std::string field;      // the value's name: "Name", "URL"
    std::vector<CharacterChange> changes;  // each changed character once, in order
    bool cutAtNul = false;  // the text is stored only up to its first NUL
    unsigned writeCodePage = 0, readCodePage = 0;  // the code pages it is stored in and read back in
};

// A warning for each text of the entry that will change; empty when none will. `number` and
// `from` say which entry it is (TextWarning).
std::vector<TextWarning> EntryWarnings(const FavoEntry& entry, long number, const std::string& from = "");

// The first character of a text as the registry keeps it (UTF-16) that the library, reading
// it and adding it back, would not store as it was; nullopt when the text comes back whole.
std::optional<std::wstring> FirstCharacterChangedByRewriting(const std::wstring& stored);

// Each character of a text as the registry keeps it (UTF-16) that the library, reading it and
// adding it back, would not store as it was, once, in order, with what reading gives for it;
// empty when the text comes back whole.
std::vector<CharacterChange> CharactersChangedByRewriting(const std::wstring& stored);

// A text as the registry keeps it (UTF-16) as the library reads it: through the ANSI code
// page, up to its first NUL.
std::wstring ReadThroughAnsiCodePage(const std::wstring& stored);

// Code page numbers for messages: the one writing uses in this thread, and the system's.
unsigned WriteCodePageNumber();
unsigned ReadCodePageNumber();
