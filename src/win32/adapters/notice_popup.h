#pragma once
#include <windows.h>

#include <string>

#include "win32/support/unique_resource.h"

namespace tessarin::win {

// A notice over other windows that never takes the focus: a title bar and a text at the bottom
// right of the work area. Showing a new one closes the one still showing; it goes after a while
// or at a click. The pop-ups of screen word capture and of select-to-read are made of it.
class NoticePopup {
public:
    struct Look {
        const wchar_t* className;
        int width;
        int height;      // 0: as tall as the wrapped text needs, up to half the work area
        int textPoints;  // the text's size; a fixed height shows it as one centred line
        UINT showMs;
    };

    explicit NoticePopup(Look look) : look_(look) {}
    ~NoticePopup();
    NoticePopup(const NoticePopup&) = delete;
    NoticePopup& operator=(const NoticePopup&) = delete;

    void show(const std::u16string& title, const std::u16string& text);
    void close();
    HWND hwnd() const { return hwnd_; }
    const std::u16string& text() const { return text_; }

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    void paint(HDC dc, RECT rc);
    UINT textFormat() const;

    Look look_;
    HWND hwnd_ = nullptr;
    UniqueFont titleFont_;
    UniqueFont textFont_;
    std::u16string title_;
    std::u16string text_;
};

}  // namespace tessarin::win
