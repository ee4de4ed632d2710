/*
 * Implements TranslatorView on a top-level window made on first use: make() builds it from any
 * getter or setter, so the logic can read or write before it is ever shown. Commands from the
 * menus and the tool bar go through ActionItems to Translator::run. Language changes, F7 and F8 in
 * a box, mouse releases in a box and the close box each reach their own Translator method. The two
 * edit boxes are subclassed with this object as their data, which lets the static boxProc find the
 * window. setBusy() and WM_SETCURSOR share busy_ to show the wait cursor.
 */
#include "win32/windows/translator_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "language/translator.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

// Initial outer size and the combo list sizes, in pixels. ListHeight is the height of the open
// drop-down, while ListRowHeight is the room kept for the closed list above the boxes.
constexpr int Width = 760, Height = 480;
constexpr int ListHeight = 200, ListRowHeight = 28;
// Posted when the mouse button is released over a box, so that the box has moved its selection.
constexpr UINT WM_BOX_RELEASED = WM_APP + 0x41;

}  // namespace

// Action a is reached through command id ActionBase + a, and the second callback tells ActionItems
// which items to draw checked.
TranslatorWindow::TranslatorWindow(Later<Translator> logic, Dialogs& dialogs)
    : logic_(std::move(logic)),
      dialogs_(dialogs),
      actions_(
          ActionBase, TranslatorActionCount, [this](int a) { logic_->run(static_cast<TranslatorAction>(a)); },
          [this](int a) { return logic_->checked(static_cast<TranslatorAction>(a)); }) {}

// The window's user data is cleared first, so messages sent during DestroyWindow no longer find
// this object.
TranslatorWindow::~TranslatorWindow() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

// Lets const getters build the window on demand, and does so only once because create() sets
// hwnd_.
void TranslatorWindow::make() const {
    if (!hwnd_) const_cast<TranslatorWindow*>(this)->create();
}

void TranslatorWindow::create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass(ClassName, &windowProcFor<TranslatorWindow>, buttonFaceBackground(),
                        LoadIconW(instance, MAKEINTRESOURCEW(1)));
    // hwnd_ is not assigned from the result. The check below relies on it being set during
    // creation from the this pointer passed as creation data.
    CreateWindowExW(WS_EX_TOPMOST | WS_EX_CONTROLPARENT, ClassName, L"微软翻译", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                    CW_USEDEFAULT, CW_USEDEFAULT, Width, Height, nullptr, nullptr, instance, this);
    if (!hwnd_) throw std::runtime_error("cannot create the translator window");
    // The fonts are made before the controls because createControls() hands them to each child.
    uiFont_ = messageFont();
    boxFont_ = pointFont(u"宋体", 11);
    createControls();
    createMenus();
    layout();
}

