/*
 * Implements the main frame behind the MainView, FormFillView and PopupMenus interfaces. create()
 * makes the hidden frame with its font, placement and status line. createParts() then builds the
 * menus, tray icon, controls, skin and menu hints, and until app_ and controls_ are both set
 * handle() passes every message to the default procedure. handle() offers each message to the
 * desktop-return watcher, the placement logic, the menu hints, the skin and the menus before its
 * own switch, then leftovers to the tray icon and the find dialog.
 */
#include "win32/windows/main_window.h"

#include "app/app.h"
#include "shell/window_sizing.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"
#include "win32/windows/desktop_return.h"
#include "win32/windows/edit_row.h"
#include "win32/windows/find_dialog.h"
#include "win32/windows/history_list_view.h"
#include "win32/windows/job_status_bar.h"
#include "win32/windows/main_controls.h"
#include "win32/windows/main_menus.h"
#include "win32/windows/menu_hints.h"
#include "win32/windows/progress_bar.h"
#include "win32/windows/search_box.h"
#include "win32/windows/skin_painter.h"
#include "win32/windows/tray_icon.h"
#include "win32/windows/window_placement.h"

namespace tessarin::win {

constexpr wchar_t WindowClass[] = L"TessarinMainWindow";

MainWindow::MainWindow(Config config, std::function<void()> closing)
    : config_(std::move(config)), closing_(std::move(closing)) {}

// Once handle() is live, WM_DESTROY clears hwnd_, so after close() the destructor destroys nothing
// a second time.
MainWindow::~MainWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

// Both return null until createParts() has made the controls.
HWND MainWindow::listView() const { return controls_ ? controls_->list().hwnd() : nullptr; }
HWND MainWindow::searchBox() const { return controls_ ? controls_->search().hwnd() : nullptr; }

bool MainWindow::create() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerWindowClass(WindowClass, &windowProcFor<MainWindow>, buttonFaceBackground(),
                             LoadIconW(instance, MAKEINTRESOURCEW(1))))
        return false;
    // The object goes in as the creation parameter; the 900 by 640 size holds until resizeWindow()
    // or a shape changes it.
    hwnd_ = CreateWindowExW(0, WindowClass, L"Tessarin17.0", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, 900, 640, nullptr, nullptr, instance, this);
    if (!hwnd_) return false;

    // GetDpiForWindow gives 0 on failure, and then the 96 default is kept.
    if (const UINT dpi = GetDpiForWindow(hwnd_)) dpi_ = static_cast<int>(dpi);
    // Made once at the starting scale; dialogFont() hands this same font to dialogs and secondary
    // windows.
    uiFont_ = messageFont(dpi_);
    placement_ = std::make_unique<WindowPlacement>(hwnd_);
    // The status line exists from create(), before createParts() sets app_ and controls_, so both
    // callbacks check them first.
    status_ = std::make_unique<JobStatusBar>(
        hwnd_, uiFont_.get(), JobStatusBar::Events{[this] { if (app_) app_->listJobs().cancel(); }, [this] { if (controls_) layout(); }});
    return true;
}

JobStatusView& MainWindow::jobStatus() { return *status_; }

