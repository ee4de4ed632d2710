#include "win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "paste/paste_automation.h"
#include "win32/control_command_dialog.h"
#include "win32/menu_builder.h"
#include "win32/win_desktop.h"
#include "win32/win_input.h"
#include "win32/win_keyboard_hooks.h"
#include "win32/win_clipboard.h"
#include "win32/win_codepage.h"
#include "win32/win_dialogs.h"
#include "win32/win_event_loop.h"
#include "win32/win_sound.h"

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

}  // namespace

MainWindow::MainWindow(Config config) : config_(std::move(config)) {}

MainWindow::~MainWindow() {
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
                            CW_USEDEFAULT, 560, 640, nullptr, nullptr, instance, this);
    if (!hwnd_) return false;

    clipboard_ = std::make_unique<WinClipboard>(hwnd_);
    chain_ = std::make_unique<WinViewerChain>(hwnd_, hwnd_);
    loop_ = std::make_unique<WinEventLoop>();
    sound_ = std::make_unique<WinSound>();
    codepage_ = std::make_unique<WinCodepage>();
    dialogs_ = std::make_unique<WinDialogs>([this] { return hwnd_; },
                                            [this] { return app_ ? app_->options.windowTitle : u"Tessarin17.0"; });
    input_ = std::make_unique<WinInput>();
    hooks_ = std::make_unique<WinKeyboardHooks>();
    desktop_ = std::make_unique<WinDesktop>();
    app_ = std::make_unique<App>(Ports{*clipboard_, *chain_, *loop_, *sound_, *dialogs_, *this, *codepage_, input_.get(),
                                       hooks_.get(), desktop_.get()},
                                 AppPaths{config_.appFolder});
    app_->requestClose = [this] { PostMessageW(hwnd_, WM_CLOSE, 0, 0); };
    app_->showControlCommandDialog = [this] { showControlCommandDialog(); };
    menus_ = std::make_unique<MenuBuilder>(app_->commands);

    createControls();
    SetMenu(hwnd_, menus_->menuBar(app_->mainMenu));
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    addTrayIcon();
    rowsChanged();
    layout();
    ShowWindow(hwnd_, config_.showCommand);
    UpdateWindow(hwnd_);
    app_->start();
    syncButtons();
    return true;
}

void MainWindow::createControls() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    uiFont_ = CreateFontIndirectW(&metrics.lfMessageFont);

    struct ButtonSpec {
        const char* command;
        const wchar_t* caption;
    };
    const ButtonSpec buttons[] = {{"speedjianqie", L"剪切板监视"},
                                  {"SpeedButton_quanbu", L"全部"},
                                  {"SpeedButton_gudin", L"固定"}};
    int id = ToolButtonBase;
    for (const ButtonSpec& b : buttons) {
        HWND button = CreateWindowExW(0, L"BUTTON", b.caption, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0,
                                      0, 10, 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance,
                                      nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), TRUE);
        toolButtons_.push_back({button, b.command});
    }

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
    for (const ToolButton& b : toolButtons_) {
        MoveWindow(b.hwnd, x, 3, 86, ToolRowHeight - 6, TRUE);
        x += 90;
    }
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
    app_->store.select(row);
    if (app_->onListClick) app_->onListClick(row);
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
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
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

std::u16string MainWindow::caption() const {
    const int n = GetWindowTextLengthW(hwnd_);
    std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
    GetWindowTextW(hwnd_, reinterpret_cast<wchar_t*>(text.data()), n + 1);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

void MainWindow::setCaption(const std::u16string& text) { SetWindowTextW(hwnd_, w(text)); }

std::u16string MainWindow::editText() const {
    const int n = GetWindowTextLengthW(memo_);
    std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
    GetWindowTextW(memo_, reinterpret_cast<wchar_t*>(text.data()), n + 1);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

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
        app_->shutdown();
        removeTrayIcon();
        DestroyWindow(hwnd_);
        return 0;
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
        if (header->code == NM_DBLCLK && row >= 0 && app_->onListDoubleClick) app_->onListDoubleClick();
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            draw->clrText = app_->store.fixedViewShown() ? Maroon : colourOf(app_->options.listFontColour);
            return CDRF_DODEFAULT;
        }
        return CDRF_DODEFAULT;
    }
    default:
        return 0;
    }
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
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DefSubclassProc(hwnd, message, wparam, lparam);
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace tessarin::win
