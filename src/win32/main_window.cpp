/*
 * Builds the program's main frame and wires the whole program together. create() registers the
 * class, makes the window, then builds the system adapters and the secondary window hosts and
 * passes them all by reference to a new App, before making the child controls, menus and tray
 * icon. Until App and the history list exist, windowProc leaves every message to default handling.
 * After that, handle() gives each message first to the desktop placement code, then to the skin
 * and menu hints, and only then to its own switch. The interfaces MainView, FormFillView and
 * PopupMenus are how App drives this window back.
 */
#include "win32/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "app/app.h"
#include "win32/find_dialog.h"
#include "win32/floating_toolbar_window.h"
#include "win32/entry_viewer_window.h"
#include "win32/fonts.h"
#include "win32/formatted_view_window.h"
#include "win32/hint_window.h"
#include "win32/history_list_view.h"
#include "win32/menu_builder.h"
#include "win32/menu_hints.h"
#include "win32/search_box.h"
#include "win32/secondary_windows.h"
#include "win32/skin_painter.h"
#include "win32/system_ports.h"
#include "win32/template_window.h"
#include "win32/tool_row.h"
#include "win32/translator_window.h"
#include "win32/tray_icon.h"
#include "win32/voice_options_window.h"
#include "win32/wide.h"
#include "win32/win_version.h"
#include "win32/window_class.h"
#include "win32/window_placement.h"

namespace tessarin::win {

namespace {

// The same class name that bringRunningInstanceToFront looks for when a second start hands over to
// this window.
constexpr wchar_t WindowClass[] = L"TessarinMainWindow";
// Child control ids; WM_COMMAND and WM_NOTIFY are dispatched on them.
constexpr int ListId = 100;
constexpr int MemoId = 101;
constexpr int AddButtonId = 102;
constexpr int ClearButtonId = 103;
constexpr int PasswordBoxId = 104;
constexpr int TemplatePictureId = 105;
constexpr int SearchBoxId = 106;
// The tool row numbers its buttons from here. The restart command below shares the value 200, but
// it only arrives through WM_SYSCOMMAND, so the two never meet.
constexpr int ToolButtonBase = 200;
// The system menu's "重启动本程序".
constexpr UINT RestartSystemCommand = 200;

// The family enumeration calls the callback only for families matching the face name; the first
// call sets found and returns 0, which ends the enumeration.
bool fontInstalled(const wchar_t* face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    WindowDC dc(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        dc.get(), &lf, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) -> int {
            *reinterpret_cast<bool*>(p) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// Controls start at a placeholder size of 10×10; layout() gives them their real places. The
// control id travels in the menu-handle argument, as Win32 expects for child windows.
HWND child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, HFONT font,
           DWORD exStyle = 0) {
    HWND control = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
    if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

}  // namespace

MainWindow::MainWindow(Config config) : config_(std::move(config)) {}

// The secondary hosts go before the frame is destroyed. hwnd_ is still set only when no WM_DESTROY
// has come, that is, when the window was never closed.
MainWindow::~MainWindow() {
    // A window destroyed without closing must still leave the viewer chain, or the viewers after
    // it stop hearing of clipboard changes.
    if (hwnd_ && app_) app_->shutdown();
    propertyWindow_.reset();
    commandWindow_.reset();
    pictureWindow_.reset();
    floatingToolbar_.reset();
    if (hwnd_) DestroyWindow(hwnd_);
}

std::filesystem::path MainWindow::executableFolder() {
    std::wstring buffer(32768, L'\0');
    // A null module means the running executable; n is the length actually written, so the resize
    // drops the unused buffer.
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    return std::filesystem::path(buffer).parent_path();
}

HWND MainWindow::listView() const { return list_ ? list_->hwnd() : nullptr; }

// These accessors return null until the host or control they reach has been made.
ControlCommandDialog* MainWindow::controlCommandDialog() { return commandWindow_ ? commandWindow_->dialog() : nullptr; }

TemplateWindow* MainWindow::templateWindow() { return templateWindow_ ? templateWindow_->window() : nullptr; }

FormattedViewWindow* MainWindow::formattedView() { return formattedEditor_ ? formattedEditor_->window() : nullptr; }

EntryViewerWindow* MainWindow::entryViewer() { return viewerWindow_ ? viewerWindow_->window() : nullptr; }

HWND MainWindow::searchBox() const { return search_ ? search_->hwnd() : nullptr; }

HWND MainWindow::findDialog() const { return findDialog_ ? findDialog_->dialog() : nullptr; }

bool MainWindow::create() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerWindowClass(WindowClass, &MainWindow::windowProc, buttonFaceBackground(),
                             LoadIconW(instance, MAKEINTRESOURCEW(1))))
        return false;
    // The object is passed as the creation parameter, which windowProc gives to windowObject to
    // tie the window to this object.
    hwnd_ = CreateWindowExW(0, WindowClass, L"Tessarin17.0", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, 900, 640, nullptr, nullptr, instance, this);
    if (!hwnd_) return false;

