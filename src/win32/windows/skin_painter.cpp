/*
 * Paints the main window in the colours supplied by the App's skins. apply rebuilds two brushes,
 * sets the list view's colours and repaints everything; the constructor calls it, so the brushes
 * exist before the first paint. onMessage answers background erasing and the WM_CTLCOLOR messages
 * with those brushes: the edit brush for edit boxes and the window brush for everything else. It
 * custom-draws push buttons through drawButton, where the five named top buttons take the separate
 * button colour. The returned brushes stay owned here, so they live until the next apply replaces
 * them. The main window must call onMessage and use the result when it returns true.
 */
#include "win32/windows/skin_painter.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/app.h"
#include "win32/support/fonts.h"
#include "win32/windows/tool_row.h"
#include "win32/support/wide.h"

namespace tessarin::win {

namespace {

// The top buttons that take the button colour, by their names: the stay-on-top button belongs to
// another part of the program and is coloured once it is there.
constexpr std::string_view ColouredButtons[] = {"speedmosiqiehuan", "speedjianqie", "speeddkwenjian", "speedwldizi",
                                                "speedcuangkouzui"};

// No command means the button is not a top button; matching is by command name.
bool colouredButton(std::optional<CommandId> command) {
    if (!command) return false;
    return std::ranges::find(ColouredButtons, commandName(*command)) != std::end(ColouredButtons);
}

bool pushButton(HWND control) {
    wchar_t cls[16] = {};
    // The 16-character buffer fits "Button"; a longer class name is cut short and so does not
    // match.
    GetClassNameW(control, cls, 16);
    if (lstrcmpiW(cls, L"Button") != 0) return false;
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const LONG_PTR type = style & BS_TYPEMASK;
    // Check boxes and radio buttons count only when BS_PUSHLIKE makes them look like push buttons.
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE) != 0;
}

COLORREF darker(COLORREF c) {
    // Each channel is scaled to four fifths; for example, RGB(200, 100, 50) becomes RGB(160, 80,
    // 40).
    return RGB(GetRValue(c) * 4 / 5, GetGValue(c) * 4 / 5, GetBValue(c) * 4 / 5);
}

}  // namespace

SkinPainter::SkinPainter(App& app, HWND window, HWND list, const ToolRow& tools)
    : app_(app), window_(window), list_(list), tools_(tools) {
    apply();
}

void SkinPainter::apply() {
    const SkinColours& c = app_.skins().colours();
    // reset releases the previous brush once the new one replaces it.
    windowBrush_.reset(CreateSolidBrush(colourOf(c.window)));
    editBrush_.reset(CreateSolidBrush(colourOf(c.edit)));
    const COLORREF list = colourOf(c.list);
    ListView_SetBkColor(list_, list);
    ListView_SetTextBkColor(list_, list);
    ListView_SetTextColor(list_, colourOf(app_.skins().listTextColour()));
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

LRESULT SkinPainter::colourControl(HDC dc, HWND control) {
    wchar_t cls[16] = {};
    GetClassNameW(control, cls, 16);
    const SkinColours& c = app_.skins().colours();
    if (lstrcmpiW(cls, L"Edit") == 0) {
        // The edit box below the list has the user's font colour; the search box the skin's.
        const bool memo = (GetWindowLongPtrW(control, GWL_STYLE) & ES_MULTILINE) != 0;
        SetTextColor(dc, colourOf(memo ? app_.skins().editTextColour() : c.editText));
        SetBkColor(dc, colourOf(c.edit));
        return reinterpret_cast<LRESULT>(editBrush_.get());
    }
    SetTextColor(dc, colourOf(c.windowText));
    SetBkColor(dc, colourOf(c.window));
    return reinterpret_cast<LRESULT>(windowBrush_.get());
}

LRESULT SkinPainter::drawButton(NMCUSTOMDRAW* draw) {
    // Only the pre-paint stage is handled; other stages are left to the system.
    if (draw->dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    const HWND button = draw->hdr.hwndFrom;
    const SkinColours& c = app_.skins().colours();
    const int face = colouredButton(tools_.commandOf(button)) ? app_.skins().buttonColour() : c.button;
    // The system's own button is the best picture of a button in the system's face colour.
    if (face == system_colour::ButtonFace && c.buttonText == system_colour::ButtonText) return CDRF_DODEFAULT;
    // A checked push-like button is drawn pressed just like a held one.
    const bool down = (draw->uItemState & CDIS_SELECTED) ||
                      SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    RECT rc = draw->rc;
    const HDC dc = draw->hdc;
    COLORREF fill = colourOf(face);
    if (down) fill = darker(fill);
    UniqueBrush brush(CreateSolidBrush(fill));
    FillRect(dc, &rc, brush.get());
    DrawEdge(dc, &rc, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const std::u16string text = windowText(button);
    auto buttonFont = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    if (!buttonFont) buttonFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SelectedObject font(dc, buttonFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(button) ? colourOf(c.buttonText) : GetSysColor(COLOR_GRAYTEXT));
    // Shifts the caption one pixel to look pressed.
    if (down) OffsetRect(&rc, 1, 1);
    const int length = static_cast<int>(text.size());
    if (text.find(u'\n') == std::u16string::npos) {
        DrawTextW(dc, wideData(text), length, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        // A caption in lines (the narrow column's buttons): centred as a block, since
        // DT_VCENTER works only on a single line.
        RECT lines = rc;
        DrawTextW(dc, wideData(text), length, &lines, DT_CENTER | DT_CALCRECT);
        RECT block = rc;
        // Example: a 60-pixel button with a 32-pixel block moves down 14 pixels; the max keeps a
        // taller block at the top.
        block.top += std::max(0L, ((rc.bottom - rc.top) - (lines.bottom - lines.top)) / 2);
        DrawTextW(dc, wideData(text), length, &block, DT_CENTER);
    }
    if (draw->uItemState & CDIS_FOCUS) {
        InflateRect(&rc, -3, -3);
        DrawFocusRect(dc, &rc);
    }
    // Tells the system to draw nothing more for this button.
    return CDRF_SKIPDEFAULT;
}

bool SkinPainter::onMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(window_, &rc);
        FillRect(reinterpret_cast<HDC>(wparam), &rc, windowBrush_.get());
        // A nonzero result tells the system that the background has been erased.
        result = 1;
        return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        result = colourControl(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
        return true;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        if (header->code != NM_CUSTOMDRAW || !pushButton(header->hwndFrom)) return false;
        result = drawButton(reinterpret_cast<NMCUSTOMDRAW*>(lparam));
        return true;
    }
    case WM_SYSCOLORCHANGE:
        // The classic skin is the system's colours: its brushes follow them.
        apply();
        // Returns false so that the message still reaches the window's other handling.
        return false;
    case WM_SETTINGCHANGE:
        // Windows announces a switch between light and dark apps so.
        if (lparam && lstrcmpW(reinterpret_cast<const wchar_t*>(lparam), L"ImmersiveColorSet") == 0)
            app_.skins().systemColoursChanged();
        return false;
    default:
        return false;
    }
}

}  // namespace tessarin::win
