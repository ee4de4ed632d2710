#include "win32/support/modeless_dialogs.h"

#include <algorithm>
#include <vector>

namespace tessarin::win {

namespace {

// The user-interface thread's open modeless dialogs.
std::vector<HWND>& dialogs() {
    static std::vector<HWND> open;
    return open;
}

}  // namespace

void addModelessDialog(HWND dialog) {
    if (dialog && std::find(dialogs().begin(), dialogs().end(), dialog) == dialogs().end()) dialogs().push_back(dialog);
}

void removeModelessDialog(HWND dialog) { std::erase(dialogs(), dialog); }

bool modelessDialogMessage(MSG& msg) {
    for (HWND dialog : dialogs())
        if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) return true;
    return false;
}

}  // namespace tessarin::win