    // GetDpiForWindow returns 0 on failure, and the scale then stays at 96.
    if (const UINT dpi = GetDpiForWindow(hwnd_)) dpi_ = static_cast<int>(dpi);
    uiFont_ = messageFont(dpi_);

    // The title source falls back to the fixed title while App does not exist yet.
    system_ = std::make_unique<SystemPorts>(hwnd_, [this] { return app_ ? app_->options().windowTitle : u"Tessarin17.0"; });
    hint_ = std::make_unique<WinHintWindow>(hwnd_);
    // The hosts are built before App, so they get this accessor instead of a reference; it must
    // not be called before App is made below.
    const auto app = [this]() -> App& { return *app_; };
    propertyWindow_ = std::make_unique<PropertyWindowHost>(hwnd_, app);
    commandWindow_ = std::make_unique<ControlCommandWindowHost>(hwnd_, uiFont_.get(), app);
    pictureWindow_ = std::make_unique<PictureWindowHost>(hwnd_, uiFont_.get(), app);
    templateWindow_ = std::make_unique<TemplateWindowHost>(app);
    findDialog_ = std::make_unique<FindDialogHost>(hwnd_, app);
    formattedEditor_ = std::make_unique<FormattedEditorHost>(hwnd_, app);
    placement_ = std::make_unique<WindowPlacement>(hwnd_);
    floatingToolbar_ = std::make_unique<FloatingToolbarWindow>(app);
    voiceOptions_ = std::make_unique<VoiceOptionsWindowHost>(hwnd_, uiFont_.get(), app);
    translatorWindow_ = std::make_unique<TranslatorWindow>(app);
    viewerWindow_ = std::make_unique<ViewerWindowHost>(hwnd_, app);
    readingBox_ = std::make_unique<ViewerReadingBox>(*viewerWindow_);
    SystemPorts& s = *system_;
    // App keeps references to the adapters and hosts made above. Members are destroyed in reverse
    // order of declaration, so the list, tool row, menus and tray, which all use App, go before
    // app_.
    app_ = std::make_unique<App>(Ports{s.clipboard, s.chain, s.loop, s.sound, s.dialogs, s.codepage, s.shell, s.input,
                                       s.hooks, s.desktop, s.textCompare, *this, *hint_, *propertyWindow_,
                                       *commandWindow_, s.workbooks, s.globalHotkeys, *this, s.protection, *this,
                                       s.pictures, s.registry, s.systemWindows, *pictureWindow_, *templateWindow_,
                                       s.background, *findDialog_, *formattedEditor_, s.mouseHooks, s.screenText,
                                       s.wordPopup, *placement_, *floatingToolbar_, s.speech, s.waveVolume, *readingBox_, *voiceOptions_, *translatorWindow_, s.http, s.timeOfDay, *viewerWindow_},
                                 AppPaths{config_.appFolder});
    menus_ = std::make_unique<MenuBuilder>(*app_);
    tray_ = std::make_unique<TrayIcon>(hwnd_, WM_TRAY_NOTIFY);

