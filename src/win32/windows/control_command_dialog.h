#pragma once
#include <windows.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/windows.h"
#include "win32/support/later.h"
#include "win32/support/window_class.h"

namespace tessarin {
class ControlCommandAdder;
}

namespace tessarin::win {

// "在当前处添加特殊控制命令" (TForm10): the key word in an editable drop-down list, the count in an
// edit with an up-down, "确定" and "取消". Not modal; made the first time it is shown, then shown or
// hidden. "确定" hides it and hands the list's text and the count's text to the command adder.
class ControlCommandDialog final : public ControlCommandWindow {
public:
    ControlCommandDialog(Later<ControlCommandAdder> adder, Dialogs& dialogs, HWND owner, HFONT font);
    ~ControlCommandDialog() override;
    ControlCommandDialog(const ControlCommandDialog&) = delete;
    ControlCommandDialog& operator=(const ControlCommandDialog&) = delete;

    void show() override;
    // Null until the dialog has been shown.
    HWND hwnd() const { return hwnd_; }
    HWND combo() const { return combo_; }
    HWND countEdit() const { return count_; }
    // "确定", as a click does.
    void confirm();

private:
    friend ControlCommandDialog* windowObject<ControlCommandDialog>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<ControlCommandDialog>(HWND, UINT, WPARAM, LPARAM);
    void create();
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    Later<ControlCommandAdder> adder_;
    Dialogs& dialogs_;
    HWND owner_;
    HFONT font_;
    HWND hwnd_ = nullptr;
    HWND combo_ = nullptr;
    HWND count_ = nullptr;
};

}  // namespace tessarin::win
