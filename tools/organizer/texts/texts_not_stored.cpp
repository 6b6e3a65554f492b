#include "texts/texts_not_stored.h"

#include "core/entry.h"
#include "core/utf8.h"

std::wstring NotTextShown(const StoredValue& value)
{
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number = 0;
        for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(value.data[static_cast<size_t>(i)]);
        return L"(not text: the number " + std::to_wstring(number) + L")";
    }
    return L"(not text: " + WideFromUtf8(RegistryTypeName(value.type)) + L", " + std::to_wstring(value.data.size()) +
           (value.data.size() == 1 ? L" byte)" : L" bytes)");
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
            if (value && value->type != REG_SZ) shown.entries[row].*field.text = Utf8FromWide(NotTextShown(*value));
        }
    }
}
