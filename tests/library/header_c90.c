/* The chief header compiles as C90 too (no _Static_assert there). */
#include "Quentil.h"

LONG (WINAPI *const header_c90_count)(LONG) = GetFavoCount;
