#include "win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "win32/hint_window.h"
#include "app/settings_commands.h"
#include "win32/menu_builder.h"
#include "win32/property_dialog.h"
#include "win32/win_version.h"
#include "paste/paste_automation.h"
#include "win32/control_command_dialog.h"
#include "win32/win_desktop.h"
#include "win32/win_input.h"
#include "win32/win_keyboard_hooks.h"
#include "win32/win_clipboard.h"
#include "win32/win_codepage.h"
#include "win32/win_dialogs.h"
#include "win32/win_event_loop.h"
#include "win32/win_shell.h"
#include "win32/win_sound.h"
#include "win32/win_text_compare.h"

namespace tessarin::win {

namespace {

constexpr wchar_t WindowClass[] = L"TessarinMainWindow";
constexpr int ToolRowHeight = 30;
constexpr int MemoHeight = 72;
constexpr int ProgressHeight = 14;
constexpr int ListId = 100;
constexpr int MemoId = 101;
constexpr int AddButtonId = 102;
constexpr int ClearButtonId = 103;
constexpr int ToolButtonBase = 200;
constexpr COLORREF Maroon = RGB(128, 0, 0);

COLORREF colourOf(int value) {
    // Negative values name a system colour (as the settings file stores them).
    if (value < 0) return GetSysColor(value & 0xFF);
    return static_cast<COLORREF>(value);
}

const wchar_t* w(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

std::u16string windowText(HWND window) {
    const int n = GetWindowTextLengthW(window);
    std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
    GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), n + 1);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

bool fontInstalled(const wchar_t* face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    HDC dc = GetDC(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &lf, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) -> int {
            *reinterpret_cast<bool*>(p) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

}  // namespace

MainWindow::MainWindow(Config config) : config_(std::move(config)) {}

MainWindow::~MainWindow() {
    // A window destroyed without closing must still leave the viewer chain, or the viewers after
    // it stop hearing of clipboard changes.
    if (hwnd_ && app_) app_->shutdown();
    propertyDialog_.reset();
    if (hwnd_) DestroyWindow(hwnd_);
    if (listFont_) DeleteObject(listFont_);
    if (uiFont_) DeleteObject(uiFont_);
    if (icon_) DestroyIcon(icon_);
}

std::filesystem::path MainWindow::executableFolder() {
    std::wstring buffer(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    return std::filesystem::path(buffer).parent_path();
}

bool MainWindow::create() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(instance, WindowClass, &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &MainWindow::windowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = WindowClass;
        wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        if (!RegisterClassExW(&wc)) return false;
    }
    hwnd_ = CreateWindowExW(0, WindowClass, L"Tessarin17.0", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, 900, 640, nullptr, nullptr, instance, this);
    if (!hwnd_) return false;

    clipboard_ = std::make_unique<WinClipboard>(hwnd_);
    chain_ = std::make_unique<WinViewerChain>(hwnd_, hwnd_);
    loop_ = std::make_unique<WinEventLoop>();
    sound_ = std::make_unique<WinSound>();
    codepage_ = std::make_unique<WinCodepage>();
    dialogs_ = std::make_unique<WinDialogs>([this] { return hwnd_; },
                                            [this] { return app_ ? app_->options.windowTitle : u"Tessarin17.0"; });
    shell_ = std::make_unique<WinShell>();
    input_ = std::make_unique<WinInput>();
    hooks_ = std::make_unique<WinKeyboardHooks>();
    desktop_ = std::make_unique<WinDesktop>();
    app_ = std::make_unique<App>(Ports{*clipboard_, *chain_, *loop_, *sound_, *dialogs_, *this, *codepage_, shell_.get(),
                                       input_.get(), hooks_.get(), desktop_.get()},
                                 AppPaths{config_.appFolder});
    hint_ = std::make_unique<WinHintWindow>(hwnd_);
    if (app_->activation) app_->activation->hintWindow = hint_.get();
    app_->requestClose = [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); };
    app_->showControlCommandDialog = [this] { showControlCommandDialog(); };
    menus_ = std::make_unique<MenuBuilder>(app_->commands);
    connectLifecycle();
    app_->lifecycle.beforeJoin();
    if (app_->lifecycle.firstStart) {
        // The first start picks the best installed fonts for the list and the edit box.
        for (const wchar_t* face : {L"楷体_GB2312", L"楷体"})
            if (fontInstalled(face)) {
                app_->options.listFontName = reinterpret_cast<const char16_t*>(face);
                break;
            }
        if (fontInstalled(L"微软雅黑")) app_->options.editFontName = u"微软雅黑";
    }
    textCompare_ = std::make_unique<WinTextCompare>();
    app_->listEditor.textCompare = textCompare_.get();

    createControls();
    SetMenu(hwnd_, menus_->menuBar(app_->mainMenu));
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    if (app_->options.trayIconShown) addTrayIcon();
    rowsChanged();
    layout();
    ShowWindow(hwnd_, config_.showCommand);
    UpdateWindow(hwnd_);
    app_->start();
    // The notification that answers the join may arrive queued: take it now, so that the text on
    // the clipboard at start is captured before the first showing replaces the list.
    MSG pending;
    while (PeekMessageW(&pending, hwnd_, WM_DRAWCLIPBOARD, WM_DRAWCLIPBOARD, PM_REMOVE)) DispatchMessageW(&pending);
    HMENU system = GetSystemMenu(hwnd_, FALSE);
    AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(system, MF_STRING, kRestartSystemCommand, w(std::u16string(kRestartCaption)));
    app_->lifecycle.applySettings();
    refreshSettingCaptions(*app_);
    app_->lifecycle.firstShow();
    syncButtons();
    return true;
}

void MainWindow::connectLifecycle() {
    Lifecycle& l = app_->lifecycle;
    l.windowsNameText = windowsNameOfSystem();
    l.startOwnExecutable = [] {
        std::wstring exe(32768, L'\0');
        exe.resize(GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
        std::wstring commandLine = L"\"" + exe + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    };
    l.windowSize = [this] {
        // The normal size, also while minimised (the icon's size would be remembered otherwise).
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(hwnd_, &placement);
        const RECT& rc = placement.rcNormalPosition;
        return std::pair{static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top)};
    };
    l.resizeWindow = [this](int width, int height) {
        SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    l.applyIcon = [this](const std::filesystem::path& file) { applyIcon(file); };
    l.applyTitle = [this](const std::u16string& title) { applyTitle(title); };
    l.showTrayIcon = [this](bool shown) { setTrayShown(shown); };
    l.requestClose = [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); };
    app_->propertyHooks.show = [this](int page) {
        if (!propertyDialog_) propertyDialog_ = std::make_unique<PropertyDialog>(*app_, hwnd_);
        propertyDialog_->show(page);
    };
}

void MainWindow::applyIcon(const std::filesystem::path& file) {
    HICON big = static_cast<HICON>(LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    HICON small = static_cast<HICON>(LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    if (!big || !small) {
        if (big) DestroyIcon(big);
        if (small) DestroyIcon(small);
        return;
    }
    if (HICON old = reinterpret_cast<HICON>(SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big))))
        if (old != icon_) DestroyIcon(old);
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (icon_) DestroyIcon(icon_);
    icon_ = small;
    if (trayAdded_) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = hwnd_;
        data.uID = 1;
        data.uFlags = NIF_ICON;
        data.hIcon = icon_;
        Shell_NotifyIconW(NIM_MODIFY, &data);
    }
}

void MainWindow::applyTitle(const std::u16string& title) {
    SetWindowTextW(hwnd_, w(title));
    if (!trayAdded_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = 1;
    data.uFlags = NIF_TIP;
    lstrcpynW(data.szTip, w(title), ARRAYSIZE(data.szTip));
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void MainWindow::setTrayShown(bool shown) {
    if (shown && !trayAdded_) addTrayIcon();
    if (!shown) removeTrayIcon();
}

void MainWindow::createControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    uiFont_ = CreateFontIndirectW(&metrics.lfMessageFont);

    // Toggle buttons show an option's state; they stay down while it is on.
    addToolButton("speedjianqie", L"剪切板监视", BS_AUTOCHECKBOX | BS_PUSHLIKE);
    addToolButton("SpeedButton_quanbu", L"全部", BS_AUTOCHECKBOX | BS_PUSHLIKE);
    addToolButton("SpeedButton_gudin", L"固定", BS_AUTOCHECKBOX | BS_PUSHLIKE);
    addToolButton("speeddkwenjian", L"打开文件夹", BS_AUTOCHECKBOX | BS_PUSHLIKE);
    addToolButton("speedwldizi", L"打开网络地址", BS_AUTOCHECKBOX | BS_PUSHLIKE);
    createListEditControls();

    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER |
                                LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                            0, 0, 10, 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ListId)), instance,
                            nullptr);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 2000;
    ListView_InsertColumn(list_, 0, &column);
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(app_->options.listFontSize, GetDeviceCaps(GetDC(nullptr), LOGPIXELSY), 72);
    lf.lfCharSet = GB2312_CHARSET;
    lstrcpynW(lf.lfFaceName, w(app_->options.listFontName), LF_FACESIZE);
    listFont_ = CreateFontIndirectW(&lf);
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), TRUE);
    SetWindowSubclass(list_, &MainWindow::listProc, 1, reinterpret_cast<DWORD_PTR>(this));

    memo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 0,
                            10, 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(MemoId)), instance, nullptr);
    SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), TRUE);
    addButton_ = CreateWindowExW(0, L"BUTTON", L"加入", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10, 10, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(AddButtonId)), instance, nullptr);
    clearButton_ = CreateWindowExW(0, L"BUTTON", L"清除", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10, 10, hwnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(ClearButtonId)), instance, nullptr);
    SendMessageW(addButton_, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), TRUE);
    SendMessageW(clearButton_, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), TRUE);
    progress_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, 10, 10, hwnd_, nullptr, instance, nullptr);
    SendMessageW(progress_, PBM_SETRANGE32, 0, 100);
    SendMessageW(progress_, PBM_SETSTEP, 1, 0);
}