void TranslatorWindow::createControls() {
    const HFONT font = uiFont_.get();
    toolBar_ = createChild(hwnd_, TOOLBARCLASSNAMEW, L"", TBSTYLE_FLAT | TBSTYLE_LIST | CCS_TOP | CCS_NODIVIDER | TBSTYLE_TOOLTIPS,
                     ToolBarId, font);
    // "英" and "中" stay down while their mode is on.
    actions_.addToolButtons<TranslatorAction>(toolBar_, translatorWindowItems().toolBar, [](TranslatorAction a) {
        // Only these two actions become buttons that stay pressed; setModeButtons() sets their
        // state.
        return a == TranslatorAction::EnglishToChinese || a == TranslatorAction::ChineseToEnglish;
    });

    sourceList_ = createChild(hwnd_, WC_COMBOBOXW, L"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, SourceListId, font);
    targetList_ = createChild(hwnd_, WC_COMBOBOXW, L"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, TargetListId, font);
    // The target list gets a copy of the source list's items.
    for (const std::u16string_view item : kLanguageItems) {
        const std::u16string text(item);
        // Both lists take the same items in the order of kLanguageItems, so an index means the
        // same language in either list.
        SendMessageW(sourceList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(text)));
        SendMessageW(targetList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(text)));
    }
    const DWORD boxStyle = WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
    // Falls back to the interface font when the 11-point font could not be made.
    source_ = createChild(hwnd_, L"EDIT", L"", boxStyle, SourceId, boxFont_ ? boxFont_.get() : font, WS_EX_CLIENTEDGE);
    target_ = createChild(hwnd_, L"EDIT", L"", boxStyle, TargetId, boxFont_ ? boxFont_.get() : font, WS_EX_CLIENTEDGE);
    for (HWND b : {source_, target_}) {
        // A limit of 0 lifts the edit's default text limit.
        SendMessageW(b, EM_SETLIMITTEXT, 0, 0);
        // The subclass carries this as its reference data, which boxProc turns back into the
        // window object.
        SetWindowSubclass(b, &TranslatorWindow::boxProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    // The status bar is made last among the controls, and handle() treats its presence as the sign
    // that all of them exist.
    status_ = createChild(hwnd_, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, StatusId, font);
}

void TranslatorWindow::createMenus() {
    SetMenu(hwnd_, actions_.menuBar(translatorWindowItems().bar));  // the window destroys its menu bar
    statusMenu_ = actions_.popup(translatorWindowItems().popup);
}

// Stacks the tool bar, the language lists, the two boxes and the status bar, and splits the width
// into two halves with 4-pixel margins.
void TranslatorWindow::layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    SendMessageW(toolBar_, TB_AUTOSIZE, 0, 0);
    SendMessageW(status_, WM_SIZE, 0, 0);
    RECT bar{}, stat{};
    GetWindowRect(toolBar_, &bar);
    GetWindowRect(status_, &stat);
    const int width = static_cast<int>(rc.right);
    const int top = static_cast<int>(bar.bottom - bar.top) + 4;
    const int bottom = static_cast<int>(rc.bottom - (stat.bottom - stat.top)) - 4;
    // For example, a client width of 744 gives half = 366: the target column starts at 374 and is
    // 744 - 12 - 366 = 366 wide, while the lists are capped at 200. Very narrow windows keep each
    // box at least 60 wide.
    const int half = std::max(60, (width - 12) / 2);
    const int boxTop = top + ListRowHeight + 4;
    MoveWindow(sourceList_, 4, top, std::min(half, 200), ListHeight, TRUE);
    MoveWindow(targetList_, 8 + half, top, std::min(half, 200), ListHeight, TRUE);
    MoveWindow(source_, 4, boxTop, half, std::max(20, bottom - boxTop), TRUE);
    MoveWindow(target_, 8 + half, boxTop, std::max(20, width - 12 - half), std::max(20, bottom - boxTop), TRUE);
}

HWND TranslatorWindow::box(TranslatorBox which) const {
    make();
    return which == TranslatorBox::Source ? source_ : target_;
}

// --- TranslatorView ---

void TranslatorWindow::show() {
    make();
    if (!placed_) {
        // The first showing opens centred on the screen.
        placed_ = true;
        RECT rc;
        GetWindowRect(hwnd_, &rc);
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        SetWindowPos(hwnd_, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0, SWP_NOSIZE);
    }
    // Restores a minimised window instead of only showing it.
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
}

void TranslatorWindow::hide() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

bool TranslatorWindow::minimised() const { return hwnd_ && IsIconic(hwnd_); }

std::u16string TranslatorWindow::text(TranslatorBox which) const { return windowText(box(which)); }

void TranslatorWindow::setText(TranslatorBox which, const std::u16string& text) {
    SetWindowTextW(box(which), wide(text));
}

// Copies the selected range out of the whole text.
std::u16string TranslatorWindow::selection(TranslatorBox which) const {
    const HWND b = box(which);
    DWORD start = 0, end = 0;
    SendMessageW(b, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (end <= start) return {};
    const std::u16string all = windowText(b);
    // A start beyond the text gives an empty result, and an end beyond it is clamped to the
    // length.
    if (start >= all.size()) return {};
    return all.substr(start, std::min<std::size_t>(end, all.size()) - start);
}

std::optional<TranslatorBox> TranslatorWindow::focusedBox() const {
    const HWND focused = GetFocus();
    // The null check stops a null focus from matching the boxes while they are still null before
    // the window is made.
    if (focused && focused == source_) return TranslatorBox::Source;
    if (focused && focused == target_) return TranslatorBox::Target;
    return std::nullopt;
}

void TranslatorWindow::focus(TranslatorBox which) { SetFocus(box(which)); }

int TranslatorWindow::languageIndex(TranslatorBox which) const {
    make();
    // Returns CB_ERR (-1) when nothing is selected.
    return static_cast<int>(SendMessageW(which == TranslatorBox::Source ? sourceList_ : targetList_, CB_GETCURSEL, 0, 0));
}

void TranslatorWindow::setLanguageIndexes(int source, int target) {
    make();
    SendMessageW(sourceList_, CB_SETCURSEL, static_cast<WPARAM>(source), 0);
    SendMessageW(targetList_, CB_SETCURSEL, static_cast<WPARAM>(target), 0);
}

void TranslatorWindow::setModeButtons(bool englishDown, bool chineseDown) {
    make();
    // Presses or releases the two mode buttons by their action ids.
    SendMessageW(toolBar_, TB_CHECKBUTTON, actions_.id(TranslatorAction::EnglishToChinese), MAKELPARAM(englishDown, 0));
    SendMessageW(toolBar_, TB_CHECKBUTTON, actions_.id(TranslatorAction::ChineseToEnglish), MAKELPARAM(chineseDown, 0));
}

std::u16string TranslatorWindow::statusText() const {
    make();
    return windowText(status_);
}

void TranslatorWindow::setStatusText(const std::u16string& text) {
    make();
    SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide(text)));
}

