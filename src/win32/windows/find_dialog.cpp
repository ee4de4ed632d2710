/*
 * Hosts the system's modeless find dialog for an entry finder. `show` makes the dialog once and
 * registers it as a modeless dialog, then only brings it forward while it lives. The dialog
 * reports through the registered FINDMSGSTRING message, which the owner forwards to `onMessage`;
 * that turns find-next into a search by the finder and the dialog's end into a closed notice.
 * `request_` and `text_` must live as long as the dialog, because the dialog writes the search
 * text into `text_` through `request_`.
 */
#include "win32/windows/find_dialog.h"

#include "win32/support/window_class.h"
#include "win32/support/modeless_dialogs.h"

namespace tessarin::win {

FindDialogHost::FindDialogHost(Later<EntryFinder> finder, Dialogs& dialogs, HWND owner)
    : finder_(std::move(finder)), dialogs_(dialogs), owner_(owner), findMessage_(RegisterWindowMessageW(FINDMSGSTRING)) {}

FindDialogHost::~FindDialogHost() { close(); }

void FindDialogHost::show() {
    // While the dialog exists it is only shown and raised; another FindTextW call would make a
    // second dialog.
    if (dialog_ && IsWindow(dialog_)) {
        ShowWindow(dialog_, SW_SHOW);
        SetForegroundWindow(dialog_);
        return;
    }
    request_ = {};
    request_.lStructSize = sizeof request_;
    request_.hwndOwner = owner_;
    request_.lpstrFindWhat = text_;
    request_.wFindWhatLen = static_cast<WORD>(sizeof text_ / sizeof text_[0]);
    // The search runs downwards from the current entry: the direction buttons would do nothing.
    request_.Flags = FR_DOWN | FR_HIDEUPDOWN;
    dialog_ = FindTextW(&request_);
    addModelessDialog(dialog_);
}

void FindDialogHost::close() {
    if (!dialog_) return;
    removeModelessDialog(dialog_);
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
    dialog_ = nullptr;
}

bool FindDialogHost::onMessage(UINT message, LPARAM lparam) {
    // A zero id means the message could not be registered, so no message is claimed.
    if (message != findMessage_ || findMessage_ == 0) return false;
    const auto* request = reinterpret_cast<const FINDREPLACEW*>(lparam);
    guardedMessage(dialogs_, [&] {
        // The system is already destroying the dialog, so only the bookkeeping is dropped and
        // close() is not used.
        if (request->Flags & FR_DIALOGTERM) {
            removeModelessDialog(dialog_);
            dialog_ = nullptr;
            finder_->closed();
        } else if (request->Flags & FR_FINDNEXT) {
            const std::u16string text(reinterpret_cast<const char16_t*>(request->lpstrFindWhat));
            finder_->findNext(text, (request->Flags & FR_MATCHCASE) != 0, (request->Flags & FR_WHOLEWORD) != 0);
        }
        return 0;
    });
    return true;
}

}  // namespace tessarin::win
