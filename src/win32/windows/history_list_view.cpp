/*
 * Turns the App's history store into a virtual list-view control. The control stores no rows:
 * their captions and check states are handed over in LVN_GETDISPINFOW. Every row number passes
 * through storeRow and shownRow, because the search box may hide rows. The parent forwards
 * notifications to onNotify, while a window subclass routes the list's own messages to message()
 * for keys, the hover frame and dragging. settingSelection_ and clickActivated_ make sure
 * selections made by code, and clicks on a row that is already selected, are reported to the App
 * exactly when they should be.
 */
#include "win32/windows/history_list_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/app.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"

namespace tessarin::win {

namespace {

constexpr COLORREF Maroon = RGB(128, 0, 0);
constexpr COLORREF FramePurple = RGB(86, 0, 79);

}  // namespace

HistoryListView::HistoryListView(App& app, HWND parent, int id) : app_(app) {
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER |
                                LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                            0, 0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    // A wide first width; move() sets the real one from the list's width.
    column.cx = 2000;
    ListView_InsertColumn(list_, 0, &column);
    applyFont(ListFontStyle::Normal);
    // Subclass id 1 carries this object as reference data; the destructor removes it with the same
    // id before destroying the control.
    SetWindowSubclass(list_, &HistoryListView::subclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

HistoryListView::~HistoryListView() {
    if (!list_) return;
    RemoveWindowSubclass(list_, &HistoryListView::subclassProc, 1);
    // The control may still draw with the font until it is gone.
    DestroyWindow(list_);
}

void HistoryListView::move(int x, int y, int width, int height) {
    MoveWindow(list_, x, y, width, height, TRUE);
    // The single column fills the list minus the vertical scroll bar and a small margin, never
    // under 100: a width of 500 with a 17-pixel scroll bar gives 479.
    ListView_SetColumnWidth(list_, 0, std::max(width - GetSystemMetrics(SM_CXVSCROLL) - 4, 100));
}

void HistoryListView::applyFont(ListFontStyle style, int dpi) {
    LOGFONTW lf = pointLogFont(app_.options().listFontName, app_.options().listFontSize, dpi);
    lf.lfWeight = style == ListFontStyle::Bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = style == ListFontStyle::Underline;
    UniqueFont font(CreateFontIndirectW(&lf));
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    // The old font is released only here, after the control has taken the new one, so the control
    // is never left holding a deleted font.
    font_ = std::move(font);
}

int HistoryListView::storeRow(int shown) const { return app_.listSearch().storeRow(shown); }

int HistoryListView::shownRow(int row) const { return app_.listSearch().shownRow(row); }

void HistoryListView::rowsChanged() {
    app_.listSearch().storeChanged();
    // The count is set without invalidating every item or scrolling, so the list keeps its scroll
    // position. The repaint that follows draws the new contents without erasing the background.
    ListView_SetItemCountEx(list_, app_.listSearch().shownCount(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    InvalidateRect(list_, nullptr, FALSE);
}

void HistoryListView::select(int storeRowToSelect) {
    const int row = shownRow(storeRowToSelect);
    // While this is set, the LVN_ITEMCHANGED notifications caused by the calls below are not taken
    // as the user's choice.
    settingSelection_ = true;
    // Clearing "all items" (-1) visits every row of a virtual list under Wine: clear only the
    // rows that hold the selection and the focus (the list is single-select).
    for (const UINT which : {LVNI_SELECTED, LVNI_FOCUSED})
        if (const int current = ListView_GetNextItem(list_, -1, which); current >= 0)
            ListView_SetItemState(list_, current, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0) {
        ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, row, FALSE);
    }
    settingSelection_ = false;
}

int HistoryListView::rowAt(POINT screen) const {
    LVHITTESTINFO hit{};
    hit.pt = screen;
    // LVM_HITTEST answers the item index, or -1 where there is no item.
    if (!ScreenToClient(list_, &hit.pt)) return -1;
    return static_cast<int>(SendMessageW(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

int HistoryListView::rowHeight() const {
    RECT row{};
    // The bounds of row 0 give the height every row shares; only an empty list falls back to the
    // font's text height plus two.
    if (ListView_GetItemCount(list_) > 0 && ListView_GetItemRect(list_, 0, &row, LVIR_BOUNDS)) return row.bottom - row.top;
    // An empty list: the height a row of its font would have.
    TEXTMETRICW metrics{};
    WindowDC dc(list_);
    SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight + 2;
}

void HistoryListView::menuOpening() {
    const auto change = app_.activation().listMenuOpening();
    applyFrame(change.erase, change.draw);
}

LRESULT HistoryListView::onNotify(NMHDR* header, bool& handled) {
    // Only notifications from this list are answered; any other is left to the caller with handled
    // false.
    handled = header->hwndFrom == list_;
    if (!handled) return 0;
    switch (header->code) {
    case LVN_GETDISPINFOW:
        displayInfo(reinterpret_cast<NMLVDISPINFOW*>(header));
        return 0;
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        // Only a row that newly becomes selected by the user, rather than by select(), is
        // reported.
        if (!settingSelection_ && (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
            !(change->uOldState & LVIS_SELECTED))
            userSelected(change->iItem);
        return 0;
    }
    case NM_CLICK:
    case NM_DBLCLK:
        clicked(reinterpret_cast<NMITEMACTIVATE*>(header), header->code == NM_DBLCLK);
        return 0;
    case NM_CUSTOMDRAW:
        return customDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    case LVN_BEGINDRAG:
        beginDrag(reinterpret_cast<NMLISTVIEW*>(header)->iItem);
        return 0;
    default:
        return 0;
    }
}

void HistoryListView::displayInfo(NMLVDISPINFOW* info) {
    LVITEMW& item = info->item;
    const HistoryStore& store = app_.store();
    const int row = storeRow(item.iItem);
    // A control row that maps to no store row gets neither text nor state.
    if (row < 0) return;
    if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0) {
        // Only the rows that are drawn are read (and a loaded list's lines decoded).
        const std::u16string_view caption = store.caption(row);
        // The caption is cut to the buffer minus one place for the terminator: a 300-character
        // caption in a 260-character buffer copies 259.
        const std::size_t n = std::min<std::size_t>(caption.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(caption.begin(), n, item.pszText);
        item.pszText[n] = L'\0';
    }
    if (item.mask & LVIF_STATE) {
        item.stateMask |= LVIS_STATEIMAGEMASK;
        // An owner-data list keeps no check state itself, so the state image comes from the
        // store's flag: 2 draws a ticked box and 1 an empty one.
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(store.at(row).checked ? 2 : 1);
    }
}

LRESULT HistoryListView::customDraw(NMLVCUSTOMDRAW* draw) {
    // Item-level notifications are asked for once per paint; every other stage is left to the
    // control.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const SkinColours& skin = app_.skins().colours();
    draw->clrText = app_.store().fixedViewShown() ? Maroon : colourOf(app_.skins().listTextColour());
    draw->clrTextBk = colourOf(skin.list);
    const int shown = static_cast<int>(draw->nmcd.dwItemSpec);
    const int row = storeRow(shown);
    const bool bookmark = row >= 0 && app_.bookmarks().painted(row);
    // A bookmark keeps its colours also when the row is selected; a selected row shows the skin's
    // selection (the list draws it in the system's colours otherwise).
    const bool selected = ListView_GetItemState(list_, shown, LVIS_SELECTED) != 0;
    if (!bookmark && !selected) return CDRF_NEWFONT;
    // Clearing the selected and focus flags stops the control from painting its own highlight over
    // the colours set below.
    draw->nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
    draw->clrTextBk = colourOf(bookmark ? skin.bookmark : skin.selection);
    draw->clrText = colourOf(bookmark ? skin.bookmarkText : skin.selectionText);
    return CDRF_NEWFONT;
}

void HistoryListView::userSelected(int shown) {
    const int row = storeRow(shown);
    if (row < 0) return;
    // Marks that this selection already activated the row, so clicked() doesn't activate it once
    // more.
    clickActivated_ = true;
    app_.listRowSelected(row);
}

void HistoryListView::toggleCheck(int row) {
    if (row < 0 || row >= app_.store().count()) return;
    app_.store().setChecked(row, !app_.store().at(row).checked);
    // shiftRange_ is true only while Shift alone is held down (see WM_KEYDOWN), and it is cleared
    // after this one use.
    app_.checkBoxClicked(row, shiftRange_);
    shiftRange_ = false;
    const int shown = shownRow(row);
    // Only the toggled row is redrawn, and only when the search lets it be shown.
    if (shown >= 0) ListView_RedrawItems(list_, shown, shown);
}

void HistoryListView::clicked(NMITEMACTIVATE* act, bool doubleClick) {
    LVHITTESTINFO hit{};
    hit.pt = act->ptAction;
    const int shown = ListView_SubItemHitTest(list_, &hit);
    const int row = storeRow(shown);
    // A click on the check box only toggles it; even a double-click there doesn't activate the
    // row.
    if (row >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) {
        toggleCheck(row);
        return;
    }
    // A click on the row that is already selected changes no state, yet activates it again.
    if (!doubleClick && row >= 0 && !clickActivated_ && row == app_.store().selected()) userSelected(shown);
    // Reset so that the next click starts fresh; WM_LBUTTONDOWN clears it too.
    clickActivated_ = false;
    if (doubleClick && row >= 0) app_.listDoubleClicked();
}

void HistoryListView::beginDrag(int shown) {
    // The drag moves the current entry: the row under the pointer becomes current first.
    const int row = storeRow(shown);
    if (row < 0) return;
    if (app_.store().selected() != row) {
        app_.store().select(row);
        select(row);
    }
    dragging_ = true;
    // The capture keeps mouse messages, above all the button's release, coming to the list even
    // outside it; message() handles them while dragging_ is set.
    SetCapture(list_);
}

void HistoryListView::endDrag(POINT at) {
    dragging_ = false;
    ReleaseCapture();
    RECT client;
    GetClientRect(list_, &client);
    LVHITTESTINFO hit{};
    hit.pt = at;
    // A release outside the client area or off an item drops on -1; on an item, the store row
    // under the pointer is passed.
    const int shown = PtInRect(&client, at) ? ListView_HitTest(list_, &hit) : -1;
    app_.dropOnRow(shown >= 0 && (hit.flags & LVHT_ONITEM) ? storeRow(shown) : -1);
}

void HistoryListView::paintFrame(int row, COLORREF colour) {
    // `row` is a row of the control: the frame follows the pointer over what is shown.
    if (row < 0 || row >= app_.listSearch().shownCount()) return;
    // The row without its check box.
    RECT rc{};
    // The label rectangle starts after the check box; its right edge is then stretched to the
    // row's full bounds.
    if (!ListView_GetItemRect(list_, row, &rc, LVIR_LABEL)) return;
    RECT bounds{};
    ListView_GetItemRect(list_, row, &bounds, LVIR_BOUNDS);
    rc.right = bounds.right;
    // The frame is drawn straight onto the window's DC outside WM_PAINT, so any repaint of the row
    // removes it.
    WindowDC dc(list_);
    UniqueBrush brush(CreateSolidBrush(colour));
    FrameRect(dc.get(), &rc, brush.get());
}

void HistoryListView::applyFrame(int erase, int draw) {
    // The old hover row is framed in white to cover its purple frame, then the new row in purple;
    // -1 for either is skipped by paintFrame.
    paintFrame(erase, RGB(255, 255, 255));
    paintFrame(draw, FramePurple);
}

LRESULT CALLBACK HistoryListView::subclassProc(HWND, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                               DWORD_PTR self) {
    return reinterpret_cast<HistoryListView*>(self)->message(message, wparam, lparam);
}

LRESULT HistoryListView::message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (dragging_) {
        switch (message) {
        case WM_MOUSEMOVE:
            // During a drag the pointer shows an up-down arrow, and the move reaches neither the
            // control nor the hover frame.
            SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
            return 0;
        case WM_LBUTTONUP:
            endDrag({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            return 0;
        // Losing the capture ends the drag without a drop; the message still goes on to the
        // control.
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            dragging_ = false;
            break;
        default:
            break;
        }
    }
    switch (message) {
    case WM_KEYDOWN:
        // GetKeyState is negative while a key is down. Shift pressed with neither Ctrl nor Alt
        // arms a range check for the next Space or check-box click, and any key release disarms
        // it.
        if (wparam == VK_SHIFT && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) shiftRange_ = true;
        if (wparam == VK_ESCAPE) {
            app_.escapeOnList();
            return 0;
        }
        if (wparam == VK_RETURN) {
            app_.listDoubleClicked();
            return 0;
        }
        if (wparam == VK_SPACE) {
            if (const int row = app_.store().selected(); row >= 0) toggleCheck(row);
            return 0;
        }
        // F7: the quick lookup of the selected entry.
        if (wparam == VK_F7) {
            app_.lookUpSelectedEntry();
            return 0;
        }
        // "重复上一次加密（F4）" and "重复上一次解密（F5）".
        if ((wparam == VK_F4 || wparam == VK_F5) && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
            app_.commands().run(wparam == VK_F4 ? CommandId::congfujiami : CommandId::congfujiemi);
            return 0;
        }
        // F8 reads the selected entry aloud, or stops it; Ctrl+F8 reads it as English.
        if (wparam == VK_F8 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0) {
            app_.commands().run(GetKeyState(VK_CONTROL) < 0 ? CommandId::lbk_yingwenlangdu : CommandId::lbk_langdu);
            return 0;
        }
        break;
    case WM_KEYUP:
        shiftRange_ = false;
        break;
    case WM_LBUTTONDOWN:
        clickActivated_ = false;
        break;
    case WM_MOUSEMOVE: {
        LVHITTESTINFO hit{};
        hit.pt = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        const int row = ListView_HitTest(list_, &hit);
        // Only a pointer over an item counts as a row; the activation state answers which frame to
        // remove and which to draw.
        const auto change = app_.activation().mouseMove(row >= 0 && (hit.flags & LVHT_ONITEM) ? row : -1);
        applyFrame(change.erase, change.draw);
        app_.mouseOverList();
        break;
    }
    case WM_GETDLGCODE:
        // Asking for every key keeps keys such as Escape and Return from being taken as dialog
        // keys before they reach the WM_KEYDOWN handling above.
        return DLGC_WANTALLKEYS | DefSubclassProc(list_, message, wparam, lparam);
    default:
        break;
    }
    return DefSubclassProc(list_, message, wparam, lparam);
}

}  // namespace tessarin::win
