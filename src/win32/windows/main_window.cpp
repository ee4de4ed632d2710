#include "win32/windows/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/app.h"
#include "win32/windows/edit_row.h"
#include "win32/windows/find_dialog.h"
#include "win32/support/fonts.h"
#include "win32/windows/history_list_view.h"
#include "win32/windows/job_status_bar.h"
#include "win32/windows/main_menus.h"
#include "win32/windows/menu_hints.h"
#include "win32/windows/search_box.h"
#include "win32/windows/skin_painter.h"
#include "win32/windows/tool_row.h"
#include "win32/windows/desktop_return.h"
#include "win32/windows/tray_icon.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"
#include "win32/windows/window_placement.h"

namespace tessarin::win {

namespace {

constexpr wchar_t WindowClass[] = L"TessarinMainWindow";
constexpr int ListId = 100;
constexpr int SearchBoxId = 106;
constexpr int ToolButtonBase = 200;
constexpr int FillPanelBase = 240;
// The system menu's "重启动本程序".
constexpr UINT RestartSystemCommand = 200;

}  // namespace

MainWindow::MainWindow(Config config, std::function<void()> closing)
    : config_(std::move(config)), closing_(std::move(closing)) {}

MainWindow::~MainWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

HWND MainWindow::listView() const { return list_ ? list_->hwnd() : nullptr; }

HWND MainWindow::searchBox() const { return search_ ? search_->hwnd() : nullptr; }

bool MainWindow::create() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerWindowClass(WindowClass, &windowProcFor<MainWindow>, buttonFaceBackground(),
                             LoadIconW(instance, MAKEINTRESOURCEW(1))))
        return false;
    hwnd_ = CreateWindowExW(0, WindowClass, L"Tessarin17.0", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, 900, 640, nullptr, nullptr, instance, this);
    if (!hwnd_) return false;

    if (const UINT dpi = GetDpiForWindow(hwnd_)) dpi_ = static_cast<int>(dpi);
    uiFont_ = messageFont(dpi_);
    placement_ = std::make_unique<WindowPlacement>(hwnd_);
    status_ = std::make_unique<JobStatusBar>(
        hwnd_, uiFont_.get(), JobStatusBar::Events{[this] { if (app_) app_->listJobs().cancel(); }, [this] { if (list_) layout(); }});
    return true;
}

void MainWindow::createParts(App& app, FindDialogHost& findDialog,
                             std::function<void(WPARAM, LPARAM)> clipboardChanged) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    app_ = &app;
    clipboardChanged_ = std::move(clipboardChanged);
    dialogs_ = &app.ports().dialogs;
    findDialog_ = &findDialog;
    menus_ = std::make_unique<MainMenus>(app, hwnd_);
    tray_ = std::make_unique<TrayIcon>(
        hwnd_, WM_TRAY_NOTIFY,
        TrayIcon::Events{[&app] { app.windowBehaviour().trayIconClicked(); }, [this](POINT at) { menus_->showTrayMenu(at); }});
    desktopReturn_ = std::make_unique<DesktopReturn>(hwnd_);
    tools_ = std::make_unique<ToolRow>(app, hwnd_, uiFont_.get(), ToolButtonBase, app.menus().tools, ToolRow::Shape::Row);
    fillPanel_ =
        std::make_unique<ToolRow>(app, hwnd_, uiFont_.get(), FillPanelBase, app.menus().fillPanel, ToolRow::Shape::Column);
    edit_ = std::make_unique<EditRow>(app, hwnd_);
    list_ = std::make_unique<HistoryListView>(app, hwnd_, ListId);
    list_->applyFont(listStyle_, dpi_);
    search_ = std::make_unique<SearchBox>(app, hwnd_, uiFont_.get(), SearchBoxId, list_->hwnd());
    edit_->createEditBox(uiFont_.get(), dpi_);
    skin_ = std::make_unique<SkinPainter>(app, hwnd_, list_->hwnd(), *tools_);
    menuHints_ = std::make_unique<MenuHints>(app, hwnd_);
    progress_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, 10, 10, hwnd_, nullptr, instance, nullptr);
    SendMessageW(progress_, PBM_SETRANGE32, 0, 100);
    SendMessageW(progress_, PBM_SETSTEP, 1, 0);
    SetMenu(hwnd_, menus_->menuBar());
    tray_->setTip(app.options().windowTitle);
    tray_->setIcon(LoadIconW(instance, MAKEINTRESOURCEW(1)));
    setIcon(app.paths().iconFolder() / u"系统托盘主图标.ico");
    tray_->show(app.options().trayIconShown);
}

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
    HMENU system = GetSystemMenu(hwnd_, FALSE);
    AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(system, MF_STRING, RestartSystemCommand, wide(std::u16string(kRestartCaption)));
}

