/*
 * Runs one stress process from its orders to its exit code, and counts the library calls made by
 * the writer and reader loops. RunStressChild maps the board, takes the tally at id - 1, waits for
 * the go event and hands a ChildContext to the loop for its role. Figures go straight into shared
 * memory, so the parent can still add them up when this process dies early.
 */
#include "stress_child.h"

#include <cstdio>

void ReportViolation(ChildContext& child, const std::string& what)
{
    LONG count = InterlockedIncrement(&child.tally->violations);
    if (count <= 5) fprintf(stderr, "stress: process %d: violation: %s\n", child.id, what.c_str());
}

unsigned NextRandom(ChildContext& child)
{
    child.random = child.random * 1103515245u + 12345u;
    // The lowest bits of this generator repeat quickly (bit 0 just alternates), so eight are
    // dropped before callers take small remainders.
    return child.random >> 8;
}

LONG CountedCount(ChildContext& child, LONG list)
{
    ++child.tally->operations;
    return GetFavoCount(list);
}

LONG CountedRead(ChildContext& child, LONG list, FavoRecord* record)
{
    ++child.tally->operations;
    return GetFavoData(list, record);
}

LONG CountedAdd(ChildContext& child, LONG list, FavoRecord* record)
{
    ++child.tally->operations;
    return AddFavoData(list, record);
}

LONG CountedClear(ChildContext& child, LONG list)
{
    ++child.tally->operations;
    return RemoveAllFavoData(list);
}

LONG CountedLock(ChildContext& child)
{
    ++child.tally->operations;
    return LockFavoData();
}

LONG CountedUnlock(ChildContext& child)
{
    ++child.tally->operations;
    return UnLockFavoData();
}

namespace {
// A crash must show as a failing exit code, not as a debugger waiting for somebody.
LONG WINAPI EndOnUnhandledException(EXCEPTION_POINTERS* info)
{
    // The exception code becomes the exit code and is not zero, so the parent counts a crash.
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}
}  // namespace

int RunStressChild(const ChildOrders& orders)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(EndOnUnhandledException);
    // Must precede the indexing of the tally by id - 1.
    if (orders.id < 1 || orders.id > kMaxProcesses) return 3;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, orders.boardName);
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, orders.goEventName);
    if (!mapping || !go) return 4;
    auto* board = static_cast<StressBoard*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!board) return 5;
    ProcessTally* tally = &board->tally[orders.id - 1];
    tally->role = orders.role;
    if (WaitForSingleObject(go, 120000) != WAIT_OBJECT_0) return 6;

    // The deadline is computed after the go signal, so waiting for the other children costs no
    // budget.
    ChildContext child = {board, tally, orders.id, orders.seed, GetTickCount64() + orders.millis,
                          orders.sabotage};
    if (orders.role == kRoleWriter) {
        RunWriter(child, orders.rounds);
        // Comes after the writer's last round, because readers stop once this reaches 0.
        InterlockedDecrement(&board->writersLeft);
    } else {
        RunReader(child);
    }
    // The parent treats a child without this mark as crashed, even when its exit code is 0.
    InterlockedExchange(&tally->finished, 1);
    UnmapViewOfFile(board);
    CloseHandle(mapping);
    CloseHandle(go);
    return 0;
}
