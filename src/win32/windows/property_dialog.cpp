/*
 * Builds and runs a six-page settings window whose controls mirror the App's options as
 * PropertyFields. create registers the class, makes the top-level window and then the controls;
 * each page's controls are collected in pages_ so that selectPage can show one page at a time.
 * show fills the controls from the current options on every call. OK reads the controls back,
 * hands them to the App's confirmPropertyDialog, refills them and hides the window only when the
 * App accepts; Cancel and the close box refill from the options and hide. The paste and copy pages
 * hold twin controls that mirror keeps in step, and mirroring_ stops the writes of mirror and fill
 * from echoing back through it.
 */
#include "win32/windows/property_dialog.h"

#include <commctrl.h>

#include "app/app.h"
#include "core/lifecycle.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

constexpr wchar_t DialogClass[] = L"TForm2";
constexpr int OkId = 1, CancelId = 2, TabId = 10, BrowseId = 11, RestoreTitleId = 12;
// mirror recognises a twin control by its id lying in [Base, Base + 7), so the two bases must stay
// at least 7 apart; for example, id 203 is the copy page's block box (offset 3).
constexpr int PasteBase = 100, CopyBase = 200;  // + 0 on, 1 hotkey, 2 alt, 3 block, 4 step, 5 autoTab, 6 tabKey
constexpr const wchar_t* PageNames[] = {L"监视文本长度", L"图标", L"托盘", L"连续粘贴", L"连续复制", L"连续粘贴复制扩展"};

bool checked(HWND h) { return SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void check(HWND h, bool on) { SendMessageW(h, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
// Returns CB_ERR (-1) when nothing is selected, so read can hand back -1 for an empty combo box.
int selection(HWND h) { return static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0)); }
void select(HWND h, int i) { SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0); }

}  // namespace

// No window is made here; create runs on the first show.
PropertyDialog::PropertyDialog(Later<App> app, Dialogs& dialogs, HWND owner)
    : app_(std::move(app)), dialogs_(dialogs), owner_(owner) {}

void PropertyDialog::create() {
    registerWindowClass(DialogClass, &windowProcFor<PropertyDialog>, buttonFaceBackground());
    // The last argument hands this object to the window procedure through the creation data, so
    // windowProcFor can route messages to handle.
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, DialogClass, L"属性设置",
                            WS_CAPTION | WS_SYSMENU | WS_POPUP | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 480,
                            370, owner_, nullptr, GetModuleHandleW(nullptr), this);
    // Must come before createControls, since control sends this font to every child it makes.
    font_ = messageFont();
    createControls();
    // Page controls are made without WS_VISIBLE, so they stay hidden until this shows page 0.
    selectPage(0);
}

PropertyDialog::~PropertyDialog() {
    // The controls draw with the font and the preview icon until the window goes.
    if (hwnd_) DestroyWindow(hwnd_);
}

// Page -1 puts the control on no page, so selectPage never hides it; any other page must be 0 to 5
// to index pages_.
HWND PropertyDialog::control(int page, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int wd,
                             int h, int id) {
    // Only edit boxes get the sunken client edge.
    const DWORD exStyle = (wcscmp(cls, L"EDIT") == 0) ? WS_EX_CLIENTEDGE : 0;
    HWND c = CreateWindowExW(exStyle, cls, text, WS_CHILD | style, x, y, wd, h, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    if (page >= 0) pages_[static_cast<std::size_t>(page)].push_back(c);
    return c;
}

PropertyDialog::KeyPage PropertyDialog::keyPage(int page, const wchar_t* onText, const wchar_t* autoTabText,
                                                const wchar_t* stepText, int idBase) {
    KeyPage k{};
    const DWORD box = WS_TABSTOP | BS_AUTOCHECKBOX;
    k.on = control(page, L"BUTTON", onText, box, 20, 40, 400, 22, idBase + 0);
    control(page, L"STATIC", L"热键定义为（默认F9）", 0, 20, 72, 150, 20);
    k.hotkey = control(page, L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 180, 70, 80, 300, idBase + 1);
    // Adds F1 to F12 in order, so hotkey index 8 is F9.
    for (int i = 1; i <= 12; ++i) SendMessageW(k.hotkey, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"F" + std::to_wstring(i)).c_str()));
    k.alt = control(page, L"BUTTON", L"加上 Alt 前缀", box, 280, 70, 150, 22, idBase + 2);
    k.block = control(page, L"BUTTON", L"屏蔽其它程序相同热键", box, 20, 100, 400, 22, idBase + 3);
    control(page, L"STATIC", stepText, 0, 20, 132, 220, 20);
    k.step = control(page, L"EDIT", L"", WS_TABSTOP | ES_NUMBER, 250, 130, 60, 22, idBase + 4);
    // Together with ES_NUMBER, this allows at most two digits, 0 to 99.
    SendMessageW(k.step, EM_SETLIMITTEXT, 2, 0);
    k.autoTab = control(page, L"BUTTON", autoTabText, box, 20, 162, 400, 22, idBase + 5);
    k.tabKey = control(page, L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWNLIST, 20, 192, 160, 200, idBase + 6);
    for (const wchar_t* name : {L"Tab键", L"方向键(→)", L"回车键Enter"})
        SendMessageW(k.tabKey, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    return k;
}