void MainWindow::layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const int width = rc.right, height = rc.bottom;
    int x = 4;
    HDC dc = GetDC(hwnd_);
    HGDIOBJ oldFont = SelectObject(dc, uiFont_);
    for (const ToolButton& b : toolButtons_) {
        // Wide enough for the caption.
        wchar_t text[64];
        const int n = GetWindowTextW(b.hwnd, text, 64);
        SIZE size{};
        GetTextExtentPoint32W(dc, text, n, &size);
        const int width = std::max(86, static_cast<int>(size.cx) + 16);
        MoveWindow(b.hwnd, x, 3, width, ToolRowHeight - 6, TRUE);
        x += width + 4;
    }
    if (spin_) MoveWindow(spin_, x, 3, 18, ToolRowHeight - 6, TRUE);
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd_, dc);
    const int progressTop = height - ProgressHeight;
    const int memoTop = progressTop - MemoHeight;
    MoveWindow(list_, 0, ToolRowHeight, width, memoTop - ToolRowHeight, TRUE);
    MoveWindow(memo_, 0, memoTop, width - 64, MemoHeight, TRUE);
    MoveWindow(addButton_, width - 62, memoTop + 4, 58, 28, TRUE);
    MoveWindow(clearButton_, width - 62, memoTop + 38, 58, 28, TRUE);
    MoveWindow(progress_, 0, progressTop, width, ProgressHeight, TRUE);
    ListView_SetColumnWidth(list_, 0, std::max(width - GetSystemMetrics(SM_CXVSCROLL) - 4, 100));
}