    app_->lifecycle().windowsNameText = windowsNameOfSystem();
    app_->lifecycle().beforeJoin();
    // Each start-up step may show a box, and a close while it is up takes the window: start-up
    // ends there.
    const auto gone = [this] { return !hwnd_ || !IsWindow(hwnd_); };
    // Each step of the start-up after this may show a box that lets the user close the window;
    // start-up stops as soon as the window is gone.
    if (gone()) return false;
    if (app_->lifecycle().firstStart) chooseFontsAtFirstStart();
    app_->windowBehaviour().startupSizing();
    // The controls are created only now, and windowProc ignores the window's messages until list_
    // exists, so earlier messages get default handling.
    createParts();
    SetMenu(hwnd_, menus_->menuBar(app_->menus().bar));
    tray_->setTip(app_->options().windowTitle);
    tray_->setIcon(LoadIconW(instance, MAKEINTRESOURCEW(1)));
    setIcon(app_->paths().iconFolder() / u"系统托盘主图标.ico");
    tray_->show(app_->options().trayIconShown);
    rowsChanged();
    layout();
    ShowWindow(hwnd_, config_.showCommand);
    UpdateWindow(hwnd_);
    app_->start();
    if (gone()) return false;
    // The notification that answers the join may arrive queued: take it now, so that the text on
    // the clipboard at start is captured before the first showing replaces the list.
    MSG pending;
    while (PeekMessageW(&pending, hwnd_, WM_DRAWCLIPBOARD, WM_DRAWCLIPBOARD, PM_REMOVE)) DispatchMessageW(&pending);
    addRestartToSystemMenu();
    app_->lifecycle().applySettings();
    app_->refreshSettingCaptions();
    app_->lifecycle().firstShow();
    if (gone()) return false;
    app_->windowBehaviour().keepReachable();
    syncButtons();
    return true;
}

void MainWindow::chooseFontsAtFirstStart() {
    // The first start picks the best installed fonts for the list and the edit box.
    for (const wchar_t* face : {L"楷体_GB2312", L"楷体"})
        if (fontInstalled(face)) {
            // The faces are tried in order and the first one installed wins. Both character types
            // are 16-bit on Windows, so the cast keeps the text as it is.
            app_->options().listFontName = reinterpret_cast<const char16_t*>(face);
            break;
        }
    if (fontInstalled(L"微软雅黑")) app_->options().editFontName = u"微软雅黑";
}

void MainWindow::addRestartToSystemMenu() {
    HMENU system = GetSystemMenu(hwnd_, FALSE);
    AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(system, MF_STRING, RestartSystemCommand, wide(std::u16string(kRestartCaption)));
}

// The order matters: the search box is given the list's window, and the skin painter needs both
// the list and the tool row. The progress bar has no WS_VISIBLE and stays hidden until
// progressShow.
void MainWindow::createParts() {
    tools_ = std::make_unique<ToolRow>(*app_, hwnd_, uiFont_.get(), ToolButtonBase);
    createTemplatePicture();
    list_ = std::make_unique<HistoryListView>(*app_, hwnd_, ListId);
    list_->applyFont(listStyle_, dpi_);
    search_ = std::make_unique<SearchBox>(*app_, hwnd_, uiFont_.get(), SearchBoxId, list_->hwnd());
    createEditBox();
    skin_ = std::make_unique<SkinPainter>(*app_, hwnd_, list_->hwnd(), *tools_);
    menuHints_ = std::make_unique<MenuHints>(*app_, hwnd_);
    progress_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, 10, 10, hwnd_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(progress_, PBM_SETRANGE32, 0, 100);
    SendMessageW(progress_, PBM_SETSTEP, 1, 0);
}

void MainWindow::createEditBox() {
    // The edit box gets no font here; applyEditFont sets it.
    memo_ = child(hwnd_, L"EDIT", L"", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, MemoId, nullptr,
                  WS_EX_CLIENTEDGE);
    applyEditFont();
    const CommandTable& commands = app_->commands();
    addButton_ = child(hwnd_, L"BUTTON", wide(commands.at(CommandId::Button1).caption), BS_PUSHBUTTON, AddButtonId,
                       uiFont_.get());
    clearButton_ = child(hwnd_, L"BUTTON", wide(commands.at(CommandId::Button2).caption), BS_PUSHBUTTON,
                         ClearButtonId, uiFont_.get());
    passwordBox_ = child(hwnd_, L"BUTTON", wide(commands.at(CommandId::CheckBox1).caption), BS_AUTOCHECKBOX,
                         PasswordBoxId, uiFont_.get());
}

void MainWindow::createTemplatePicture() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // SS_NOTIFY is what makes the static send the double-click notification that handle() turns
    // into the template command.
    templatePicture_ = child(hwnd_, L"STATIC", nullptr, SS_ICON | SS_NOTIFY | SS_CENTERIMAGE, TemplatePictureId, nullptr);
    templateIcon_.reset(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 24, 24, 0)));
    SendMessageW(templatePicture_, STM_SETICON, reinterpret_cast<WPARAM>(templateIcon_.get()), 0);
    templatePictureTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                          instance, nullptr);
    TTTOOLINFOW tip{};
    tip.cbSize = sizeof tip;
    // With TTF_IDISHWND the tool is the picture's own window, and TTF_SUBCLASS lets the tooltip
    // watch that window's mouse messages itself instead of having them relayed.
    tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tip.hwnd = hwnd_;
    tip.uId = reinterpret_cast<UINT_PTR>(templatePicture_);
    tip.lpszText = const_cast<wchar_t*>(L"双击打开分类模板");
    SendMessageW(templatePictureTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
}