void MainWindow::createParts(App& app, FindDialogHost& findDialog,
                             std::function<void(WPARAM, LPARAM)> clipboardChanged) {
    app_ = &app;
    clipboardChanged_ = std::move(clipboardChanged);
    dialogs_ = &app.ports().dialogs;
    findDialog_ = &findDialog;
    // The menus come before the tray icon, whose right-click callback opens the tray menu through
    // menus_.
    menus_ = std::make_unique<MainMenus>(app, hwnd_);
    tray_ = std::make_unique<TrayIcon>(
        hwnd_, WM_TRAY_NOTIFY,
        TrayIcon::Events{[&app] { app.windowBehaviour().trayIconClicked(); }, [this](POINT at) { menus_->showTrayMenu(at); }});
    desktopReturn_ = std::make_unique<DesktopReturn>(hwnd_);
    controls_ = std::make_unique<MainControls>(app, hwnd_, uiFont_.get(), dpi_);
    // Made after the controls because it takes the list's window and the tool row.
    skin_ = std::make_unique<SkinPainter>(app, hwnd_, controls_->list().hwnd(), controls_->tools());
    menuHints_ = std::make_unique<MenuHints>(app, hwnd_);
    SetMenu(hwnd_, menus_->menuBar());
    tray_->setTip(app.options().windowTitle);
    tray_->setIcon(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
    // setIcon() passes the small icon to tray_, so the tray must already exist here.
    setIcon(app.paths().iconFolder() / u"系统托盘主图标.ico");
    tray_->show(app.options().trayIconShown);
}

// Rows and layout are settled before the window first shows, so its first paint is complete.
void MainWindow::show() {
    rowsChanged();
    layout();
    ShowWindow(hwnd_, config_.showCommand);
    UpdateWindow(hwnd_);
}

void MainWindow::started() {
    // The notification that answers the join may arrive queued: take it now, so that the text on
    // the clipboard at start is captured before the first showing replaces the list.
    MSG pending;
    while (PeekMessageW(&pending, hwnd_, WM_DRAWCLIPBOARD, WM_DRAWCLIPBOARD, PM_REMOVE)) DispatchMessageW(&pending);
    menus_->addRestartItem();
}

void MainWindow::close() {
    // An error while closing must not keep the window alive: it is shown, and closing ends.
    guardedMessage(*dialogs_, [&] {
        app_->lifecycle().close();
        return 0;
    });
    // After the App has closed, the other windows are put away, the tray icon is removed and the
    // frame is destroyed, which reaches WM_DESTROY in handle().
    if (closing_) closing_();
    tray_->show(false);
    DestroyWindow(hwnd_);
}

// --- MainView ---

void MainWindow::rowsChanged() { if (controls_) controls_->list().rowsChanged(); }

void MainWindow::selectionChanged(int row) { if (controls_) controls_->list().select(row); }

void MainWindow::viewChanged() {
    if (!controls_) return;
    controls_->sync();
    controls_->list().redraw();
}

void MainWindow::focusList() { if (controls_) SetFocus(controls_->list().hwnd()); }

bool MainWindow::isMinimized() const { return IsIconic(hwnd_) != FALSE; }
void MainWindow::minimize() { ShowWindow(hwnd_, SW_MINIMIZE); }

void MainWindow::restore() { if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE); }

std::u16string MainWindow::caption() const { return windowText(hwnd_); }
void MainWindow::setCaption(const std::u16string& text) { SetWindowTextW(hwnd_, wide(text)); }
// These edit and progress calls need the controls from createParts() and do not check for them.
std::u16string MainWindow::editText() const { return controls_->edit().text(); }
void MainWindow::setEditText(const std::u16string& text) { controls_->edit().setText(text); }
std::u16string MainWindow::editSelection() const { return controls_->edit().selection(); }
void MainWindow::progressShow() { controls_->progress().show(); }
void MainWindow::progressStep() { controls_->progress().step(); }
void MainWindow::progressHide() { controls_->progress().hide(); }

void MainWindow::setBusyCursor(bool busy) {
    // The depth count lets busy periods nest: after two true calls and one false the depth is 1
    // and the wait cursor stays.
    busyDepth_ += busy ? 1 : -1;
    SetCursor(LoadCursorW(nullptr, busyDepth_ > 0 ? IDC_WAIT : IDC_ARROW));
}

void MainWindow::bringToFront() {
    // A hidden window is shown and a minimised one restored first, so the foreground call acts on
    // a visible frame.
    if (!IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOW);
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    SetForegroundWindow(hwnd_);
}

void MainWindow::setIcon(const std::filesystem::path& file) {
    icons_.load(hwnd_, file, [this](HICON small) { tray_->setIcon(small); });
}

void MainWindow::setTitle(const std::u16string& title) {
    SetWindowTextW(hwnd_, wide(title));
    tray_->setTip(title);
}

void MainWindow::showTrayIcon(bool shown) { tray_->show(shown); }

