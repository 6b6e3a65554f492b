// Where rows dragged in a list's view land: for the drop itself and for the line that shows
// it beforehand. Plain functions of the rows the view shows.
#pragma once
#include <cstddef>
#include <vector>

#include "window/shown_rows.h"

// The list position to move the selection to (WithEntriesMovedTo's `to`) when rows dragged
// from shown row `from` are let go over shown row `over` (-1: below the last row); -1 when
// they are let go over the dragged row itself, or the list is empty.
int DropPosition(const ShownRows& shown, size_t listSize, int from, int over);

// The shown row above which the entries at list positions `picked` land when moved to `to`
// as WithEntriesMovedTo moves them: right after the entry that will be above them. The count
// of rows for below the last; -1 when the move leaves the list as it is.
int DropMarkRow(const ShownRows& shown, size_t listSize, const std::vector<int>& picked, int to);
