#pragma once
#include <windows.h>

#include "platform/windows.h"
#include "win32/support/unique_resource.h"

namespace tessarin::win {

// The click hint box: a borderless pop-up of the main window that shows an entry's text in a
// 12-point font, at most a third of the screen wide, below the mouse pointer.
class WinHintWindow final : public HintWindow {
public:
    explicit WinHintWindow(HWND owner) : owner_(owner) {}
    ~WinHintWindow() override;
    WinHintWindow(const WinHintWindow&) = delete;
    WinHintWindow& operator=(const WinHintWindow&) = delete;

    void show(const std::u16string& text, bool besideMainWindow) override;
    void close() override;
    HWND hwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    HWND owner_;
    HWND hwnd_ = nullptr;
    UniqueFont font_;
    std::u16string text_;
};

}  // namespace tessarin::win
