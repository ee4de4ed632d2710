#pragma once
#include <string>

#include "platform/screen_text.h"
#include "win32/adapters/notice_popup.h"

namespace tessarin::win {

// Select-to-read's pop-up: a lookup's whole answer, wrapped, in a notice as tall as it needs (up
// to half the work area), never taking the focus from the program being read in.
class LookupPopupWindow final : public LookupPopup {
public:
    void show(const std::u16string& title, const std::u16string& text) override { notice_.show(title, text); }
    void close() override { notice_.close(); }
    HWND hwnd() const { return notice_.hwnd(); }
    const std::u16string& text() const { return notice_.text(); }

private:
    NoticePopup notice_{{L"TessarinLookupPopup", 360, 0, 11, 15000}};
};

}  // namespace tessarin::win
