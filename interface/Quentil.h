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
#ifdef __cplusplus
static_assert(QUENTIL_RECORD_LAYOUT_OK, "FavoRecord is six VARIANTs: 96 bytes on x86, 144 on x64");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(QUENTIL_RECORD_LAYOUT_OK, "FavoRecord is six VARIANTs: 96 bytes on x86, 144 on x64");
#else
typedef char FavoRecord_layout_is_six_variants[QUENTIL_RECORD_LAYOUT_OK ? 1 : -1];
#endif

#endif