void MainWindow::skinChanged() {
    if (skin_) skin_->apply();
}

// Posted, so close() runs later from the message loop through WM_CLOSE, not inside the caller.
void MainWindow::requestClose() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

// --- FormFillView ---

void MainWindow::hideWindow() { ShowWindow(hwnd_, SW_HIDE); }

// Shown again without taking the keyboard from the field that was just filled.
void MainWindow::showWindow() { ShowWindow(hwnd_, SW_SHOWNA); }
int MainWindow::listRowAt(Point screen) const { return controls_->list().rowAt(POINT{screen.x, screen.y}); }
int MainWindow::listRowHeight() const { return controls_->list().rowHeight(); }

// --- PopupMenus ---

void MainWindow::showTrayMenu(Point at) { menus_->showTrayMenu(POINT{at.x, at.y}); }
void MainWindow::showQuickPopup(Point at) { menus_->showQuickPopup(POINT{at.x, at.y}); }

int MainWindow::choose(const std::vector<std::u16string>& captions, Point at) {
    return menus_->choose(captions, POINT{at.x, at.y});
}

// --- messages ---

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // The frame answers nothing of its own until its parts are there.
    if (!app_ || !controls_) return DefWindowProcW(hwnd_, message, wparam, lparam);
    // Keys and hooks are asked for again; the message still goes to its own handler (the tray).
    if (desktopReturn_ && desktopReturn_->returned(message, wparam)) app_->desktopReturned();
    // Placement messages are answered before the menus and the skin see them; result starts at 0
    // and is returned only when the message was answered.
    if (LRESULT result = 0; onDesktopMessage(message, wparam, lparam, result)) return result;
    // The menu hints hear every message; the skin answers those it draws.
    if (menuHints_) menuHints_->onMessage(message, wparam, lparam);
    if (LRESULT answer = 0; skin_ && skin_->onMessage(message, wparam, lparam, answer)) return answer;
    if (menus_->onMessage(message, wparam, lparam)) {
        // A menu command or WM_RUN_COMMAND may switch an option, so the controls are brought up to
        // date; every message the menus answer returns 0.
        if (MainMenus::ranCommand(message)) controls_->sync();
        return 0;
    }
    switch (message) {
    case WM_DRAWCLIPBOARD:
        // The parameters go along unchanged so the listener can pass the notification down the
        // viewer chain.
        clipboardChanged_(wparam, lparam);
        return 0;
    case WM_CHANGECBCHAIN:
        // The window leaving the chain and the one after it go to the clipboard monitor as window
        // ids.
        app_->monitor().onChainChanged(static_cast<WindowId>(wparam), static_cast<WindowId>(lparam));
        return 0;
    case WM_SIZE:
        layout();
        return 0;
    case WM_COMMAND:
        if (controls_->onCommand(wparam, lparam)) return 0;
        break;
    case WM_NOTIFY:
        // The controls' answer is returned as is, since some notifications use the result.
        return controls_->onNotify(reinterpret_cast<NMHDR*>(lparam));
    case WM_CONTEXTMENU:
        if (menus_->onContextMenu(controls_->list(), reinterpret_cast<HWND>(wparam), lparam)) return 0;
        break;
    case WM_HOTKEY:
        // For WM_HOTKEY the low word of lparam holds the modifier flags and the high word the
        // virtual key.
        app_->hotkeyPressed(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_CLOSE:
        // Closing is done here, so the default procedure never destroys the window on its own.
        close();
        return 0;
    case WM_QUERYENDSESSION:
        return app_->lifecycle().queryEndSession() ? TRUE : FALSE;
    case WM_DESTROY:
        // Cleared so the destructor does not destroy the window again; a test host sets
        // quitOnDestroy false to keep its message loop running.
        hwnd_ = nullptr;
        if (config_.quitOnDestroy) PostQuitMessage(0);
        return 0;
    default:
        // Messages no case takes go to the tray icon, then the find dialog, and otherwise reach
        // the default procedure.
        if (tray_->onMessage(message, lparam)) return 0;
        if (findDialog_->onMessage(message, lparam)) return 0;
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

// --- the frame's parts, its shapes and its place on the desktop ---

void MainWindow::layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    // The status line of a long command takes the bottom edge while it is there.
    const int statusHeight = status_->shown() ? scaledForDpi(JobStatusBar::Height, dpi_) : 0;
    // With a 600-pixel client and a status height that scales to 22, the bar sits at y = 578 and
    // the controls get 578 pixels; while it is hidden its height is 0 and the controls get all
    // 600.
    status_->move(0, rc.bottom - statusHeight, rc.right, statusHeight);
    controls_->layout(rc.right, rc.bottom - statusHeight, formFillShape_, formListHeight_);
    // Not reported while minimised, when the client area has collapsed.
    if (!IsIconic(hwnd_)) app_->windowLaidOut(measures());
}

void MainWindow::setListStyle(ListFontStyle style) { controls_->setListStyle(style); }
void MainWindow::fontsChanged() { controls_->fontsChanged(); }

std::pair<int, int> MainWindow::windowSize() const {
    // The normal size, also while minimised (the icon's size would be remembered otherwise), and
    // the normal window's while the form-fill panel is shown.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd_, &placement);
    const RECT& rc = placement.rcNormalPosition;
    const std::pair<int, int> current{static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top)};
    // The App may answer with a size it has saved instead of the current one.
    return app_ ? app_->savedWindowSize(current) : current;
}

