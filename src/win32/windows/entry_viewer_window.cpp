/*
 * Runs a top-most viewer window for one entry: a row of command buttons with tool tips, a progress
 * bar, a multi-line edit box, and a hidden virtual list that shows the entry's bytes in
 * hexadecimal. made() builds the window on the first call that needs it, and closing hides the
 * window rather than destroying it. Input goes out to the EntryViewer or the command table through
 * run() and runCommand(), and the viewer drives the window back through setText(), replaceRange(),
 * showHexView() and the progress methods. Menus come from a MenuBuilder, which also answers
 * WM_INITMENUPOPUP and WM_MENUCOMMAND.
 */
#include "win32/windows/entry_viewer_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "app/commands.h"
#include "app/menus.h"
#include "win32/windows/menu_builder.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"
#include "win32/support/centre_on_owner.h"

namespace tessarin::win {

namespace {

constexpr int ToolHeight = 32;
constexpr int FirstButtonId = 301;
// Subclass id paired with boxProc; the same id is needed to remove it.
constexpr UINT_PTR BoxSubclass = 1;
// lParam: a pop-up menu to destroy once its command has been handled.
constexpr UINT WM_DESTROY_POPUP = WM_APP + 1;

}  // namespace

EntryViewerWindow::EntryViewerWindow(Features features, Dialogs& dialogs, const Codepage& codepage, HWND owner)
    : features_(std::move(features)), dialogs_(dialogs), codepage_(codepage), owner_(owner) {}

void EntryViewerWindow::made() {
    if (!hwnd_) create();
}

void EntryViewerWindow::create() {
    // Made first because createControls builds the menu bar from it.
    menus_ = std::make_unique<MenuBuilder>(*features_.commands);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass(ClassName, &windowProcFor<EntryViewerWindow>, buttonFaceBackground(),
                        LoadIconW(instance, MAKEINTRESOURCEW(1)));
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST, ClassName, wide(std::u16string(kViewerTitle)),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 720, 520, owner_, nullptr,
                            instance, this);
    // A failed creation is raised as an exception, so later calls never work on a null window.
    if (!hwnd_) throw std::runtime_error("Cannot create the single-entry viewer");
    createControls();
    // Messages sent during CreateWindowExW, such as the first WM_SIZE, reach handle() before box_
    // exists and go to DefWindowProcW, so the controls are placed here once.
    layout();
}

