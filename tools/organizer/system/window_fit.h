// Fitting a window saved on one set of monitors onto the monitors of today: a window larger
// than the work area is shrunk to it, and one that lies partly or wholly off it is moved onto
// it, so that its buttons, status bar and last column can be reached.
#pragma once
#include <windows.h>

// `window` shrunk to at most the size of `work` and moved to lie inside it; unchanged when it
// already does. Both in the same coordinates.
RECT FitInto(const RECT& window, const RECT& work);

// A placement's normal position (workspace coordinates, as WINDOWPLACEMENT keeps it) fitted
// onto the work area of the monitor it overlaps most, or of the nearest one when it overlaps
// none any more.
RECT FitOntoWorkArea(const RECT& normalPosition);
