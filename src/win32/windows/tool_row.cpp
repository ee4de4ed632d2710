/*
 * Builds a row or a column of buttons for App's commands and keeps the buttons in step with those
 * commands. The constructor makes one button for each ToolDef, with consecutive ids from firstId
 * and a tool tip for each command hint; in row shape it also makes an up-down control. layout or
 * layoutColumn then place the buttons and hide those that do not fit. The parent passes WM_COMMAND
 * to onCommand and WM_NOTIFY to onNotify; both run a command through App, and onCommand then calls
 * sync so toggle buttons show their commands' checked state.
 */
#include "win32/windows/tool_row.h"

#include <commctrl.h>

#include <algorithm>

#include "app/app.h"
#include "shell/window_sizing.h"
#include "win32/support/unique_resource.h"
#include "win32/support/wide.h"

namespace tessarin::win {

ToolRow::ToolRow(App& app, HWND parent, HFONT font, int firstId, std::span<const ToolDef> tools, Shape shape)
    : app_(app), parent_(parent), font_(font), firstId_(firstId) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, instance, nullptr);
    for (const ToolDef& tool : tools) {
        const Command& c = app.commands().at(tool.id);
        // Ids run consecutively from firstId_, so onCommand gets a button's index back by
        // subtraction.
        const int id = firstId_ + static_cast<int>(buttons_.size());
        // Form-fill-only buttons start hidden; toggles are push-like check boxes that stay down
        // while checked.
        const DWORD style = WS_CHILD | (tool.formFillOnly ? 0 : WS_VISIBLE) | BS_MULTILINE |
                            (tool.toggle ? BS_AUTOCHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON);
        // A column is two characters wide. The caption is broken into lines of two here: a button
        // breaks its caption only at spaces, and Chinese captions have none.
        std::u16string caption = c.toolCaption();
        if (shape == Shape::Column)
            for (std::size_t at = 2; at < caption.size(); at += 3) caption.insert(at, 1, u'\n');
        HWND button = CreateWindowExW(0, L"BUTTON", wide(caption), style, 0, 0, 10, 10, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        // A command with no hint gets no tool tip.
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
        buttons_.push_back({button, tool.id, tool.toggle, tool.formFillOnly});
    }
    // "上一个" and "下一个" are the spin button's two halves.
    if (shape == Shape::Row) {
        spin_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, 0, 0, 18, 24, parent,
                                nullptr, instance, nullptr);
        // Starting at 50 in the range 0 to 100 leaves room to step in either direction.
        SendMessageW(spin_, UDM_SETRANGE32, 0, 100);
        SendMessageW(spin_, UDM_SETPOS32, 0, 50);
    }
    // Toggle buttons take their commands' states at once.
    sync();
}

void ToolRow::rescale(HFONT font, int dpi) {
    font_ = font;
    dpi_ = dpi;
    for (const Button& b : buttons_) SendMessageW(b.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

int ToolRow::height() const { return scaledForDpi(Height, dpi_); }

int ToolRow::columnWidth() const { return scaledForDpi(ColumnWidth, dpi_); }

void ToolRow::layoutColumn(int left, int top, int bottom, bool shown) {
    const auto px = [this](int pixels) { return scaledForDpi(pixels, dpi_); };
    int y = top + px(2);
    for (const Button& b : buttons_) {
        const std::u16string caption = windowText(b.hwnd);
        const int lines = 1 + static_cast<int>(std::count(caption.begin(), caption.end(), u'\n'));
        // Each caption line gets 16 pixels plus 12 of padding at 96 dots per inch, so a two-line
        // caption is 44 high before scaling.
        const int buttonHeight = px(lines * 16 + 12);
        // A button that would run past bottom is hidden and y stays where it was, so a shorter
        // button later on may still fit.
        const bool fits = shown && y + buttonHeight <= bottom;
        ShowWindow(b.hwnd, fits ? SW_SHOWNA : SW_HIDE);
        if (!fits) continue;
        MoveWindow(b.hwnd, left + px(1), y, columnWidth() - px(2), buttonHeight, TRUE);
        y += buttonHeight + px(4);
    }
}

int ToolRow::layout(int left, int right, bool formFill) {
    const auto px = [this](int pixels) { return scaledForDpi(pixels, dpi_); };
    const int spinWidth = spin_ ? px(22) : 0;
    const int buttonHeight = height() - px(6);
    int x = left;
    WindowDC dc(parent_);
    SelectedObject font(dc.get(), font_);
    bool full = false;
    // In the panel its own buttons come first; outside it they are hidden.
    std::vector<const Button*> order;
    // Form-fill-only buttons come first, and only when formFill is set.
    for (const Button& b : buttons_)
        if (b.formFillOnly && formFill) order.push_back(&b);
    for (const Button& b : buttons_) {
        if (b.formFillOnly) {
            if (!formFill) ShowWindow(b.hwnd, SW_HIDE);
            continue;
        }
        order.push_back(&b);
    }
    for (const Button* button : order) {
        const Button& b = *button;
        // Wide enough for the caption.
        const std::u16string text = windowText(b.hwnd);
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), wideData(text), static_cast<int>(text.size()), &size);
        // At least 64 pixels; otherwise the caption's measured width plus 14 of padding, both
        // scaled for the dpi.
        const int width = std::max(px(64), static_cast<int>(size.cx) + px(14));
        // Once one button does not fit, the later ones stay hidden too, so the row keeps its order.
        full = full || x + width + spinWidth > right;
        ShowWindow(b.hwnd, full ? SW_HIDE : SW_SHOWNA);
        if (full) continue;
        MoveWindow(b.hwnd, x, px(3), width, buttonHeight, TRUE);
        x += width + px(4);
    }
    if (spin_) MoveWindow(spin_, x, px(3), px(18), buttonHeight, TRUE);
    // The returned x includes the spin control's width when there is one.
    return x + spinWidth;
}

bool ToolRow::onCommand(int id) {
    const int index = id - firstId_;
    // Ids outside this row's block are left for the caller.
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return false;
    app_.commands().run(buttons_[static_cast<std::size_t>(index)].command);
    sync();
    return true;
}

bool ToolRow::onNotify(const NMHDR* header) {
    if (!spin_ || header->hwndFrom != spin_ || header->code != UDN_DELTAPOS) return false;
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