void MainWindow::showListMenu(POINT at) {
    list_->menuOpening();
    HMENU menu = menus_->popup(app_->menus().list);
    TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr);
    // The menu is destroyed through a posted message rather than right away, so that it is handled
    // after the command the chosen item produced.
    PostMessageW(hwnd_, WM_DESTROY_POPUP, 0, reinterpret_cast<LPARAM>(menu));
}

void MainWindow::runCommand(int id) {
    // Ids outside 0 to CommandCount − 1 (for example −1) run nothing, but the buttons are still
    // synchronised.
    if (id >= 0 && static_cast<std::size_t>(id) < CommandCount) app_->commands().run(static_cast<CommandId>(id));
    syncButtons();
}

void MainWindow::syncButtons() {
    tools_->sync();
    if (passwordBox_)
        SendMessageW(passwordBox_, BM_SETCHECK, app_->options().passwordMode ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool MainWindow::onCommand(int id) {
    if (tools_->onCommand(id)) return true;
    if (id == AddButtonId) app_->commands().run(CommandId::Button1);
    if (id == ClearButtonId) app_->commands().run(CommandId::Button2);
    if (id == PasswordBoxId) {
        app_->commands().run(CommandId::CheckBox1);
        syncButtons();
    }
    // True only for the three buttons of the edit box; anything else goes on to default handling.
    return id == AddButtonId || id == ClearButtonId || id == PasswordBoxId;
}

LRESULT MainWindow::onNotify(NMHDR* header) {
    if (tools_->onNotify(header)) {
        syncButtons();
        return 1;
    }
    bool handled = false;
    // The list's result is returned even when it did not handle the notification.
    const LRESULT result = list_->onNotify(header, handled);
    if (handled && header->code == LVN_BEGINDRAG) syncButtons();
    return result;
}

void MainWindow::close() {
    // An error while closing must not keep the window alive: it is shown, and closing ends.
    try {
        // An error thrown while closing is shown, and the rest of the shutdown still runs.
        app_->lifecycle().close();
    } catch (const std::exception& e) {
        system_->dialogs.showError(e);
    }
    propertyWindow_.reset();
    // The template window is not owned by this one: it goes out of sight now, and with the App.
    if (TemplateWindow* templates = templateWindow()) templates->hide();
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

std::u16string MainWindow::editText() const { return windowText(memo_); }

void MainWindow::setEditText(const std::u16string& text) { SetWindowTextW(memo_, wide(text)); }

std::u16string MainWindow::editSelection() const {
    DWORD from = 0, to = 0;
    SendMessageW(memo_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const std::u16string all = editText();
    // EM_GETSEL gives character offsets. Example: text "abcdef" with a selection from 3 to 10
    // returns "def", because the end is clipped to the text's length. An empty or reversed
    // selection returns nothing.
    if (from >= to || from >= all.size()) return {};
    return all.substr(from, std::min<std::size_t>(to, all.size()) - from);
}

void MainWindow::progressShow() {
    SendMessageW(progress_, PBM_SETPOS, 0, 0);
    ShowWindow(progress_, SW_SHOW);
}

void MainWindow::progressStep() {
    // The bar wraps instead of stopping: at 100 it goes back to 0, and then steps to 1.
    if (SendMessageW(progress_, PBM_GETPOS, 0, 0) >= 100) SendMessageW(progress_, PBM_SETPOS, 0, 0);
    SendMessageW(progress_, PBM_STEPIT, 0, 0);
}

void MainWindow::progressHide() {
    ShowWindow(progress_, SW_HIDE);
    SendMessageW(progress_, PBM_SETPOS, 0, 0);
}

void MainWindow::setBusyCursor(bool busy) {
    // The calls nest. Two busy calls followed by one not-busy call keep the wait cursor until the
    // second not-busy call.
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
    // If either size fails to load, nothing changes and the current icons stay.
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

void MainWindow::showTrayMenu(Point at) { showTrayMenuAt(POINT{at.x, at.y}); }

int MainWindow::choose(const std::vector<std::u16string>& captions, Point at) {
    UniqueMenu menu(CreatePopupMenu());
    if (!menu) return -1;
    for (std::size_t i = 0; i < captions.size(); ++i)
        AppendMenuW(menu.get(), MF_STRING, static_cast<UINT_PTR>(i + 1), wide(captions[i]));
    // The menu takes the keyboard only when its owner is the foreground window.
    SetForegroundWindow(hwnd_);
    const int chosen = static_cast<int>(
        TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr));
    // The empty message posted after the menu is the usual companion of taking the foreground for
    // a pop-up menu, so that the menu closes properly when the user clicks elsewhere.
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    return chosen - 1;
}

// --- messages ---

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    MainWindow* self = windowObject(hwnd, message, lparam, &MainWindow::hwnd_);
    // Messages that arrive before App and the list exist, including those sent during
    // CreateWindowExW, get default handling only.
    if (!self || !self->app_ || !self->list_) return DefWindowProcW(hwnd, message, wparam, lparam);
    try {
        return self->handle(message, wparam, lparam);
    } catch (const std::exception& e) {
        self->system_->dialogs.showError(e);
        return 0;
    }
}

LRESULT MainWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // Desktop placement and tray messages come first, then the skin; only messages neither
    // answered reach the switch.
    if (LRESULT result = 0; onDesktopMessage(message, wparam, lparam, result)) return result;
    if (LRESULT answer = 0; lookMessage(message, wparam, lparam, answer)) return answer;
    switch (message) {
    // The clipboard viewer chain's messages go to App's monitor, which passes them on along the
    // chain.
    case WM_DRAWCLIPBOARD:
        app_->monitor().onDrawClipboard(wparam, lparam);
        return 0;
    case WM_CHANGECBCHAIN:
        app_->monitor().onChainChanged(static_cast<WindowId>(wparam), static_cast<WindowId>(lparam));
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
    case WM_DESTROY_POPUP:
        menus_->destroyPopup(reinterpret_cast<HMENU>(lparam));
        return 0;
    case WM_RUN_COMMAND:
        runCommand(static_cast<int>(wparam));
        return 0;
    case WM_COMMAND:
        // The picture's notifications come as WM_COMMAND with its id in the low word. Only a
        // double click does something, and the rest are swallowed.
        if (LOWORD(wparam) == TemplatePictureId) {
            if (HIWORD(wparam) == STN_DBLCLK) app_->commands().run(CommandId::dakaifenleimoban);
            return 0;
        }
        if (search_->onCommand(wparam, lparam)) return 0;
        if (onCommand(LOWORD(wparam))) return 0;
        break;
    case WM_NOTIFY:
        return onNotify(reinterpret_cast<NMHDR*>(lparam));
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wparam) == list_->hwnd()) {
            POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            // (−1, −1) means the menu was asked for from the keyboard, so it opens at the mouse
            // position instead.
            if (at.x == -1 && at.y == -1) GetCursorPos(&at);
            showListMenu(at);
            return 0;
        }
        break;
    case WM_HOTKEY:
        // For WM_HOTKEY, the low word of lParam holds the modifier keys and the high word holds
        // the virtual key.
        app_->hotkeyPressed(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_QUERYENDSESSION:
        return app_->lifecycle().queryEndSession() ? TRUE : FALSE;
    case WM_SYSCOMMAND:
        if (wparam == RestartSystemCommand) {
            // Default handling runs first, and only then does the restart begin.
            DefWindowProcW(hwnd_, message, wparam, lparam);
            app_->lifecycle().restart();
            return 0;
        }
        break;
    case WM_DESTROY:
        // Clearing hwnd_ tells create()'s checks and the destructor that the window is gone. Hosts
        // used by tests set quitOnDestroy to false, so the message loop keeps running.
        hwnd_ = nullptr;
        if (config_.quitOnDestroy) PostQuitMessage(0);
        return 0;
    default:
        // Messages outside the switch may be the taskbar's re-creation notice, which makes the
        // tray icon add itself again, or the find dialog's own message.
        if (tray_->onTaskbarCreated(message)) return 0;
        if (findDialog_->onMessage(message, lparam)) return 0;
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