void MainWindow::resizeWindow(int width, int height) {
    // Only the size changes: position, z-order and activation stay as they are.
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reports the outer width and height, the list's height, the client width, a 0 and the controls'
// row height, in the order WindowMeasures takes them.
WindowMeasures MainWindow::measures() const {
    RECT window{}, list{}, client{};
    GetWindowRect(hwnd_, &window);
    GetWindowRect(controls_->list().hwnd(), &list);
    GetClientRect(hwnd_, &client);
    return {static_cast<int>(window.right - window.left), static_cast<int>(window.bottom - window.top),
            static_cast<int>(list.bottom - list.top), static_cast<int>(client.right), 0, controls_->rowHeight()};
}

bool MainWindow::isMaximized() const { return IsZoomed(hwnd_) != FALSE; }
void MainWindow::restoreFromMaximized() { ShowWindow(hwnd_, SW_RESTORE); }

void MainWindow::applyShape(const WindowShape& shape, bool formFill) {
    // The shape is stored before SetWindowPos because the resize sends WM_SIZE, whose layout()
    // reads formFillShape_ and formListHeight_.
    formFillShape_ = formFill;
    formListHeight_ = shape.listHeight;
    // The panel has no maximise button; the normal window gets it back.
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, formFill ? style & ~WS_MAXIMIZEBOX : style | WS_MAXIMIZEBOX);
    SetWindowPos(hwnd_, nullptr, 0, 0, shape.width, shape.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Laid out again for the case where the size did not change and no WM_SIZE came.
    layout();
}

void MainWindow::showFormFillShape(const WindowShape& shape) { applyShape(shape, true); }
void MainWindow::showNormalShape(const WindowShape& shape) { applyShape(shape, false); }

void MainWindow::setStayOnTop(bool on) { placement_->setStayOnTop(on); }

void MainWindow::setEdgeAutoHide(bool on) { app_->windowBehaviour().mainEdge().setAutoDock(on); }
void MainWindow::slideIntoEdge() { app_->windowBehaviour().mainEdge().forceHide(); }

bool MainWindow::onDesktopMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // A monitor of another scale: the fonts first, so that the layout of the new size (WM_SIZE)
    // uses the new measures; laid out again when the size stayed.
    if (message == WM_DPICHANGED) controls_->rescale(HIWORD(wparam));
    // Messages the placement object does not answer go on through the rest of handle(); by then
    // WM_DPICHANGED has already rescaled the controls.
    if (!placement_->onMessage(message, wparam, lparam, app_->windowBehaviour().mainEdge(), result)) return false;
    if (message == WM_DPICHANGED) layout();
    return true;
}

}  // namespace tessarin::win