void TranslatorWindow::setBusy(bool busy) {
    busy_ = busy;
    // The cursor changes at once, not only at the next move of the mouse.
    POINT at;
    // Moving the pointer to where it already is makes Windows send WM_SETCURSOR at once, which
    // handle() answers with the wait cursor while busy_ is set.
    GetCursorPos(&at);
    SetCursorPos(at.x, at.y);
}

// --- events ---

LRESULT CALLBACK TranslatorWindow::boxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                           DWORD_PTR data) {
    // Turns the subclass reference data back into this window.
    auto* self = reinterpret_cast<TranslatorWindow*>(data);
    return guardedMessage(self->dialogs_, [&]() -> LRESULT {
        // F7 and F8 are swallowed here, so the edit never sees them. The flag passed is true for
        // F8.
        if (message == WM_KEYDOWN && (wparam == VK_F7 || wparam == VK_F8)) {
            self->logic_->keyInBox(hwnd == self->source_ ? TranslatorBox::Source : TranslatorBox::Target,
                                   wparam == VK_F8);
            return 0;
        }
        // The release is posted rather than handled here, so the edit first finishes moving its
        // selection in DefSubclassProc and the logic then reads the final selection.
        if (message == WM_LBUTTONUP) PostMessageW(self->hwnd_, WM_BOX_RELEASED, 0, 0);
        return DefSubclassProc(hwnd, message, wparam, lparam);
    });
}

LRESULT TranslatorWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // Until its controls are there, the window is still being made.
    if (!status_) return DefWindowProcW(hwnd_, message, wparam, lparam);
    switch (message) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_GETMINMAXINFO:
        // Sets the smallest size the user can drag the window to.
        reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {420, 300};
        return 0;
    case WM_SETCURSOR:
        // While busy, the wait cursor replaces the usual one for every part of the window.
        if (busy_) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        // Only a change of selection in either language list goes to languagesChosen(). Every
        // other command is passed to ActionItems by its id.
        if ((LOWORD(wparam) == SourceListId || LOWORD(wparam) == TargetListId) && HIWORD(wparam) == CBN_SELCHANGE) {
            logic_->languagesChosen();
            return 0;
        }
        actions_.command(LOWORD(wparam));
        return 0;
    case WM_INITMENUPOPUP:
        // Updates the check marks of a menu just before it opens.
        actions_.refreshChecks(reinterpret_cast<HMENU>(wparam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<NMHDR*>(lparam);
        // A right click on the status bar opens its pop-up menu at the pointer.
        if (header->hwndFrom == status_ && header->code == NM_RCLICK) {
            POINT at;
            GetCursorPos(&at);
            actions_.track(statusMenu_.get(), hwnd_, at);
            return 0;
        }
        break;
    }
    // Arrives after the edit has processed the button release; see boxProc.
    case WM_BOX_RELEASED:
        logic_->mouseReleasedInBox();
        return 0;
    // Closing goes to the logic, and DefWindowProcW is bypassed so the window is kept rather than
    // destroyed.
    case WM_CLOSE:
        logic_->closing();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
