#pragma once
#include <string>

#include "platform/screen_text.h"
#include "win32/adapters/notice_popup.h"

namespace tessarin::win {

// The word pop-up of screen word capture: the word as one large line in a small notice that never
// takes the focus; it goes after a few seconds or at a click.
class WordPopupWindow final : public WordPopup {
public:
    void show(const std::u16string& title, const std::u16string& text) override { notice_.show(title, text); }
    void close() override { notice_.close(); }
    HWND hwnd() const { return notice_.hwnd(); }

private:
    NoticePopup notice_{{L"TessarinWordPopup", 300, 96, 16, 6000}};
};

}  // namespace tessarin::win
