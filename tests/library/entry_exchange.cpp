// Child process of both_archs_test, started from the other architecture's build: writes
// or reads the exchange entries through this architecture's Quentil.dll.
//   entry_exchange add LIST     takes the lock, adds the exchange entries, gives it back;
//                               exit code 0, 1 when an add failed, 2 when the lock was held
//   entry_exchange read LIST FILE  writes what reading entries 1..count gives to FILE
//                               (SerializeEntries); exit code 0, 1 when FILE cannot be written
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Quentil.h"
#include "exchange_entries.h"

int main(int argc, char** argv)
{
    std::string mode = argc > 2 ? argv[1] : "";
    LONG list = argc > 2 ? strtol(argv[2], nullptr, 10) : 0;
    if (mode == "add") {
        if (LockFavoData() != 1) return 2;
        bool added = AddExchangeEntries(list);
        UnLockFavoData();
        return added ? 0 : 1;
    }
    if (mode == "read" && argc > 3) {
        std::string bytes = SerializeEntries(ReadAllEntries(list));
        FILE* file = fopen(argv[3], "wb");
        if (!file) return 1;
        bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return fclose(file) == 0 && written ? 0 : 1;
    }
    return 97;
}
