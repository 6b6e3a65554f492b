// Wine's ListView reports a name edited in place and left empty as a cancelled edit (no text),
// as it does for Esc. The edit box is watched, so that an empty name given with Enter or by
// leaving the box can be refused with a message instead of vanishing without a word.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

// How the box of a name edited in place was left, kept by the window for the box's time.
struct LabelEditEnd {
    // The text the box held when it was left with Enter or by losing the focus; nullopt
    // after Esc, and while it is still being edited.
    std::optional<std::wstring> leftWith;
    bool finished = false;
};

// On LVN_BEGINLABELEDIT, with the ListView's edit box: `end` is set as the box is left.
void WatchLabelEdit(HWND edit, LabelEditEnd& end);
