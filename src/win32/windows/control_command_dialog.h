#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace tessarin::win {

// "在当前处添加特殊控制命令" (TForm10): the key word in an editable drop-down list, the count in an
// edit with an up-down, "确定" and "取消". Not modal; created once and shown or hidden.
class ControlCommandDialog {
public:
    // Called by "确定" after the dialog has hidden itself: the list's text and the count's text.
    using Confirm = std::function<void(const std::u16string& keyWord, const std::u16string& count)>;

    ControlCommandDialog(HWND owner, HFONT font, Confirm confirm);
    ~ControlCommandDialog();
    ControlCommandDialog(const ControlCommandDialog&) = delete;
    ControlCommandDialog& operator=(const ControlCommandDialog&) = delete;

    void show();
    HWND hwnd() const { return hwnd_; }
    HWND combo() const { return combo_; }
    HWND countEdit() const { return count_; }
    // "确定", as a click does.
    void confirm();

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
    HWND combo_ = nullptr;
    HWND count_ = nullptr;
    Confirm confirm_;
};

}  // namespace tessarin::win