void MainWindow::addTrayIcon() {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = 1;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = WM_TRAY_NOTIFY;
    const auto iconFile = app_->paths.iconFolder() / u"系统托盘主图标.ico";
    if (!icon_)
        icon_ = static_cast<HICON>(LoadImageW(nullptr, iconFile.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    data.hIcon = icon_ ? icon_ : LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    lstrcpynW(data.szTip, w(app_->options.windowTitle), ARRAYSIZE(data.szTip));
    trayAdded_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void MainWindow::removeTrayIcon() {
    if (!trayAdded_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = 1;
    Shell_NotifyIconW(NIM_DELETE, &data);
    trayAdded_ = false;
}

void MainWindow::showTrayMenu() {
    std::vector<MenuNode> nodes = app_->trayMenu;
    nodes.push_back(MenuNode::dynamic([this] { return app_->trayEntryItems(); }));
    const int perColumn = app_->options.trayMenuColumns ? std::max(1, (GetSystemMetrics(SM_CYSCREEN) - 16) / 20) : 0;
    HMENU menu = menus_->popup(std::move(nodes), perColumn);
    POINT at;
    GetCursorPos(&at);
    SetForegroundWindow(hwnd_);
    TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr);
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    // WM_MENUCOMMAND is posted; the popup is destroyed once it has been handled.
    PostMessageW(hwnd_, WM_APP + 3, 0, reinterpret_cast<LPARAM>(menu));
}

void MainWindow::showListMenu(POINT at) {
    if (app_->activation) {
        const auto change = app_->activation->listMenuOpening();
        applyFrame(change.erase, change.draw);
    }
    HMENU menu = menus_->popup(app_->listMenu);
    TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr);
    PostMessageW(hwnd_, WM_APP + 3, 0, reinterpret_cast<LPARAM>(menu));
}

void MainWindow::showControlCommandDialog() {
    if (!commandDialog_) {
        commandDialog_ = std::make_unique<ControlCommandDialog>(
            hwnd_, uiFont_, [this](const std::u16string& word, const std::u16string& count) {
                try {
                    app_->pasteAutomation->commandAdder().add(word, count);
                } catch (const std::exception& e) {
                    const std::string what = e.what();
                    dialogs_->error(std::u16string(what.begin(), what.end()));
                }
            });
    }
    commandDialog_->show();
}

void MainWindow::runCommand(const std::string& id) {
    app_->commands.run(id);
    syncButtons();
}

void MainWindow::syncButtons() {
    for (const ToolButton& b : toolButtons_) {
        const Command* c = app_->commands.find(b.command);
        const bool down = c && c->checked && c->checked();
        SendMessageW(b.hwnd, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void MainWindow::onListSelection(int row) {
    clickActivated_ = true;
    app_->store.select(row);
    app_->bookmarks.selectionMoved(row);
    if (app_->onListClick) app_->onListClick(row);
}

void MainWindow::paintFrame(int row, COLORREF colour) {
    if (row < 0 || row >= app_->store.count()) return;
    // The row without its check box.
    RECT rc{};
    if (!ListView_GetItemRect(list_, row, &rc, LVIR_LABEL)) return;
    RECT bounds{};
    ListView_GetItemRect(list_, row, &bounds, LVIR_BOUNDS);
    rc.right = bounds.right;
    HDC dc = GetDC(list_);
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &rc, brush);
    DeleteObject(brush);
    ReleaseDC(list_, dc);
}

void MainWindow::applyFrame(int erase, int draw) {
    paintFrame(erase, RGB(255, 255, 255));
    paintFrame(draw, RGB(86, 0, 79));
}

// --- MainView ---

void MainWindow::rowsChanged() {
    if (!list_) return;
    ListView_SetItemCountEx(list_, app_->store.count(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    InvalidateRect(list_, nullptr, FALSE);
}

void MainWindow::selectionChanged(int row) {
    if (!list_) return;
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

void MainWindow::viewChanged() {
    syncButtons();
    if (list_) InvalidateRect(list_, nullptr, FALSE);
}

void MainWindow::focusList() {
    if (list_) SetFocus(list_);
}

bool MainWindow::isMinimized() const { return IsIconic(hwnd_) != FALSE; }

void MainWindow::minimize() { ShowWindow(hwnd_, SW_MINIMIZE); }

void MainWindow::restore() {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
}

std::u16string MainWindow::caption() const { return windowText(hwnd_); }

void MainWindow::setCaption(const std::u16string& text) { SetWindowTextW(hwnd_, w(text)); }

std::u16string MainWindow::editText() const { return windowText(memo_); }

void MainWindow::setEditText(const std::u16string& text) { SetWindowTextW(memo_, w(text)); }

std::u16string MainWindow::editSelection() const {
    DWORD from = 0, to = 0;
    SendMessageW(memo_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const std::u16string all = editText();
    if (from >= to || from >= all.size()) return {};
    return all.substr(from, std::min<std::size_t>(to, all.size()) - from);
}

void MainWindow::setListStyle(ListFontStyle style) {
    LOGFONTW lf{};
    GetObjectW(listFont_, sizeof lf, &lf);
    lf.lfWeight = style == ListFontStyle::Bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = style == ListFontStyle::Underline;
    HFONT font = CreateFontIndirectW(&lf);
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    DeleteObject(listFont_);
    listFont_ = font;
}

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

// --- messages ---

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    MainWindow* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = hwnd;
    } else {
        self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self || !self->app_) return DefWindowProcW(hwnd, message, wparam, lparam);
    try {
        return self->handle(message, wparam, lparam);
    } catch (const std::exception& e) {
        const std::string what = e.what();
        self->dialogs_->error(std::u16string(what.begin(), what.end()));
        return 0;
    }
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (listEditMessage(message, wparam, lparam)) return 0;
    switch (message) {
    case WM_DRAWCLIPBOARD:
        app_->monitor.onDrawClipboard(wparam, lparam);
        return 0;
    case WM_CHANGECBCHAIN:
        // Keep the chain intact for the viewers after us when one leaves.
        if (reinterpret_cast<WindowId>(wparam) == app_->monitor.flags.nextViewer)
            app_->monitor.flags.nextViewer = static_cast<WindowId>(lparam);
        else if (app_->monitor.flags.nextViewer)
            SendMessageW(reinterpret_cast<HWND>(app_->monitor.flags.nextViewer), message, wparam, lparam);
        return 0;
    case WM_SIZE:
        layout();
        return 0;
    case WM_INITMENUPOPUP:
        menus_->refresh(reinterpret_cast<HMENU>(wparam));
        return 0;
    case WM_MENUCOMMAND:
        menus_->command(reinterpret_cast<HMENU>(lparam), static_cast<int>(wparam));
        syncButtons();
        return 0;
    case WM_APP + 3:
        menus_->destroyPopup(reinterpret_cast<HMENU>(lparam));
        return 0;
    case WM_RUN_COMMAND: {
        const auto& all = app_->commands.all();
        if (wparam < all.size()) runCommand(all[wparam].id);
        return 0;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        if (id >= ToolButtonBase && id < ToolButtonBase + static_cast<int>(toolButtons_.size())) {
            runCommand(toolButtons_[static_cast<std::size_t>(id - ToolButtonBase)].command);
            return 0;
        }
        if (id == AddButtonId && app_->onAddToEditBox) app_->onAddToEditBox();
        if (id == ClearButtonId) SetWindowTextW(memo_, L"");
        return 0;
    }
    case WM_NOTIFY:
        return onNotify(reinterpret_cast<NMHDR*>(lparam));
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wparam) == list_) {
            POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            if (at.x == -1 && at.y == -1) GetCursorPos(&at);
            showListMenu(at);
            return 0;
        }
        break;
    case WM_TRAY_NOTIFY:
        if (lparam == WM_RBUTTONUP || lparam == WM_LBUTTONUP) showTrayMenu();
        return 0;
    case WM_CLOSE:
        // An error while closing must not keep the window alive: it is shown, and closing ends.
        try {
            app_->lifecycle.close();
        } catch (const std::exception& e) {
            const std::string what = e.what();
            dialogs_->error(std::u16string(what.begin(), what.end()));
        }
        propertyDialog_.reset();
        removeTrayIcon();
        DestroyWindow(hwnd_);
        return 0;
    case WM_QUERYENDSESSION:
        return app_->lifecycle.queryEndSession() ? TRUE : FALSE;
    case WM_SYSCOMMAND:
        if (wparam == kRestartSystemCommand) {
            DefWindowProcW(hwnd_, message, wparam, lparam);
            app_->lifecycle.restart();
            return 0;
        }
        break;
    case WM_DESTROY:
        hwnd_ = nullptr;
        if (config_.quitOnDestroy) PostQuitMessage(0);
        return 0;
    default:
        if (message == taskbarCreated_ && taskbarCreated_ != 0) {
            trayAdded_ = false;
            addTrayIcon();
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT MainWindow::onNotify(NMHDR* header) {
    if (spin_ && header->hwndFrom == spin_ && header->code == UDN_DELTAPOS) {
        // Up moves the entry up; the spin's own position does not matter.
        runCommand(reinterpret_cast<NMUPDOWN*>(header)->iDelta > 0 ? "sangyige" : "xiayige");
        return 1;
    }
    if (header->hwndFrom != list_) return 0;
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        LVITEMW& item = info->item;
        if (item.iItem < 0 || item.iItem >= app_->store.count()) return 0;
        if (item.mask & LVIF_TEXT) {
            const std::u16string_view caption = app_->store.caption(item.iItem);
            const int n = std::min<int>(static_cast<int>(caption.size()), item.cchTextMax - 1);
            for (int i = 0; i < n; ++i) item.pszText[i] = static_cast<wchar_t>(caption[static_cast<std::size_t>(i)]);
            if (n >= 0) item.pszText[n] = L'\0';
        }
        if (item.mask & LVIF_STATE) {
            item.stateMask |= LVIS_STATEIMAGEMASK;
            item.state = (item.state & ~LVIS_STATEIMAGEMASK) |
                         INDEXTOSTATEIMAGEMASK(app_->store.at(item.iItem).checked ? 2 : 1);
        }
        return 0;
    }
    case LVN_ITEMCHANGED: {
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        if (settingSelection_) return 0;
        if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
            !(change->uOldState & LVIS_SELECTED))
            onListSelection(change->iItem);
        return 0;
    }
    case NM_CLICK:
    case NM_DBLCLK: {
        auto* act = reinterpret_cast<NMITEMACTIVATE*>(header);
        LVHITTESTINFO hit{};
        hit.pt = act->ptAction;
        const int row = ListView_SubItemHitTest(list_, &hit);
        if (row >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) {
            app_->store.setChecked(row, !app_->store.at(row).checked);
            app_->checkBoxClicked(row, shiftRange_);
            if (shiftRange_) shiftRange_ = false;
            ListView_RedrawItems(list_, row, row);
            return 0;
        }
        // A click on the row that is already selected changes no state, yet activates it again.
        if (header->code == NM_CLICK && row >= 0 && !clickActivated_ && row == app_->store.selected())
            onListSelection(row);
        clickActivated_ = false;
        if (header->code == NM_DBLCLK && row >= 0 && app_->onListDoubleClick) app_->onListDoubleClick();
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            draw->clrText = app_->store.fixedViewShown() ? Maroon : colourOf(app_->options.listFontColour);
            return paintListItem(header);
        }
        return CDRF_DODEFAULT;
    }
    case LVN_BEGINDRAG: {
        // The drag moves the current entry: the row under the pointer becomes current first.
        const int row = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
        if (row < 0 || row >= app_->store.count()) return 0;
        if (app_->store.selected() != row) {
            app_->store.select(row);
            selectionChanged(row);
        }
        dragging_ = true;
        SetCapture(hwnd_);
        return 0;
    }
    default:
        return 0;
    }
}

void MainWindow::addToolButton(const char* command, const wchar_t* caption, DWORD style) {
    const int id = ToolButtonBase + static_cast<int>(toolButtons_.size());
    HWND button = CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, hwnd_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), TRUE);
    toolButtons_.push_back({button, command});
}

void MainWindow::createListEditControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // "上一个" and "下一个" are the spin button's two halves.
    addToolButton("N28", L"单项删除", BS_PUSHBUTTON);
    addToolButton("N27", L"部分删除_保留勾", BS_PUSHBUTTON);
    addToolButton("qinkongliebiao", L"全部删除", BS_PUSHBUTTON);
    addToolButton("lbk_gundongdaodi", L"列表框滚动到最后一行", BS_PUSHBUTTON);
    spin_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, 0, 0, 18, 24, hwnd_, nullptr,
                            instance, nullptr);
    SendMessageW(spin_, UDM_SETRANGE32, 0, 100);
    SendMessageW(spin_, UDM_SETPOS32, 0, 50);
}

