#pragma once
#include <windows.h>
#include <commdlg.h>

#include "listtools/entry_finder.h"
#include "platform/dialogs.h"
#include "win32/support/later.h"

namespace tessarin::win {

// The system's find dialog ("查找。。。"), modeless, for the finder: its find-next button and its
// closing reach the finder through the message the dialog sends to the main window.
class FindDialogHost final : public FindTextDialog {
public:
    FindDialogHost(Later<EntryFinder> finder, Dialogs& dialogs, HWND owner);
    ~FindDialogHost() override;
    FindDialogHost(const FindDialogHost&) = delete;
    FindDialogHost& operator=(const FindDialogHost&) = delete;

    void show() override;
    void close() override;
    // The main window passes its messages here first; true when it was the dialog's.
    bool onMessage(UINT message, LPARAM lparam);
    HWND dialog() const { return dialog_; }

private:
    Later<EntryFinder> finder_;
    Dialogs& dialogs_;
    HWND owner_;
    UINT findMessage_;
    FINDREPLACEW request_{};
    wchar_t text_[256] = {};
    HWND dialog_ = nullptr;
};

}  // namespace tessarin::win
