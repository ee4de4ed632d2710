#pragma once
#include <windows.h>

namespace tessarin::win {

// Modeless dialogs (the find dialog) get their keyboard navigation (Tab, Enter, Esc) from the
// message loop, which hands their messages to IsDialogMessage.
void addModelessDialog(HWND dialog);
void removeModelessDialog(HWND dialog);
// True when the message belonged to an open modeless dialog and was handled.
bool modelessDialogMessage(MSG& msg);

}  // namespace tessarin::win
