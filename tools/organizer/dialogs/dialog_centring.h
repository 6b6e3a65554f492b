// Dialogs and message boxes open centred on the window they belong to, as Windows users
// expect, rather than on the screen (DS_CENTER) or at its corner (MessageBox): a hook of the
// thread moves each one to the middle of its owner when it first becomes active, kept on the
// owner's monitor.
#pragma once
#include <windows.h>

class DialogCentring {
public:
    DialogCentring();  // for the calling thread, until this goes
    ~DialogCentring();
    DialogCentring(const DialogCentring&) = delete;
    DialogCentring& operator=(const DialogCentring&) = delete;

private:
    HHOOK hook_ = nullptr;
};

// `dialog` moved to the middle of `owner`, inside the work area of the owner's monitor.
void CentreOnOwner(HWND dialog, HWND owner);