void MainWindow::runCommand(int id) {
    if (id >= 0 && static_cast<std::size_t>(id) < CommandCount) app_->commands().run(static_cast<CommandId>(id));
    syncButtons();
}

void MainWindow::syncButtons() {
    tools_->sync();
    if (edit_) edit_->sync();
}

LRESULT MainWindow::onNotify(NMHDR* header) {
    if (tools_->onNotify(header)) {
        syncButtons();
        return 1;
    }
    bool handled = false;
    const LRESULT result = list_->onNotify(header, handled);
    if (handled && header->code == LVN_BEGINDRAG) syncButtons();
    return result;
}

void MainWindow::close() {
    // An error while closing must not keep the window alive: it is shown, and closing ends.
    guardedMessage(*dialogs_, [&] {
        app_->lifecycle().close();
        return 0;
    });
    if (closing_) closing_();
    tray_->show(false);
    DestroyWindow(hwnd_);
}

// --- MainView ---

void MainWindow::rowsChanged() {
    if (list_) list_->rowsChanged();
}

void MainWindow::selectionChanged(int row) {
    if (list_) list_->select(row);
}

void MainWindow::viewChanged() {
    syncButtons();
    if (list_) list_->redraw();
}

void MainWindow::focusList() {
    if (list_) SetFocus(list_->hwnd());
}

bool MainWindow::isMinimized() const { return IsIconic(hwnd_) != FALSE; }

void MainWindow::minimize() { ShowWindow(hwnd_, SW_MINIMIZE); }

void MainWindow::restore() {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
}

std::u16string MainWindow::caption() const { return windowText(hwnd_); }

void MainWindow::setCaption(const std::u16string& text) { SetWindowTextW(hwnd_, wide(text)); }

std::u16string MainWindow::editText() const { return edit_->text(); }

void MainWindow::setEditText(const std::u16string& text) { edit_->setText(text); }

std::u16string MainWindow::editSelection() const { return edit_->selection(); }

void MainWindow::progressShow() {
    SendMessageW(progress_, PBM_SETPOS, 0, 0);
    ShowWindow(progress_, SW_SHOW);
}

void MainWindow::progressStep() {
    if (SendMessageW(progress_, PBM_GETPOS, 0, 0) >= 100) SendMessageW(progress_, PBM_SETPOS, 0, 0);
    SendMessageW(progress_, PBM_STEPIT, 0, 0);
}

void MainWindow::progressHide() {
    ShowWindow(progress_, SW_HIDE);
    SendMessageW(progress_, PBM_SETPOS, 0, 0);
}

void MainWindow::setBusyCursor(bool busy) {
    busyDepth_ += busy ? 1 : -1;
    SetCursor(LoadCursorW(nullptr, busyDepth_ > 0 ? IDC_WAIT : IDC_ARROW));
}

void MainWindow::bringToFront() {
    if (!IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOW);
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    SetForegroundWindow(hwnd_);
}