bool MainWindow::listEditMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    if (!dragging_) return false;
    switch (message) {
    case WM_MOUSEMOVE:
        SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
        return true;
    case WM_LBUTTONUP: {
        dragging_ = false;
        ReleaseCapture();
        POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        MapWindowPoints(hwnd_, list_, &at, 1);
        RECT client;
        GetClientRect(list_, &client);
        LVHITTESTINFO hit{};
        hit.pt = at;
        const int row = PtInRect(&client, at) ? ListView_HitTest(list_, &hit) : -1;
        app_->listEditor.dropOn((hit.flags & LVHT_ONITEM) ? row : -1);
        syncButtons();
        return true;
    }
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        dragging_ = false;
        return false;
    default:
        return false;
    }
}

LRESULT MainWindow::paintListItem(NMHDR* header) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    const int row = static_cast<int>(draw->nmcd.dwItemSpec);
    if (!app_->bookmarks.painted(row)) return CDRF_DODEFAULT;
    // A bookmark: yellow under a green-blue caption, also when the row is selected.
    draw->nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
    draw->clrTextBk = RGB(255, 255, 0);
    draw->clrText = RGB(5, 119, 72);
    return CDRF_NEWFONT;
}

LRESULT CALLBACK MainWindow::listProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                      DWORD_PTR data) {
    return reinterpret_cast<MainWindow*>(data)->listMessage(hwnd, message, wparam, lparam);
}

