// Model-based test: long random sequences of lock, unlock, add, read, count and clear,
// mixed with foreign registry edits, each step checked against a small in-memory model of
// the documented behaviour: the call's result, the record it fills, and the whole list in
// the registry afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "favo_test_support.h"

namespace {

const char* const kValueNames[] = {"Name", "CabiPath", "Path", "URL", "TAG"};
const char* const kListPaths[] = {kMainListPath, kOtherListPath};

struct ModelEntry {
    std::map<std::string, RawValue> values;
    std::set<std::string> subkeys;
    bool operator==(const ModelEntry& other) const = default;
};

struct ModelList {
    bool exists = false;
    std::map<std::string, ModelEntry> keys;  // every subkey of the list key, by name
    std::map<std::string, RawValue> values;  // values on the list key itself (foreign)
    bool operator==(const ModelList& other) const = default;
};

bool operator<(const RawValue& a, const RawValue& b)
{
    return a.type != b.type ? a.type < b.type : a.data < b.data;
}

struct Model {
    bool held = false;
    ModelList lists[2];
};

// The registry's view of a list, read with one enumeration per key.
ModelList ReadActualList(const char* path)
{
    ModelList list;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return list;
    list.exists = true;
    auto readValues = [](HKEY from, std::map<std::string, RawValue>& into) {
        static std::string data(1 << 21, '\0');
        for (DWORD i = 0;; ++i) {
            char name[256];
            DWORD nameSize = sizeof name, type = 0, size = static_cast<DWORD>(data.size());
            if (RegEnumValueA(from, i, name, &nameSize, nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
                break;
            into[std::string(name, nameSize)] = RawValue{type, data.substr(0, size)};
        }
    };
    auto subkeyNames = [](HKEY from) {
        std::set<std::string> names;
        for (DWORD i = 0;; ++i) {
            char name[256];
            DWORD size = sizeof name;
            if (RegEnumKeyExA(from, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.insert(std::string(name, size));
        }
        return names;
    };
    readValues(key, list.values);
    for (const std::string& name : subkeyNames(key)) {
        ModelEntry& entry = list.keys[name];
        HKEY sub = nullptr;
        if (RegOpenKeyExA(key, name.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
        readValues(sub, entry.values);
        entry.subkeys = subkeyNames(sub);
        RegCloseKey(sub);
    }
    RegCloseKey(key);
    return list;
}

std::string Describe(const ModelList& list)
{
    if (!list.exists) return "(no list key)";
    std::string out;
    for (const auto& [name, entry] : list.keys) {
        out += "[" + name + "]";
        for (const auto& [value, raw] : entry.values) out += " " + value + ":" + std::to_string(raw.type) + ":" + std::to_string(raw.data.size());
        for (const std::string& sub : entry.subkeys) out += " /" + sub;
        out += "\n";
    }
    return out;
}

// Texts are drawn from ASCII and U+00E9, which the system code page 1252 holds as 0xE9.
std::string ToAnsi(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        if (c == L'\0') break;  // stored up to the first NUL
        out += c == L'\u00e9' ? '\xe9' : static_cast<char>(c);
    }
    return out;
}

std::wstring FromAnsi(const std::string& data)
{
    std::wstring out;
    for (char c : data) {
        if (c == '\0') break;  // read up to the first zero byte, or the data's end
        out += c == '\xe9' ? L'\u00e9' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return out;
}

enum class SlotKind { kNull, kText, kEmpty, kInteger };

struct SlotPlan {
    SlotKind kind = SlotKind::kNull;
    std::wstring text;
};

class Sequence {
public:
    Sequence(unsigned seed, int clearWeight, int unlockWeight, int foreignWeight)
        : random_(seed), clearWeight_(clearWeight), unlockWeight_(unlockWeight),
          foreignWeight_(foreignWeight) {}

    // Runs one random step; false (with a failure recorded) when the library and the model part.
    bool Step(int step)
    {
        int weights[] = {8, unlockWeight_, 36, 14, 5, clearWeight_, foreignWeight_, 3};
        std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
        int list = Below(2);
        switch (pick(random_)) {
        case 0: Lock(); break;
        case 1: Unlock(); break;
        case 2: Add(list); break;
        case 3: Read(list); break;
        case 4: Count(list); break;
        case 5: Clear(list); break;
        case 6: ForeignEdit(list); break;
        case 7: UnknownType(); break;
        }
        if (::testing::Test::HasFailure()) return Fail(step);
        // The list the step used, and now and then the other one too.
        std::vector<int> checked = {list};
        if (step % 16 == 0) checked.push_back(1 - list);
        for (int l : checked) {
            ModelList actual = ReadActualList(kListPaths[l]);
            if (!(actual == model_.lists[l])) {
                ADD_FAILURE() << "list " << l + 1 << " differs from the model\nregistry:\n"
                              << Describe(actual) << "model:\n" << Describe(model_.lists[l]);
                return Fail(step);
            }
        }
        return true;
    }

    // How often each path was taken, so that a run shows what it covered.
    std::string Coverage() const
    {
        std::string out;
        for (const auto& [path, times] : seen_) out += " " + path + " " + std::to_string(times) + ",";
        return out;
    }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void Log(const std::string& line)
    {
        log_.push_back(line);
        if (log_.size() > 12) log_.pop_front();
    }

    bool Fail(int step)
    {
        std::string recent;
        for (const std::string& line : log_) recent += "  " + line + "\n";
        ADD_FAILURE() << "at step " << step << "; the last steps:\n" << recent;
        return false;
    }

    LONG ModelCount(int list) const
    {
        const ModelList& l = model_.lists[list];
        return l.exists ? static_cast<LONG>(l.keys.size()) : 0;
    }

    void Lock()
    {
        Log("lock");
        EXPECT_EQ(LockFavoData(), model_.held ? 0 : 1);
        model_.held = true;
    }

    void Unlock()
    {
        Log("unlock");
        EXPECT_EQ(UnLockFavoData() != 0, model_.held);
        model_.held = false;
    }

    std::wstring RandomText()
    {
        static const wchar_t alphabet[] = L"abcXYZ 019.\\:/\u00e9";
        std::wstring text;
        int length = Below(4) == 0 ? 0 : 1 + Below(24);
        for (int i = 0; i < length; ++i) text += alphabet[Below(static_cast<int>(wcslen(alphabet)))];
        if (length > 2 && Below(10) == 0) text[Below(length)] = L'\0';
        return text;
    }

    SlotPlan RandomSlot(bool isName)
    {
        int roll = Below(20);
        if (isName) {
            if (roll == 0) return {SlotKind::kNull, {}};
            if (roll == 1) return {SlotKind::kEmpty, {}};
            return {SlotKind::kText, RandomText()};
        }
        if (roll < 7) return {SlotKind::kNull, {}};
        if (roll == 7) return {Below(2) ? SlotKind::kEmpty : SlotKind::kInteger, {}};
        return {SlotKind::kText, RandomText()};
    }

    void Add(int list)
    {
        SlotPlan plan[5];
        OwnedRecord record;
        VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
        for (int i = 0; i < 5; ++i) {
            plan[i] = RandomSlot(i == 0);
            if (plan[i].kind == SlotKind::kText) SetText(*slots[i], plan[i].text);
            if (plan[i].kind == SlotKind::kEmpty) slots[i]->vt = VT_EMPTY;
            if (plan[i].kind == SlotKind::kInteger) {
                slots[i]->vt = VT_I4;
                slots[i]->lVal = 5;
            }
        }
        record->Number.lVal = -77;
        LONG number = ModelCount(list) + 1;
        Log("add to list " + std::to_string(list + 1) + " as " + std::to_string(number));
        LONG expected = 0;
        // A key already at count + 1 (left by a foreign deletion) is never written into.
        const bool taken = model_.lists[list].keys.count(std::to_string(number)) != 0;
        if (model_.held && number <= FAVO_MAX_ENTRIES && !taken) {
            ModelList& l = model_.lists[list];
            l.exists = true;
            ModelEntry& entry = l.keys[std::to_string(number)];
            expected = 1;
            for (int i = 0; i < 5; ++i) {
                if (i > 0 && plan[i].kind == SlotKind::kNull) continue;
                if (plan[i].kind != SlotKind::kText) {
                    expected = 0;
                    break;
                }
                entry.values[kValueNames[i]] = SzValue(ToAnsi(plan[i].text));
            }
        }
        EXPECT_EQ(AddFavoData(list + 1, record.get()), expected);
        EXPECT_EQ(record->Number.lVal, number);
        ++seen_[!model_.held ? "add without the lock" : number > FAVO_MAX_ENTRIES ? "add to a full list"
                : taken ? "add refused by a key at count + 1" : expected ? "add" : "add failing on a slot"];
        for (VARIANT* slot : slots)
            if (slot->vt != VT_BSTR) slot->vt = VT_NULL;
    }

    void Read(int list)
    {
        LONG count = ModelCount(list);
        const LONG candidates[] = {-1, 0, FAVO_MAX_ENTRIES + 1, count, count + 1, 1 + Below(count + 1)};
        LONG number = candidates[Below(6)];
        Log("read list " + std::to_string(list + 1) + " entry " + std::to_string(number));
        OwnedRecord record;
        VARIANT* slots[] = {&record->Name, &record->CabiPath, &record->Path, &record->URL, &record->TAG};
        BSTR sentinels[5];
        for (int i = 0; i < 5; ++i) {
            SetText(*slots[i], L"untouched");
            sentinels[i] = slots[i]->bstrVal;
        }
        record->Number.lVal = number;
        const ModelList& l = model_.lists[list];
        auto found = l.keys.find(std::to_string(number));
        bool readable = number >= 0 && number <= FAVO_MAX_ENTRIES && l.exists && found != l.keys.end();
        EXPECT_EQ(GetFavoData(list + 1, record.get()), readable ? 1 : 0);
        ++seen_[readable ? "read" : "read refused"];
        EXPECT_EQ(record->Number.lVal, number);
        for (int i = 0; i < 5; ++i) {
            if (!readable) {
                EXPECT_TRUE(slots[i]->vt == VT_BSTR && slots[i]->bstrVal == sentinels[i]) << kValueNames[i];
                continue;
            }
            SysFreeString(sentinels[i]);  // overwritten, not freed, by the read
            auto value = found->second.values.find(kValueNames[i]);
            std::optional<std::wstring> expected;
            if (value != found->second.values.end()) expected = FromAnsi(value->second.data);
            EXPECT_EQ(TextOf(*slots[i]), expected) << kValueNames[i];
        }
    }

    void Count(int list)
    {
        Log("count list " + std::to_string(list + 1));
        EXPECT_EQ(GetFavoCount(list + 1), ModelCount(list));
    }

    void Clear(int list)
    {
        Log("clear list " + std::to_string(list + 1));
        LONG expected = 0;
        if (model_.held) {
            LONG count = ModelCount(list);
            expected = count > 0 ? 1 : 0;
            auto& keys = model_.lists[list].keys;
            for (LONG i = 1; i <= count; ++i) {
                auto entry = keys.find(std::to_string(i));
                if (entry != keys.end() && entry->second.subkeys.empty()) keys.erase(entry);
                else expected = 0;
            }
        }
        EXPECT_EQ(RemoveAllFavoData(list + 1), expected);
        ++seen_[!model_.held ? "clear without the lock" : expected ? "clear" : "clear failing or empty"];
    }

    void UnknownType()
    {
        const LONG types[] = {0, 3, -1, 0x10001};
        LONG type = types[Below(4)];
        Log("calls with list type " + std::to_string(type));
        OwnedRecord record;
        SetText(record->Name, L"nowhere");
        record->Number.lVal = 1;
        EXPECT_EQ(AddFavoData(type, record.get()), 0);
        EXPECT_EQ(record->Number.lVal, 1);
        EXPECT_EQ(RemoveAllFavoData(type), 0);
        EXPECT_EQ(GetFavoData(type, record.get()), 0);
    }

    // Somebody else edits the registry below a list, as any program may.
    void ForeignEdit(int list)
    {
        ModelList& l = model_.lists[list];
        const std::string path = kListPaths[list];
        std::vector<std::string> names;
        for (const auto& [name, entry] : l.keys) names.push_back(name);
        // Deleting keys comes often enough that strays and subkeys do not pile up for good.
        std::discrete_distribution<int> pick({35, 10, 10, 15, 20, 10});
        int kind = names.empty() ? 1 : pick(random_);
        const std::string victim = names.empty() ? "" : names[Below(static_cast<int>(names.size()))];
        const std::string victimPath = path + "\\" + victim;
        switch (kind) {
        case 0:
            Log("foreign: delete entry key " + victim);
            RawDeleteTree(victimPath);
            l.keys.erase(victim);
            break;
        case 1: {
            const char* strays[] = {"x", "0", "stray", "007", "100"};
            std::string stray = strays[Below(5)];
            Log("foreign: stray subkey " + stray);
            RawCreateKey(path + "\\" + stray);
            l.exists = true;
            l.keys[stray];
            break;
        }
        case 2:
            Log("foreign: subkey below entry " + victim);
            RawCreateKey(victimPath + "\\deep");
            l.keys[victim].subkeys.insert("deep");
            break;
        case 3:
            Log("foreign: subkey removed below entry " + victim);
            RawDeleteTree(victimPath + "\\deep");
            l.keys[victim].subkeys.erase("deep");
            break;
        case 4: {
            const char* name = kValueNames[Below(5)];
            const RawValue odd[] = {
                {REG_DWORD, std::string("ab\0\0", 4)}, {REG_DWORD, "wxyz"},
                {REG_BINARY, std::string("\xe9\0tail", 6)}, {REG_MULTI_SZ, std::string("m1\0m2\0\0", 7)},
                {REG_BINARY, "no nul"}, {REG_NONE, ""},
            };
            // (8-bit string types pass through Wine's own conversion, which may add a NUL;
            // the binary types reach the library exactly as set.)
            const RawValue& value = odd[Below(6)];
            Log(std::string("foreign: value ") + name + " of type " + std::to_string(value.type) + " in " + victim);
            RawSetValue(victimPath, name, value.type, value.data);
            l.keys[victim].values[name] = value;
            break;
        }
        case 5: {
            const char* name = kValueNames[Below(5)];
            Log(std::string("foreign: value ") + name + " deleted in " + victim);
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_CURRENT_USER, victimPath.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
                RegDeleteValueA(key, name);
                RegCloseKey(key);
            }
            l.keys[victim].values.erase(name);
            break;
        }
        }
    }

    std::mt19937 random_;
    int clearWeight_;
    int unlockWeight_;
    int foreignWeight_;
    Model model_;
    std::deque<std::string> log_;
    std::map<std::string, int> seen_;
};

struct SequencePlan {
    unsigned seed;
    int steps;
    int clearWeight;   // low weights let the lists run full to 99,
    int unlockWeight;  // and so does holding the lock most of the time, and few foreign
    int foreignWeight; // edits (after a foreign deletion, adds meet the highest entry and fail)
};

class ModelSequences : public ::testing::TestWithParam<SequencePlan> {
protected:
    void SetUp() override { ResetFavoState(); }
    void TearDown() override { ResetFavoState(); }
};

TEST_P(ModelSequences, LibraryFollowsTheModelAtEveryStep)
{
    const SequencePlan plan = GetParam();
    Sequence sequence(plan.seed, plan.clearWeight, plan.unlockWeight, plan.foreignWeight);
    for (int step = 0; step < plan.steps; ++step)
        ASSERT_TRUE(sequence.Step(step)) << "seed " << plan.seed;
    printf("model: seed %u:%s\n", plan.seed, sequence.Coverage().c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelSequences,
                         ::testing::Values(SequencePlan{1, 500, 6, 5, 9}, SequencePlan{2, 500, 6, 5, 9},
                                           SequencePlan{3, 500, 3, 5, 12}, SequencePlan{4, 500, 0, 1, 0}),
                         [](const ::testing::TestParamInfo<SequencePlan>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