void MainWindow::setIcon(const std::filesystem::path& file) {
    UniqueIcon big(static_cast<HICON>(
        LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    UniqueIcon small(static_cast<HICON>(LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE)));
    if (!big || !small) return;
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    tray_->setIcon(small.get());
    // The window and the tray use the new icons now; the old ones can go.
    bigIcon_ = std::move(big);
    smallIcon_ = std::move(small);
}

void MainWindow::setTitle(const std::u16string& title) {
    SetWindowTextW(hwnd_, wide(title));
    tray_->setTip(title);
}

void MainWindow::showTrayIcon(bool shown) { tray_->show(shown); }

void MainWindow::skinChanged() {
    if (skin_) skin_->apply();
}

bool MainWindow::lookMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    if (menuHints_) menuHints_->onMessage(message, wparam, lparam);
    return skin_ && skin_->onMessage(message, wparam, lparam, result);
}

void MainWindow::requestClose() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

// --- FormFillView ---

void MainWindow::hideWindow() { ShowWindow(hwnd_, SW_HIDE); }

// Shown again without taking the keyboard from the field that was just filled.
void MainWindow::showWindow() { ShowWindow(hwnd_, SW_SHOWNA); }

int MainWindow::listRowAt(Point screen) const { return list_->rowAt(POINT{screen.x, screen.y}); }

int MainWindow::listRowHeight() const { return list_->rowHeight(); }

// --- PopupMenus ---

void MainWindow::showTrayMenu(Point at) { menus_->showTrayMenu(POINT{at.x, at.y}); }

void MainWindow::showQuickPopup(Point at) { menus_->showQuickPopup(POINT{at.x, at.y}); }

int MainWindow::choose(const std::vector<std::u16string>& captions, Point at) {
    return menus_->choose(captions, POINT{at.x, at.y});
}

// --- messages ---

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // The frame answers nothing of its own until its parts are there.
    if (!app_ || !list_) return DefWindowProcW(hwnd_, message, wparam, lparam);
    // Keys and hooks are asked for again; the message still goes to its own handler (the tray).
    if (desktopReturn_ && desktopReturn_->returned(message, wparam)) app_->desktopReturned();
    if (LRESULT result = 0; onDesktopMessage(message, wparam, lparam, result)) return result;
    if (LRESULT answer = 0; lookMessage(message, wparam, lparam, answer)) return answer;
    if (menus_->onMessage(message, wparam, lparam)) {
        if (message == WM_MENUCOMMAND) syncButtons();
        return 0;
    }
    switch (message) {
    case WM_DRAWCLIPBOARD:
        clipboardChanged_(wparam, lparam);
        return 0;
    case WM_CHANGECBCHAIN:
        app_->monitor().onChainChanged(static_cast<WindowId>(wparam), static_cast<WindowId>(lparam));
        return 0;
    case WM_SIZE:
        layout();
        return 0;
    case WM_RUN_COMMAND:
        runCommand(static_cast<int>(wparam));
        return 0;
    case WM_COMMAND:
        if (search_->onCommand(wparam, lparam) || tools_->onCommand(LOWORD(wparam)) ||
            fillPanel_->onCommand(LOWORD(wparam)))
            return 0;
        if (edit_->onCommand(wparam)) {
            syncButtons();  // the check box and the tool buttons show what the click switched
            return 0;
        }
        break;
    case WM_NOTIFY:
        return onNotify(reinterpret_cast<NMHDR*>(lparam));
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wparam) == list_->hwnd()) {
            POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            if (at.x == -1 && at.y == -1) GetCursorPos(&at);
            list_->menuOpening();
            menus_->showListMenu(at);
            return 0;
        }
        break;
    case WM_HOTKEY:
        app_->hotkeyPressed(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_QUERYENDSESSION:
        return app_->lifecycle().queryEndSession() ? TRUE : FALSE;
    case WM_SYSCOMMAND:
        if (wparam == RestartSystemCommand) {
            DefWindowProcW(hwnd_, message, wparam, lparam);
            app_->lifecycle().restart();
            return 0;
        }
        break;
    case WM_DESTROY:
        hwnd_ = nullptr;
        if (config_.quitOnDestroy) PostQuitMessage(0);
        return 0;
    default:
        if (tray_->onMessage(message, lparam)) return 0;
        if (findDialog_->onMessage(message, lparam)) return 0;
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