LRESULT MainWindow::listMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_KEYDOWN:
        if (wparam == VK_SHIFT && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) shiftRange_ = true;
        if (wparam == VK_ESCAPE) {
            app_->escapeOnList();
            return 0;
        }
        if (wparam == VK_RETURN) {
            if (app_->onListDoubleClick) app_->onListDoubleClick();
            return 0;
        }
        if (wparam == VK_SPACE) {
            const int row = app_->store.selected();
            if (row >= 0) {
                app_->store.setChecked(row, !app_->store.at(row).checked);
                app_->checkBoxClicked(row, shiftRange_);
                ListView_RedrawItems(list_, row, row);
            }
            return 0;
        }
        break;
    case WM_KEYUP:
        shiftRange_ = false;
        break;
    case WM_LBUTTONDOWN:
        clickActivated_ = false;
        break;
    case WM_MOUSEMOVE:
        if (app_->activation) {
            LVHITTESTINFO hit{};
            hit.pt = {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            const int row = ListView_HitTest(list_, &hit);
            const auto change = app_->activation->mouseMove(row >= 0 && (hit.flags & LVHT_ONITEM) ? row : -1);
            applyFrame(change.erase, change.draw);
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DefSubclassProc(hwnd, message, wparam, lparam);
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace tessarin::win