// Page indexes follow PageNames, so tab i and pages_[i] always agree.
void PropertyDialog::createControls() {
    // The tab control belongs to no page and stays visible; WS_CLIPSIBLINGS keeps it from painting
    // over controls above it.
    tab_ = control(-1, WC_TABCONTROLW, L"", WS_VISIBLE | WS_CLIPSIBLINGS, 8, 8, 456, 280, TabId);
    for (int i = 0; i < 6; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(PageNames[i]);
        TabCtrl_InsertItem(tab_, i, &item);
    }
    control(0, L"STATIC", wide(std::u16string(kTextLengthLabel)), 0, 20, 40, 430, 40);
    textLength_ = control(0, L"EDIT", L"", WS_TABSTOP | ES_NUMBER, 20, 90, 120, 22);
    // Allows up to six digits.
    SendMessageW(textLength_, EM_SETLIMITTEXT, 6, 0);

    iconFile_ = control(1, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, 20, 40, 340, 22);
    control(1, L"BUTTON", L"打开", WS_TABSTOP | BS_PUSHBUTTON, 370, 40, 70, 24, BrowseId);
    // An SS_ICON static: setPreview puts the icon into it.
    previewBox_ = control(1, L"STATIC", L"", SS_ICON, 20, 75, 48, 48);
    title_ = control(1, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, 20, 140, 340, 22);
    control(1, L"BUTTON", L"还原", WS_TABSTOP | BS_PUSHBUTTON, 370, 140, 70, 24, RestoreTitleId);

    tray_ = control(2, L"BUTTON", L"程序是否显示在系统托盘上（任务栏右侧）", WS_TABSTOP | BS_AUTOCHECKBOX, 20, 40, 420, 22);

    paste_ = keyPage(3, L"开启连续粘贴（默认F9）", L"连续粘贴时，自动跳到下一窗格", L"连续粘贴时，数据每次下移条数", PasteBase);
    copy_ = keyPage(4, L"开启连续复制（默认F9）", L"连续复制时，自动跳到下一表格位", L"连续复制时，每次跳几格", CopyBase);
    // Kept checked and hidden: the copy page always selects the whole field first.
    copySelectAll_ = CreateWindowExW(0, L"BUTTON", L"连续复制时，表格内的文本自动全部选择", WS_CHILD | BS_AUTOCHECKBOX,
                                     20, 222, 400, 22, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);

    wrap_ = control(5, L"BUTTON", L"遇到右边界自动回到下一行起首（当连续粘贴/复制并且自动跳格有效时）",
                    WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 20, 40, 420, 40);
    control(5, L"STATIC", L"指定右边界列数：", 0, 20, 92, 150, 20);
    columns_ = control(5, L"EDIT", L"", WS_TABSTOP | ES_NUMBER, 180, 90, 60, 22);
    // Allows up to three digits for the column count.
    SendMessageW(columns_, EM_SETLIMITTEXT, 3, 0);
    control(5, L"STATIC", L"回到下行起首处的执行动作为：", 0, 20, 126, 200, 20);
    action_ = control(5, L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWNLIST, 230, 122, 150, 200);
    // The combo index is the lineStartAction value, from 0 to 2.
    for (int i = 0; i < 3; ++i) {
        const std::u16string name(lineStartActionName(i));
        SendMessageW(action_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(name)));
    }

    control(-1, L"BUTTON", L"确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 280, 298, 85, 28, OkId);
    control(-1, L"BUTTON", L"取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 375, 298, 85, 28, CancelId);
    // Raises every page control above its siblings in z-order, so they sit above the tab control
    // they overlap.
    for (auto& page : pages_)
        for (HWND c : page) SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void PropertyDialog::selectPage(int page) {
    // Out-of-range pages are ignored; page_ is remembered so that show(-1) can return to it.
    if (page < 0 || page >= 6) return;
    page_ = page;
    TabCtrl_SetCurSel(tab_, page);
    for (int i = 0; i < 6; ++i)
        for (HWND c : pages_[static_cast<std::size_t>(i)]) ShowWindow(c, i == page ? SW_SHOW : SW_HIDE);
}

void PropertyDialog::fill(const PropertyFields& f) {
    // Setting edit text raises EN_CHANGE, and this flag makes mirror ignore it.
    mirroring_ = true;
    SetWindowTextW(textLength_, wide(f.textLength));
    SetWindowTextW(iconFile_, wide(f.iconFile));
    SetWindowTextW(title_, wide(f.title));
    check(tray_, f.trayShown);
    // The shared settings go to both twins; only the on boxes and the step boxes differ between
    // the pages.
    for (KeyPage* k : {&paste_, &copy_}) {
        select(k->hotkey, f.hotkeyIndex);
        check(k->alt, f.altPrefix);
        check(k->block, f.blockHotkey);
        check(k->autoTab, f.autoTab);
        select(k->tabKey, f.tabKey);
    }
    check(paste_.on, f.pasteOn);
    check(copy_.on, f.copyOn);
    SetWindowTextW(paste_.step, wide(f.pasteStep));
    SetWindowTextW(copy_.step, wide(f.copyStep));
    check(copySelectAll_, f.copySelectAll);
    check(wrap_, f.wrapAtRightEdge);
    SetWindowTextW(columns_, wide(f.rightColumns));
    select(action_, f.lineStartAction);
    mirroring_ = false;
    // Runs after the flag is cleared, and loads the preview from the field's path, not from the
    // edit box.
    setPreview(f.iconFile);
}

// Shared twin settings are read from the paste page only, since mirror keeps the copy page equal
// to it.
PropertyFields PropertyDialog::read() const {
    PropertyFields f;
    f.textLength = windowText(textLength_);
    f.iconFile = windowText(iconFile_);
    f.title = windowText(title_);
    f.trayShown = checked(tray_);
    f.pasteOn = checked(paste_.on);
    f.copyOn = checked(copy_.on);
    f.hotkeyIndex = selection(paste_.hotkey);
    f.altPrefix = checked(paste_.alt);
    f.blockHotkey = checked(paste_.block);
    f.pasteStep = windowText(paste_.step);
    f.copyStep = windowText(copy_.step);
    f.autoTab = checked(paste_.autoTab);
    f.tabKey = selection(paste_.tabKey);
    f.copySelectAll = checked(copySelectAll_);
    f.wrapAtRightEdge = checked(wrap_);
    f.rightColumns = windowText(columns_);
    f.lineStartAction = selection(action_);
    return f;
}

void PropertyDialog::show(int page) {
    // The window is created on the first call; every call then refills the controls, discarding
    // unconfirmed edits.
    if (!hwnd_) create();
    fill(fieldsFromOptions(app_->options()));
    selectPage(page < 0 ? page_ : page);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
}

void PropertyDialog::pressOk() {
    PropertyFields f = read();
    const bool done = app_->confirmPropertyDialog(f);
    fill(f);  // the rules may have reset boxes (step, columns)
    // When the App refuses, the dialog stays open with the refilled fields.
    if (done) ShowWindow(hwnd_, SW_HIDE);
}

void PropertyDialog::pressCancel() {
    fill(fieldsFromOptions(app_->options()));
    std::error_code ec;
    // The error_code overload does not throw: a failed check counts as a missing file, which
    // clears the preview and warns.
    if (!std::filesystem::is_regular_file(std::filesystem::path(app_->options().trayIconFile), ec)) {
        setPreview({});
        dialogs_.message(std::u16string(kIconMissingWarning));
    }
    ShowWindow(hwnd_, SW_HIDE);
}

void PropertyDialog::setPreview(const std::u16string& iconFile) {
    // An empty path, or a file that fails to load as a 32×32 icon, gives a null icon and clears
    // the box.
    UniqueIcon icon(iconFile.empty() ? nullptr
                                     : static_cast<HICON>(LoadImageW(nullptr, wide(iconFile), IMAGE_ICON, 32, 32,
                                                                     LR_LOADFROMFILE)));
    SendMessageW(previewBox_, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
    preview_ = std::move(icon);  // the box shows the new one: the old one may go
}

void PropertyDialog::browseIcon() {
    FileDialogRequest request;
    request.filter = u"icon(*.ico)|*.ico";
    request.initialDir = app_->paths().iconFolder();
    const auto chosen = dialogs_.openFile(request);
    // Cancelling the file dialog changes nothing; the chosen path only reaches the options through
    // OK.
    if (!chosen) return;
    const std::u16string path = chosen->path.u16string();
    SetWindowTextW(iconFile_, wide(path));
    setPreview(path);
}

// The paste and copy pages share their settings: a change on one page goes to its twin.
void PropertyDialog::mirror(int id, int code) {
    // Writing to the twin raises its own notification, which would come back here and copy the
    // value straight back without this guard.
    if (mirroring_) return;
    const bool fromPaste = id >= PasteBase && id < PasteBase + 7;
    const bool fromCopy = id >= CopyBase && id < CopyBase + 7;
    if (!fromPaste && !fromCopy) return;
    const KeyPage& from = fromPaste ? paste_ : copy_;
    const KeyPage& to = fromPaste ? copy_ : paste_;
    mirroring_ = true;
    switch (id - (fromPaste ? PasteBase : CopyBase)) {
    case 0:  // switching one on switches the other off
        // Only switching a page on clears its twin; switching one off leaves the other as it is.
        if (code == BN_CLICKED && checked(from.on)) check(to.on, false);
        break;
    case 1: if (code == CBN_SELCHANGE) select(to.hotkey, selection(from.hotkey)); break;
    case 2: if (code == BN_CLICKED) check(to.alt, checked(from.alt)); break;
    case 3: if (code == BN_CLICKED) check(to.block, checked(from.block)); break;
    // Example: typing in the paste step box (id 104) gives offset 4, and the text is copied into
    // the copy page's step box.
    case 4: if (code == EN_CHANGE) SetWindowTextW(to.step, wide(windowText(from.step))); break;
    case 5: if (code == BN_CLICKED) check(to.autoTab, checked(from.autoTab)); break;
    case 6: if (code == CBN_SELCHANGE) select(to.tabKey, selection(from.tabKey)); break;
    default: break;
    }
    mirroring_ = false;
}

LRESULT PropertyDialog::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wparam), code = HIWORD(wparam);
        if (id == OkId && code == BN_CLICKED) pressOk();
        else if (id == CancelId && code == BN_CLICKED) pressCancel();
        else if (id == BrowseId && code == BN_CLICKED) browseIcon();
        else if (id == RestoreTitleId && code == BN_CLICKED) SetWindowTextW(title_, wide(std::u16string(kDefaultWindowTitle)));
        else mirror(id, code);
        return 0;
    }
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lparam)->idFrom == TabId && reinterpret_cast<NMHDR*>(lparam)->code == TCN_SELCHANGE)
            selectPage(TabCtrl_GetCurSel(tab_));
        return 0;
    case WM_CLOSE:
        // Closing hides the window instead of destroying it, so the window and its current page
        // survive.
        pressCancel();
        return 0;
    case WM_DESTROY:
        // Clearing the handle stops the destructor from destroying the window again and lets show
        // create a new one.
        hwnd_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
