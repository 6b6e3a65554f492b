// Child process for the fault tests: a writer that is killed while it holds the lock.
//   fault_writer stuck SLOT NAME   take the lock and add an entry whose text slot SLOT (0..4,
//                                  Name..TAG) lies on a page that cannot be read; when the
//                                  library touches it, set event NAME and wait to be killed,
//                                  so the add stops half way through
//   fault_writer loop NAME         take the lock, set event NAME, add entries until the list
//                                  is full, then wait to be killed
//   fault_writer fill NAME         take the lock, add entries until the list is full, set
//                                  event NAME and wait to be killed
//   fault_writer clear N NAME      take the lock and clear list 1; just before the library's
//                                  Nth key deletion, set event NAME and wait to be killed, so
//                                  the clear stops after N-1 deletions
// Exit codes (when not killed): 2 lock refused, 3 the add or clear returned, 4 bad arguments,
// 5 the list was not full after 99 adds.
#include <windows.h>
#include <oleauto.h>

#include <cstdlib>
#include <string>

#include "Quentil.h"
#include "import_patch.h"

namespace {
HANDLE g_stuck = nullptr;
BYTE* g_poisonPage = nullptr;
LONG g_deletionsLeft = 0;  // deletions the clear may still make before it is parked

// Only a fault on the poisoned page is ours; it parks the thread inside the add.
LONG CALLBACK ParkOnPoisonedPage(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    auto address = reinterpret_cast<BYTE*>(record->ExceptionInformation[1]);
    if (address < g_poisonPage || address >= g_poisonPage + 4096) return EXCEPTION_CONTINUE_SEARCH;
    SetEvent(g_stuck);
    Sleep(INFINITE);
    return EXCEPTION_CONTINUE_SEARCH;
}

// A text whose first characters are readable and whose rest (with its NUL) would lie on
// a page that cannot be read: whoever converts it faults there.
BSTR PoisonedText()
{
    auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 8192, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!pages) return nullptr;
    g_poisonPage = pages + 4096;
    auto* text = reinterpret_cast<wchar_t*>(g_poisonPage) - 3;
    reinterpret_cast<DWORD*>(text)[-1] = 100;  // the BSTR length prefix claims more
    text[0] = text[1] = text[2] = L'p';
    DWORD old = 0;
    VirtualProtect(g_poisonPage, 4096, PAGE_NOACCESS, &old);
    return text;
}

void SetTexts(FavoRecord& record)
{
    ZeroMemory(&record, sizeof record);
    const wchar_t* texts[] = {L"killed name", L"killed cabi", L"killed path", L"killed url", L"killed tag"};
    VARIANT* slots[] = {&record.Name, &record.CabiPath, &record.Path, &record.URL, &record.TAG};
    for (int i = 0; i < 5; ++i) {
        slots[i]->vt = VT_BSTR;
        slots[i]->bstrVal = SysAllocString(texts[i]);
    }
}

int AddUntilStuck(int slot, const std::string& name)
{
    g_stuck = OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (!g_stuck || slot < 0 || slot > 4) return 4;
    FavoRecord record;
    SetTexts(record);
    VARIANT* slots[] = {&record.Name, &record.CabiPath, &record.Path, &record.URL, &record.TAG};
    slots[slot]->bstrVal = PoisonedText();
    AddVectoredExceptionHandler(1, ParkOnPoisonedPage);
    if (LockFavoData() != 1) return 2;
    AddFavoData(FAVO_LIST_MAIN, &record);
    return 3;
}

// Adds until the list is full, but never more than the list can take: a library that
// refuses an add too early must end this, not keep it spinning. True when the list is full.
bool FillList()
{
    FavoRecord record;
    SetTexts(record);
    for (int add = 0; add < FAVO_MAX_ENTRIES && GetFavoCount(FAVO_LIST_MAIN) < FAVO_MAX_ENTRIES; ++add)
        AddFavoData(FAVO_LIST_MAIN, &record);
    return GetFavoCount(FAVO_LIST_MAIN) == FAVO_MAX_ENTRIES;
}

// `signalFirst`: set the event before adding (to be killed at some point of it), else
// once the list is full.
int AddUntilFull(const std::string& name, bool signalFirst)
{
    HANDLE signal = OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (!signal) return 4;
    if (LockFavoData() != 1) return 2;
    if (signalFirst) SetEvent(signal);
    if (!FillList()) return 5;
    if (!signalFirst) SetEvent(signal);
    Sleep(INFINITE);
    return 3;
}

// Stands in for the library's RegDeleteKeyA: passes deletions on until the one that is to
// be cut off, and parks the thread there.
LONG WINAPI DeleteUntilParked(HKEY parent, LPCSTR name)
{
    if (g_deletionsLeft-- == 0) {
        SetEvent(g_stuck);
        Sleep(INFINITE);
    }
    return RegDeleteKeyA(parent, name);
}

int ClearUntilStuck(int deletionsBefore, const std::string& name)
{
    g_stuck = OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (!g_stuck || deletionsBefore < 0) return 4;
    g_deletionsLeft = deletionsBefore;
    ImportPatch deletion(GetModuleHandleA("Quentil.dll"), "ADVAPI32.dll", "RegDeleteKeyA",
                         reinterpret_cast<void*>(&DeleteUntilParked));
    if (!deletion.applied()) return 4;
    if (LockFavoData() != 1) return 2;
    RemoveAllFavoData(FAVO_LIST_MAIN);
    return 3;
}
}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "stuck" && argc == 4) return AddUntilStuck(atoi(argv[2]), argv[3]);
    if (mode == "loop" && argc == 3) return AddUntilFull(argv[2], true);
    if (mode == "fill" && argc == 3) return AddUntilFull(argv[2], false);
    if (mode == "clear" && argc == 4) return ClearUntilStuck(atoi(argv[2]) - 1, argv[3]);
    return 4;
}
