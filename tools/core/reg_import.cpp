/*
 * Reads a registration file from disk and turns its key into favourite entries, or into findings
 * for a check. Both uses start from the parsed file. Making entries first tests the list, then the
 * count, then the findings, and copies texts only from a key that passed all three, since the
 * copying relies on their form.
 */
#include "reg_import.h"

#include <cstring>

#include "failure.h"
#include "files.h"
#include "utf8.h"

namespace {
// How many findings a refusal spells out; the rest are only counted. Five findings give three
// messages and "and 2 more".
constexpr size_t kProblemsNamed = 3;

std::string MostEntries(const RegFileList& file, const std::string& fileName, size_t most)
{
    return fileName + " holds " + std::to_string(file.entries) + " entries, and a list takes " + std::to_string(most) +
           " at most; nothing was changed";
}
}  // namespace

RegFileList ReadRegFile(const std::string& path)
{
    std::string bytes;
    try {
        // Only the size failure is reworded here; others pass through unchanged. The limit is 192
        // * 2^20 = 201326592, which fits the 32-bit long the failure carries.
        bytes = ReadWholeFile(path, kLargestRegFileBytes);
    } catch (const FileTooLarge& tooLarge) {
        throw CoreFailure(FailureKind::badInput, path + " is " + std::to_string(tooLarge.bytes) + " bytes long, more than a .reg "
                                      "file of a list takes (" + std::to_string(kLargestRegFileBytes) + " bytes at "
                                      "most); nothing was changed",
                          FailedCall{FailedCall::Step::tooLarge, path, 0, static_cast<long>(kLargestRegFileBytes)});
    }
    return ListKeyFromRegFile(bytes, path);
}

std::vector<Finding> RegFileFindings(const RegFileList& file)
{
    return FindDepartures(file.key);
}

std::vector<FavoEntry> EntriesFromRegFile(const RegFileList& file, const std::string& fileName, int list, size_t most)
{
    if (file.list != list)
        throw CoreFailure(FailureKind::badInput, fileName + " holds list " + ListName(file.list) + "'s key (HKEY_CURRENT_USER\\" +
                                          Utf8FromWide(ListKeyPath(file.list)) + "), not list " + ListName(list) +
                                          "'s; nothing was changed",
                          FailedCall{FailedCall::Step::otherList, fileName, 0, file.list, list});
    // Must come before the findings: a file past the bounds is handed over with a cut-down key, so
    // only its count can be relied on.
    if (static_cast<size_t>(file.entries) > most)
        throw CoreFailure(FailureKind::full, MostEntries(file, fileName, most),
                          FailedCall{FailedCall::Step::tooManyEntries, fileName, 0, static_cast<long>(most),
                                     static_cast<long>(file.entries)});
    std::vector<Finding> findings = RegFileFindings(file);
    if (!findings.empty()) {
        std::string named;
        for (size_t i = 0; i < findings.size() && i < kProblemsNamed; ++i)
            named += (i ? "; " : "") + findings[i].message;
        if (findings.size() > kProblemsNamed)
            named += "; and " + std::to_string(findings.size() - kProblemsNamed) + " more";
        throw CoreFailure(FailureKind::badInput, fileName + " holds what no clean list holds: " + named +
                                                     "; nothing was changed",
                          FailureFact::fileNotClean, fileName);
    }
    std::vector<FavoEntry> entries;
    for (const StoredKey* key : ShapeOf(file.key).entries) {
        FavoEntry entry;
        // Numbered by position from 1, as the findings have already ruled out gaps.
        entry.number = static_cast<long>(entries.size()) + 1;
        for (const EntryField& field : kEntryFields) {
            const StoredValue* value = FindStoredValue(*key, WideFromUtf8(field.valueName));
            // A field the key does not have keeps the entry's default.
            if (!value) continue;
            // Clean: REG_SZ, UTF-16 ending in its only NUL.
            std::wstring text(value->data.size() / 2 - 1, L'\0');
            // The NUL is left out: six bytes make 6 / 2 - 1 = 2 characters. Data of no bytes would
            // make that length wrap round, and the check for findings above excludes it.
            std::memcpy(text.data(), value->data.data(), text.size() * 2);
            entry.*field.text = Utf8FromWide(text);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