EntryViewerWindow::~EntryViewerWindow() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void EntryViewerWindow::createControls() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    uiFont_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (std::size_t i = 0; i < std::size(buttons_); ++i) {
        const Command& command = features_.commands->at(buttons_[i].id);
        // Commands with a check state get a push-like check box, which stays down while the
        // command is on; the others get a plain push button.
        const DWORD style = command.checked ? BS_AUTOCHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON;
        HWND b = createChild(hwnd_, L"BUTTON", wide(command.toolCaption()), style, FirstButtonId + static_cast<int>(i),
                             uiFont_.get());
        buttons_[i].hwnd = b;
        // Buttons whose command has no hint get no tool tip.
        if (command.hint.empty()) continue;
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = hwnd_;
        info.uId = reinterpret_cast<UINT_PTR>(b);
        info.lpszText = const_cast<wchar_t*>(wide(command.hint));
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    box_ = createChild(hwnd_, L"EDIT", L"",
                       WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_TABSTOP, BoxId,
                       nullptr, WS_EX_CLIENTEDGE);
    SendMessageW(box_, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    progress_ = createChild(hwnd_, PROGRESS_CLASSW, L"", PBS_SMOOTH, 0, nullptr);
    SendMessageW(progress_, PBM_SETRANGE32, 0, 100);
    ShowWindow(progress_, SW_HIDE);
    // The subclass receives this as its data, so boxProc reaches the window object without a
    // lookup.
    SetWindowSubclass(box_, &EntryViewerWindow::boxProc, BoxSubclass, reinterpret_cast<DWORD_PTR>(this));

    // The hexadecimal view: a read-only virtual list over the viewer's rows.
    hex_ = createChild(hwnd_, WC_LISTVIEWW, L"", LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_TABSTOP, HexId,
                       nullptr, WS_EX_CLIENTEDGE);
    ShowWindow(hex_, SW_HIDE);  // over the box when asked
    ListView_SetExtendedListViewStyle(hex_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LOGFONTW courier{};
    {
        WindowDC screen(nullptr);
        // A negative height asks for a character height in pixels: 10 points at 96 dots per inch
        // gives MulDiv(10, 96, 72) = 13, so -13.
        courier.lfHeight = -MulDiv(10, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    }
    courier.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(courier.lfFaceName, L"Courier New", LF_FACESIZE);
    hexFont_.reset(CreateFontIndirectW(&courier));
    SendMessageW(hex_, WM_SETFONT, reinterpret_cast<WPARAM>(hexFont_.get()), FALSE);
    const std::pair<const wchar_t*, int> columns[] = {{L"地址", 90}, {L"十六进制", 420}, {L"文本", 170}};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[i].first);
        column.cx = columns[i].second;
        ListView_InsertColumn(hex_, i, &column);
    }

    SetMenu(hwnd_, menus_->menuBar(viewerWindowMenus().bar));
}

void EntryViewerWindow::applyFont() {
    // The main window's edit-box font, as it is set now.
    const Options& o = *features_.options;
    LOGFONTW lf{};
    {
        WindowDC screen(nullptr);
        // This is the same conversion with the settings' point size; for example, 12 points at 96
        // dots per inch gives -16.
        lf.lfHeight = -MulDiv(o.editFontSize, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    }
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpynW(lf.lfFaceName, wide(o.editFontName), LF_FACESIZE);
    UniqueFont font(CreateFontIndirectW(&lf));
    SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    // The font moves into boxFont_ only after the box uses it, so the previous font is freed once
    // the box no longer refers to it.
    boxFont_ = std::move(font);
}

void EntryViewerWindow::layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    int x = 4;
    for (const ToolButton& b : buttons_) {
        // Two 76-pixel buttons leave x at 4 + 80 + 80 = 164 before the progress bar.
        const int width = b.id == CommandId::ck_shiliujinzhishitu || b.id == CommandId::ck_yingwenlangdu ? 100 : 76;
        MoveWindow(b.hwnd, x, 3, width, 26, TRUE);
        x += width + 4;
    }
    // The bar starts 8 pixels after the last button. Its width is the space left less 16, capped
    // at 200 and never under 20; with a client width of 400 and x at 164, 400 - 164 - 16 = 220, so
    // it gets 200.
    MoveWindow(progress_, x + 8, 9, std::max<int>(std::min<int>(rc.right - x - 16, 200), 20), 14, TRUE);
    const int height = std::max<int>(rc.bottom - ToolHeight, 10);
    MoveWindow(box_, 0, ToolHeight, rc.right, height, TRUE);
    // The box and the hex list share the rectangle below the tool row; showHexView keeps only one
    // of them shown.
    MoveWindow(hex_, 0, ToolHeight, rc.right, height, TRUE);
}

void EntryViewerWindow::show() {
    made();
    // Centred on the main window.
    if (!IsWindowVisible(hwnd_)) centreOnOwner(hwnd_, owner_, HWND_TOPMOST, SWP_NOACTIVATE);
    // The font is read again on each show, so a changed setting takes effect.
    applyFont();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(IsWindowVisible(hex_) ? hex_ : box_);
}

void EntryViewerWindow::showProgress(bool shown) {
    if (!progress_) return;
    // Reset to 0 when shown, so the position from an earlier run is not shown.
    if (shown) SendMessageW(progress_, PBM_SETPOS, 0, 0);
    ShowWindow(progress_, shown ? SW_SHOWNA : SW_HIDE);
    // Paints at once instead of waiting for the next WM_PAINT.
    UpdateWindow(hwnd_);
}

void EntryViewerWindow::setProgress(int percent) {
    if (!progress_) return;
    // Values outside 0 to 100 are clamped; for example, 130 shows as 100.
    SendMessageW(progress_, PBM_SETPOS, static_cast<WPARAM>(std::clamp(percent, 0, 100)), 0);
    UpdateWindow(progress_);
}

void EntryViewerWindow::setText(const std::u16string& text) {
    made();
    SetWindowTextW(box_, wide(text));
    // The caret moves to the start and the box scrolls there, so new text is shown from its top.
    SendMessageW(box_, EM_SETSEL, 0, 0);
    SendMessageW(box_, EM_SCROLLCARET, 0, 0);
    if (IsWindowVisible(hwnd_) && !IsWindowVisible(hex_)) SetFocus(box_);
}

std::u16string EntryViewerWindow::text() {
    made();
    const int n = GetWindowTextLengthW(box_);
    // One extra unit holds the terminator that GetWindowTextW writes. The string is then cut to
    // the count it reports, or to empty when it reports a negative value.
    std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
    const int got = GetWindowTextW(box_, wide(text.data()), n + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

TextRange EntryViewerWindow::selection() {
    made();
    DWORD start = 0, end = 0;
    SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

void EntryViewerWindow::replaceRange(TextRange range, const std::u16string& text) {
    made();
    SendMessageW(box_, EM_SETSEL, range.start, range.end);
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide(text)));
    // The inserted text ends up selected: replacing {5, 8} with four characters selects 5 to 9.
    // TRUE in EM_REPLACESEL lets the change be undone.
    SendMessageW(box_, EM_SETSEL, range.start, range.start + text.size());
}

void EntryViewerWindow::showHexView(bool shown) {
    made();
    Button_SetCheck(buttons_[1].hwnd, shown ? BST_CHECKED : BST_UNCHECKED);
    if (shown) {
        // The list asks for the rows it draws; nothing is made for the rows it does not.
        ListView_SetItemCountEx(hex_, features_.viewer->hexRows().rowCount(), 0);
        // Item -1 clears the selected state on every row.
        ListView_SetItemState(hex_, -1, 0, LVIS_SELECTED);
        ListView_EnsureVisible(hex_, 0, FALSE);
        ShowWindow(box_, SW_HIDE);
        ShowWindow(hex_, SW_SHOW);
        InvalidateRect(hex_, nullptr, TRUE);
        if (IsWindowVisible(hwnd_)) SetFocus(hex_);
    } else {
        ShowWindow(hex_, SW_HIDE);
        // A count of 0 drops the rows while the list is hidden; showing it again sets the count
        // afresh.
        ListView_SetItemCountEx(hex_, 0, 0);
        ShowWindow(box_, SW_SHOW);
        if (IsWindowVisible(hwnd_)) SetFocus(box_);
    }
}

ByteRange EntryViewerWindow::hexSelection() {
    made();
    const int first = ListView_GetNextItem(hex_, -1, LVNI_SELECTED);
    if (first < 0) return {};
    int last = first;
    // Walks to the last selected row. The range runs from the first to the last selected row, so
    // with rows 2, 3 and 7 selected it covers rows 2 through 7.
    for (int i = first; (i = ListView_GetNextItem(hex_, i, LVNI_SELECTED)) >= 0;) last = i;
    return features_.viewer->hexRows().rowsRange(first, last);
}

void EntryViewerWindow::run(const std::function<void(EntryViewer&)>& action) {
    guardedMessage(dialogs_, [&] {
        action(*features_.viewer);
        return 0;
    });
}

void EntryViewerWindow::runCommand(CommandId id) {
    guardedMessage(dialogs_, [&] {
        features_.commands->run(id);
        return 0;
    });
}

LRESULT EntryViewerWindow::hexNotify(NMHDR* header) {
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        if (!(info->item.mask & LVIF_TEXT)) return 0;
        const HexRows& rows = features_.viewer->hexRows();
        const int row = info->item.iItem;
        if (row < 0 || row >= rows.rowCount()) return 0;
        const std::u16string text = info->item.iSubItem == 0   ? rows.offsetText(row)
                                    : info->item.iSubItem == 1 ? rows.hexText(row)
                                                               : rows.charText(row, codepage_);
        // cell_ is a member because the list reads pszText after this handler returns; a local
        // buffer would be gone by then.
        cell_.assign(text.begin(), text.end());
        info->item.pszText = cell_.data();
        return 0;
    }
    case NM_RCLICK: {
        POINT at;
        GetCursorPos(&at);
        HMENU menu = menus_->popup(viewerWindowMenus().popup);
        TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr);
        // Its command arrives after this returns.
        PostMessageW(hwnd_, WM_DESTROY_POPUP, 0, reinterpret_cast<LPARAM>(menu));
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT CALLBACK EntryViewerWindow::boxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                            DWORD_PTR data) {
    auto* self = reinterpret_cast<EntryViewerWindow*>(data);
    switch (message) {
    case WM_KEYDOWN:
        if (wparam == VK_F8) {
            // The Control state is read now and captured by value, because it belongs to this key
            // press.
            const bool ctrl = GetKeyState(VK_CONTROL) < 0;
            self->run([ctrl](EntryViewer& v) { v.readSelectionKey(ctrl); });
            return 0;
        }
        if (wparam == VK_F7) {
            self->run([](EntryViewer& v) { v.lookUpSelection(); });
            return 0;
        }
        if (wparam == VK_F11) {
            self->run([](EntryViewer& v) { v.pauseOrResumeKey(); });
            return 0;
        }
        if (wparam == 'A' && GetKeyState(VK_CONTROL) < 0) {
            SendMessageW(hwnd, EM_SETSEL, 0, -1);
            return 0;
        }
        break;
    case WM_LBUTTONUP: {
        // The edit box handles the release first, so its selection is final when mouseReleased
        // runs.
        const LRESULT r = DefSubclassProc(hwnd, message, wparam, lparam);
        self->run([](EntryViewer& v) { v.mouseReleased(); });
        return r;
    }
    case WM_NCDESTROY:
        // A subclass must be removed before its window is gone, and WM_NCDESTROY is the last
        // message the window receives.
        RemoveWindowSubclass(hwnd, &EntryViewerWindow::boxProc, BoxSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

LRESULT EntryViewerWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // Until its box is there, the window is still being made.
    if (!box_) return DefWindowProcW(hwnd_, message, wparam, lparam);
    switch (message) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_SETFOCUS:
        SetFocus(IsWindowVisible(hex_) ? hex_ : box_);
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (id == BoxId) {
            if (HIWORD(wparam) == EN_CHANGE) run([](EntryViewer& v) { v.textChanged(); });
            return 0;
        }
        // For example, id 302 is button 1.
        const int button = id - FirstButtonId;
        if (button >= 0 && button < static_cast<int>(std::size(buttons_))) {
            runCommand(buttons_[button].id);
            // The check button shows the view, whatever the click did to it.
            Button_SetCheck(buttons_[1].hwnd, features_.viewer->hexViewShown() ? BST_CHECKED : BST_UNCHECKED);
            return 0;
        }
        break;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        if (header->hwndFrom == hex_) return hexNotify(header);
        break;
    }
    case WM_INITMENUPOPUP:
        menus_->refresh(reinterpret_cast<HMENU>(wparam));
        return 0;
    case WM_MENUCOMMAND:
        // WM_MENUCOMMAND carries the item's position in wparam and the menu in lparam.
        menus_->command(reinterpret_cast<HMENU>(lparam), static_cast<int>(wparam));
        return 0;
    case WM_DESTROY_POPUP:
        menus_->destroyPopup(reinterpret_cast<HMENU>(lparam));
        return 0;
    case WM_CLOSE:
        ShowWindow(hwnd_, SW_HIDE);  // kept for the program's life: its box is the reading box
        run([](EntryViewer& v) { v.closed(); });
        return 0;
    case WM_DESTROY:
        // Cleared so that the destructor does not destroy the window again and made() would build
        // a new one.
        box_ = nullptr;
        hwnd_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
