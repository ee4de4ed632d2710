#include "win32/windows/tool_row.h"

#include <commctrl.h>

#include <algorithm>

#include "app/app.h"
#include "shell/window_sizing.h"
#include "win32/support/unique_resource.h"
#include "win32/support/wide.h"

namespace tessarin::win {

ToolRow::ToolRow(App& app, HWND parent, HFONT font, int firstId)
    : app_(app), parent_(parent), font_(font), firstId_(firstId) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, instance, nullptr);
    for (const ToolDef& tool : app.menus().tools) {
        const Command& c = app.commands().at(tool.id);
        const int id = firstId_ + static_cast<int>(buttons_.size());
        const DWORD style = WS_CHILD | WS_VISIBLE | (tool.toggle ? BS_AUTOCHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON);
        HWND button = CreateWindowExW(0, L"BUTTON", wide(c.toolCaption()), style, 0, 0, 10, 10, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (!c.hint.empty() && tips_) {
            TTTOOLINFOW tip{};
            tip.cbSize = sizeof tip;
            tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tip.hwnd = parent;
            tip.uId = reinterpret_cast<UINT_PTR>(button);
            std::u16string text = c.hint;
            tip.lpszText = const_cast<wchar_t*>(wide(text));
            SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
        }
        buttons_.push_back({button, tool.id, tool.toggle});
    }
    // "上一个" and "下一个" are the spin button's two halves.
    spin_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, 0, 0, 18, 24, parent, nullptr,
                            instance, nullptr);
    SendMessageW(spin_, UDM_SETRANGE32, 0, 100);
    SendMessageW(spin_, UDM_SETPOS32, 0, 50);
    sync();
}

void ToolRow::rescale(HFONT font, int dpi) {
    font_ = font;
    dpi_ = dpi;
    for (const Button& b : buttons_) SendMessageW(b.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

int ToolRow::height() const { return scaledForDpi(Height, dpi_); }

int ToolRow::layout(int left, int right) {
    const auto px = [this](int pixels) { return scaledForDpi(pixels, dpi_); };
    const int spinWidth = px(22);
    const int buttonHeight = height() - px(6);
    int x = left;
    WindowDC dc(parent_);
    SelectedObject font(dc.get(), font_);
    bool full = false;
    for (const Button& b : buttons_) {
        // Wide enough for the caption.
        const std::u16string text = windowText(b.hwnd);
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), wideData(text), static_cast<int>(text.size()), &size);
        const int width = std::max(px(64), static_cast<int>(size.cx) + px(14));
        // Once one button does not fit, the later ones stay hidden too, so the row keeps its order.
        full = full || x + width + spinWidth > right;
        ShowWindow(b.hwnd, full ? SW_HIDE : SW_SHOWNA);
        if (full) continue;
        MoveWindow(b.hwnd, x, px(3), width, buttonHeight, TRUE);
        x += width + px(4);
    }
    MoveWindow(spin_, x, px(3), px(18), buttonHeight, TRUE);
    return x + spinWidth;
}

bool ToolRow::onCommand(int id) {
    const int index = id - firstId_;
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return false;
    app_.commands().run(buttons_[static_cast<std::size_t>(index)].command);
    sync();
    return true;
}

bool ToolRow::onNotify(const NMHDR* header) {
    if (header->hwndFrom != spin_ || header->code != UDN_DELTAPOS) return false;
    // Up moves the entry up; the spin's own position does not matter.
    const bool up = reinterpret_cast<const NMUPDOWN*>(header)->iDelta > 0;
    app_.commands().run(up ? CommandId::sangyige : CommandId::xiayige);
    return true;
}

void ToolRow::sync() {
    for (const Button& b : buttons_) {
        if (!b.toggle) continue;
        const bool down = app_.commands().at(b.command).isChecked();
        SendMessageW(b.hwnd, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

std::optional<CommandId> ToolRow::commandOf(HWND button) const {
    for (const Button& b : buttons_)
        if (b.hwnd == button) return b.command;
    return std::nullopt;
}

}  // namespace tessarin::win
