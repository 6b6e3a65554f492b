/*
 * Builds one fixed table of entries, stores it in a list and reads lists back in a form that can
 * be compared. ExchangeEntries holds the table, with the texts to write beside those expected on
 * reading. AddExchangeEntries writes them through the library, one thread per entry, and
 * ReadAllEntries collects what the library returns. SerializeEntries then turns such results into
 * bytes. The five texts of an entry keep one order throughout, the one given by Slot.
 */
#include "exchange_entries.h"

#include <oleauto.h>

#include <thread>

#include "Quentil.h"

namespace {
constexpr LCID kEnglish = 0x0409;  // 1252
constexpr LCID kGreek = 0x0408;    // 1253

// 65,000 characters: letters, digits and accented ones that 1252 holds, in a pattern that
// shows where a cut or a shifted chunk would fall.
std::wstring LongText()
{
    // The pattern has 39 characters, so a shift by a power of two does not land on the same
    // letters again. 65,000 is 1,666 whole patterns plus 26 characters, so the intact text ends in
    // "z".
    const std::wstring pattern = L"abcdefghijklmnopqrstuvwxyz0123456789\u00e9\u00fc\u00df";
    std::wstring text;
    for (size_t i = 0; text.size() < 65000; ++i) text += pattern[i % pattern.size()];
    return text;
}

// This order must match that of the texts in EntryTexts. The index is not checked and must be 0 to
// 4.
VARIANT* Slot(FavoRecord& record, size_t index)
{
    VARIANT* slots[] = {&record.Name, &record.CabiPath, &record.Path, &record.URL, &record.TAG};
    return slots[index];
}
}  // namespace

const std::vector<ExchangeEntry>& ExchangeEntries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ExchangeEntry> entries = [] {
        const std::wstring accented = L"Caf\u00e9 M\u00fcller \u00e0 Z\u00fcrich";
        const std::wstring greek = L"\u0391\u03b8\u03ae\u03bd\u03b1";  // Athens
        // Its 1253 bytes C1 E8 DE ED E1, read in 1252.
        const std::wstring greekIn1252 = L"\u00c1\u00e8\u00de\u00ed\u00e1";
        const std::wstring longText = LongText();
        // In each row the first group is what is written and the second what is read back. They
        // differ only for Greek, where the bytes are stored in one code page and read in another.
        return std::vector<ExchangeEntry>{
            {"accented", kEnglish, {accented, L"C:\\Caf\u00e9", std::nullopt, L"https://caf\u00e9.example/", L"\u00fc"},
                                   {accented, L"C:\\Caf\u00e9", std::nullopt, L"https://caf\u00e9.example/", L"\u00fc"}},
            {"Greek", kGreek, {greek, std::nullopt, greek, std::nullopt, L"Greek"},
                              {greekIn1252, std::nullopt, greekIn1252, std::nullopt, L"Greek"}},
            {"65,000 characters", kEnglish, {longText, longText, std::nullopt, std::nullopt, std::nullopt},
                                            {longText, longText, std::nullopt, std::nullopt, std::nullopt}},
            {"empty", kEnglish, {std::wstring(), std::wstring(), std::wstring(), std::wstring(), std::wstring()},
                                {std::wstring(), std::wstring(), std::wstring(), std::wstring(), std::wstring()}},
            {"missing", kEnglish, {L"only a name", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                                  {L"only a name", std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        };
    }();
    return entries;
}

bool AddExchangeEntries(LONG list)
{
    bool all = true;
    // The thread locale belongs to the thread, so a thread per entry leaves the caller's locale
    // alone. Joining at once keeps the entries in table order and lets the threads share "all"
    // without a lock.
    for (const ExchangeEntry& entry : ExchangeEntries())
        std::thread([&] {
            SetThreadLocale(entry.writerLocale);
            FavoRecord record = {};
            for (size_t i = 0; i < 5; ++i) {
                VARIANT* slot = Slot(record, i);
                if (!entry.written[i]) {
                    // A missing text goes in as VT_NULL, while an empty one becomes a BSTR of
                    // length 0, so the two stay distinct.
                    slot->vt = VT_NULL;
                    continue;
                }
                slot->vt = VT_BSTR;
                slot->bstrVal = SysAllocStringLen(entry.written[i]->data(),
                                                  static_cast<UINT>(entry.written[i]->size()));
            }
            if (AddFavoData(list, &record) != 1) all = false;
            // The strings still belong to this code after the add, whether it succeeded or not.
            for (size_t i = 0; i < 5; ++i) VariantClear(Slot(record, i));
        }).join();
    return all;
}

std::vector<EntryTexts> ReadAllEntries(LONG list)
{
    std::vector<EntryTexts> entries;
    for (LONG number = 1, count = GetFavoCount(list); number <= count; ++number) {
        FavoRecord record = {};
        record.Number.lVal = number;
        // Starts with five nullopts and is appended even when the read fails, so entry n stays at
        // index n - 1.
        EntryTexts texts;
        if (GetFavoData(list, &record) == 1)
            for (size_t i = 0; i < 5; ++i) {
                VARIANT* slot = Slot(record, i);
                // A null BSTR stands for an empty string by convention, so it gives an empty text
                // and not nullopt.
                if (slot->vt == VT_BSTR)
                    texts[i] = slot->bstrVal ? std::wstring(slot->bstrVal, SysStringLen(slot->bstrVal))
                                             : std::wstring();
                VariantClear(slot);
            }
        entries.push_back(texts);
    }
    return entries;
}

std::string SerializeEntries(const std::vector<EntryTexts>& entries)
{
    std::string bytes;
    for (const EntryTexts& texts : entries) {
        bytes += "entry\n";
        for (const std::optional<std::wstring>& text : texts) {
            if (!text) {
                bytes += "none\n";
                continue;
            }
            // The length in front keeps texts that contain line breaks or the word "none"
            // unambiguous. A lone U+00FC becomes "text 1 ", the bytes FC 00 and a line break.
            bytes += "text " + std::to_string(text->size()) + " ";
            bytes.append(reinterpret_cast<const char*>(text->data()), text->size() * sizeof(wchar_t));
            bytes += "\n";
        }
    }
    return bytes;
}
