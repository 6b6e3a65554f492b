/*
 * Replaces, in the rows to be shown, texts whose stored value is not REG_SZ with a readable
 * description, by matching each row to its registry subkey and each field to its value.
 */
#include "texts/texts_not_stored.h"
#include "texts/ui_text.h"

#include "core/entry.h"
#include "core/utf8.h"

std::wstring NotTextShown(const StoredValue& value)
{
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number = 0;
        // The bytes are stored lowest first, so they are taken from the last: 05 00 00 00 gives 5.
        for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(value.data[static_cast<size_t>(i)]);
        return Text(IDS_NOT_TEXT_NUMBER, {std::to_wstring(number)});
    }
    return CountText(IDS_NOT_TEXT_BYTES, value.data.size(), {WideFromUtf8(RegistryTypeName(value.type))});
}

void ShowTextsNotStoredAsText(ShownRows& shown, const std::optional<StoredKey>& key)
{
    if (!key) return;
    for (size_t row = 0; row < shown.entries.size(); ++row) {
        // The entry's own number: past a missing entry it is not its position in the list.
        std::wstring number = std::to_wstring(shown.entries[row].number);
        const StoredKey* entry = nullptr;
        for (const StoredKey& sub : key->subkeys)
            if (SameName(sub.name, number)) entry = &sub;
        if (!entry) continue;
        for (const EntryField& field : kEntryFields) {
            const StoredValue* value = FindStoredValue(*entry, WideFromUtf8(field.valueName));
            // A missing value is left alone, as is a row without a subkey above.
            if (value && value->type != REG_SZ) shown.entries[row].*field.text = Utf8FromWide(NotTextShown(*value));
        }
    }
}
