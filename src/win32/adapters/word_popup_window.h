#pragma once
#include <windows.h>

#include <string>

#include "platform/screen_text.h"
#include "win32/support/unique_resource.h"

namespace tessarin::win {

// The word pop-up of screen word capture: a small notice at the bottom right of the work area,
// above other windows and never taking the focus; it goes after a few seconds or at a click.
class WordPopupWindow final : public WordPopup {
public:
    static constexpr UINT ShowMs = 6000;

    WordPopupWindow() = default;
    ~WordPopupWindow() override;
    WordPopupWindow(const WordPopupWindow&) = delete;
    WordPopupWindow& operator=(const WordPopupWindow&) = delete;

    void show(const std::u16string& title, const std::u16string& text) override;
    void close() override;
    HWND hwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    void paint(HDC dc, RECT rc);
    HWND hwnd_ = nullptr;
    UniqueFont titleFont_;
    UniqueFont wordFont_;
    std::u16string title_;
    std::u16string text_;
};

}  // namespace tessarin::win
