/* Quentil.dll: two per-user numbered lists of favorites, shared by every program of the
 * user, kept in the registry below HKEY_CURRENT_USER.
 *
 * Readers count a list and read its entries by number (1 .. count). Writers take the
 * machine-wide try-lock, clear a list and append entries, then give the lock back.
 * Every function returns 1 for success and 0 for failure, except GetFavoCount (a count)
 * and UnLockFavoData (the result of closing the held lock handle).
 *
 * Texts cross in a caller-owned FavoRecord of VARIANT slots holding BSTRs. The caller
 * owns every BSTR in the record, also those that GetFavoData stores there: free them
 * with VariantClear or SysFreeString. GetFavoData overwrites the slots without freeing
 * what they held. */
#ifndef QUENTIL_H
#define QUENTIL_H

#include <windows.h>
#include <oleauto.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header and of the Quentil.dll it comes with. QUENTIL_VERSION grows
 * with every release: #if QUENTIL_VERSION >= QUENTIL_MAKE_VERSION(1, 1, 0) */
#define QUENTIL_VERSION_MAJOR 1
#define QUENTIL_VERSION_MINOR 0
#define QUENTIL_VERSION_PATCH 0
#define QUENTIL_MAKE_VERSION(major, minor, patch) ((major) * 10000L + (minor) * 100L + (patch))
#define QUENTIL_VERSION \
    QUENTIL_MAKE_VERSION(QUENTIL_VERSION_MAJOR, QUENTIL_VERSION_MINOR, QUENTIL_VERSION_PATCH)
#define QUENTIL_STRINGIZE_(x) #x
#define QUENTIL_STRINGIZE(x) QUENTIL_STRINGIZE_(x)
/* "1.0.0", as the DLL's version resource gives it. */
#define QUENTIL_VERSION_STRING \
    QUENTIL_STRINGIZE(QUENTIL_VERSION_MAJOR) "." QUENTIL_STRINGIZE(QUENTIL_VERSION_MINOR) "." \
    QUENTIL_STRINGIZE(QUENTIL_VERSION_PATCH)

#define FAVO_LIST_MAIN  1
#define FAVO_LIST_OTHER 2

/* Highest entry number that adding gives out. */
#define FAVO_MAX_ENTRIES 99

/* Six VARIANT slots, no header: 16 bytes each, 96 in all, for 32-bit programs; 24 bytes
 * each, 144 in all, for 64-bit ones. Number carries the entry number as a 32-bit integer
 * at bytes 8-11 on both (where a VARIANT keeps lVal); its type tag is neither read nor
 * written, so callers may leave it as VT_I4 or anything else. The text slots hold VT_BSTR
 * (a text; a null BSTR is the empty text) or VT_NULL (no text). */
typedef struct FavoRecord {
    VARIANT Number;
    VARIANT Name;
    VARIANT CabiPath;
    VARIANT Path;
    VARIANT URL;
    VARIANT TAG;
} FavoRecord;

#ifdef QUENTIL_BUILD
#define QUENTIL_API
#else
#define QUENTIL_API __declspec(dllimport)
#endif

/* Number of entries of the list (subkeys of its key); 0 for a missing or unknown list. */
QUENTIL_API LONG WINAPI GetFavoCount(LONG listType);
/* Reads entry record->Number into the five text slots; missing values give VT_NULL. Entries
 * are numbered 1 .. GetFavoCount(). A number outside 0..99 gives 0; 0 reads a key "0", which
 * adding never makes, so it gives 0 unless another program made that key. */
QUENTIL_API LONG WINAPI GetFavoData(LONG listType, FavoRecord *record);
/* Appends an entry; sets record->Number to count + 1 first. Needs the lock. Gives 0 and
 * writes nothing when a key of that number is there already (a list with a gap). */
QUENTIL_API LONG WINAPI AddFavoData(LONG listType, FavoRecord *record);
/* Deletes every entry of the list; 1 only when every deletion succeeded. Needs the lock.
 * An empty list gives 0, with or without the lock: nothing was deleted. */
QUENTIL_API LONG WINAPI RemoveAllFavoData(LONG listType);
/* Takes the machine-wide write lock without waiting: 1 taken by this call, else 0. */
QUENTIL_API LONG WINAPI LockFavoData(void);
/* Gives the lock back: nonzero when this process held it and the handle closed, else 0. */
QUENTIL_API LONG WINAPI UnLockFavoData(void);

/* The same six functions as pointer types, for programs that load Quentil.dll at run time
 * (LoadLibrary and GetProcAddress). Each export also has a fixed ordinal, 1 to 6 in this
 * order. */
typedef LONG (WINAPI *PFN_GetFavoCount)(LONG listType);
typedef LONG (WINAPI *PFN_GetFavoData)(LONG listType, FavoRecord *record);
typedef LONG (WINAPI *PFN_AddFavoData)(LONG listType, FavoRecord *record);
typedef LONG (WINAPI *PFN_RemoveAllFavoData)(LONG listType);
typedef LONG (WINAPI *PFN_LockFavoData)(void);
typedef LONG (WINAPI *PFN_UnLockFavoData)(void);
/* QUENTIL_PROC(dll, GetFavoCount) is GetProcAddress(dll, "GetFavoCount") as a
 * PFN_GetFavoCount, NULL when the module lacks it. The cast goes through void (*)(void),
 * which GCC's -Wcast-function-type (in -Wextra) accepts as a cast to any function type. */
#define QUENTIL_PROC(module, name) ((PFN_##name)(void (*)(void))GetProcAddress((module), #name))

#ifdef __cplusplus
}
#endif

/* The record's binary layout is part of the interface: six slots of one VARIANT each,
 * none of them padded. */
#ifdef _WIN64
#define QUENTIL_RECORD_SIZE 144
#else
#define QUENTIL_RECORD_SIZE 96
#endif
#define QUENTIL_RECORD_LAYOUT_OK \
    (sizeof(FavoRecord) == QUENTIL_RECORD_SIZE && sizeof(VARIANT) * 6 == QUENTIL_RECORD_SIZE && \
     offsetof(FavoRecord, Name) == 1 * sizeof(VARIANT) && \
     offsetof(FavoRecord, CabiPath) == 2 * sizeof(VARIANT) && \
     offsetof(FavoRecord, Path) == 3 * sizeof(VARIANT) && \
     offsetof(FavoRecord, URL) == 4 * sizeof(VARIANT) && \
     offsetof(FavoRecord, TAG) == 5 * sizeof(VARIANT))
/* static_assert from C++11 on (MSVC has it since 2010, whatever __cplusplus says), C11's
 * _Static_assert, and before both an array whose size turns negative when the layout is off. */
#if defined(__cplusplus) && (__cplusplus >= 201103L || (defined(_MSC_VER) && _MSC_VER >= 1600))
static_assert(QUENTIL_RECORD_LAYOUT_OK, "FavoRecord is six VARIANTs: 96 bytes on x86, 144 on x64");
#elif !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(QUENTIL_RECORD_LAYOUT_OK, "FavoRecord is six VARIANTs: 96 bytes on x86, 144 on x64");
#else
typedef char FavoRecord_layout_is_six_variants[QUENTIL_RECORD_LAYOUT_OK ? 1 : -1];
#endif

#endif
