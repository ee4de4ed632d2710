/*
 * Builds and runs the modeless window for the translation settings, whose buttons and close box
 * are handed to the TranslationSettings logic. The window is built on the first show() and kept
 * afterwards; show() fills every control from a TranslationSettingsValues, and values() reads the
 * controls back into a fresh one. Control positions are written in 96-dpi units and scaled by the
 * owner's DPI through control(). The Rows and EngineIds tables tie each field and engine to its
 * control id, so show(), values() and focusField() all find the controls through the same ids.
 */
#include "win32/windows/translation_settings_window.h"

#include <stdexcept>

#include "base/secret.h"
#include "language/offline_dictionary.h"
#include "language/translation_settings.h"
#include "win32/support/modeless_dialogs.h"
#include "win32/support/wide.h"
#include "win32/support/centre_on_owner.h"

namespace tessarin::win {

namespace {

constexpr DWORD Style = WS_CAPTION | WS_SYSMENU | WS_POPUP;
constexpr DWORD ExStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// Client size in 96-dpi units; create() scales it and adds the frame.
constexpr int ClientWidth = 560, ClientHeight = 452;
constexpr int RowTop = 74, RowStep = 32, LabelWidth = 150, EditLeft = 165, EditWidth = 385;

using F = TranslationSettingsField;

// The edit of each field, in the window's order from the top.
struct FieldRow {
    F field;
    int id;
};
// The order here is the layout order from the top and, with it, the tab order of the edits.
constexpr FieldRow Rows[] = {{F::V2Address, TranslationSettingsWindow::V2AddressId},
                             {F::AppId, TranslationSettingsWindow::AppIdId},
                             {F::LibreAddress, TranslationSettingsWindow::LibreAddressId},
                             {F::Key, TranslationSettingsWindow::KeyId},
                             {F::LookupAddress, TranslationSettingsWindow::LookupAddressId},
                             {F::WebPage, TranslationSettingsWindow::WebPageId},
                             {F::Timeout, TranslationSettingsWindow::TimeoutId}};
// Position i matches the engine number i in TranslationSettingsValues::engine, which show() and
// values() compare against.
constexpr int EngineIds[] = {TranslationSettingsWindow::EngineV2Id, TranslationSettingsWindow::EngineLibreId,
                             TranslationSettingsWindow::EngineDictionaryId};

}  // namespace

TranslationSettingsWindow::TranslationSettingsWindow(Later<TranslationSettings> logic, Dialogs& dialogs, HWND owner,
                                                     HFONT font)
    : logic_(std::move(logic)), dialogs_(dialogs), owner_(owner), font_(font) {}

// The user data is cleared before DestroyWindow, so the messages sent during destruction no longer
// reach this half-destroyed object.
TranslationSettingsWindow::~TranslationSettingsWindow() {
    if (!hwnd_) return;
    removeModelessDialog(hwnd_);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

// Takes coordinates in 96-dpi units and scales all four, so at 144 dpi a width of 540 becomes 810
// pixels.
HWND TranslationSettingsWindow::control(const wchar_t* cls, const std::u16string& text, DWORD style, int id, int x,
                                        int y, int w, int h, DWORD exStyle) {
    HWND c = CreateWindowExW(exStyle, cls, wide(text), WS_CHILD | WS_VISIBLE | style, scaled(x), scaled(y), scaled(w),
                             scaled(h), hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    return c;
}

void TranslationSettingsWindow::create() {
    registerWindowClass(ClassName, &windowProcFor<TranslationSettingsWindow>, buttonFaceBackground());
    // GetDpiForWindow gives 0 on failure, and dpi_ then stays at 96.
    if (const UINT dpi = GetDpiForWindow(owner_)) dpi_ = static_cast<int>(dpi);
    // The result is not stored here. The check below relies on hwnd_ being set during creation
    // from the this pointer passed as the last argument.
    CreateWindowExW(ExStyle, ClassName, wide(std::u16string(kTranslationSettingsTitle)), Style, CW_USEDEFAULT,
                    CW_USEDEFAULT, 100, 100, owner_, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd_) throw std::runtime_error("cannot create the translation settings window");
    // Creates the window at a placeholder size and then sizes it so that the client area, not the
    // outer frame, is the scaled 560 by 452.
    RECT frame{0, 0, scaled(ClientWidth), scaled(ClientHeight)};
    AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    control(L"BUTTON", u"翻译引擎", BS_GROUPBOX, 0, 10, 8, 540, 56);
    const int engineLeft[] = {24, 210, 370}, engineWidth[] = {180, 150, 175};
    // Only the first radio button carries WS_GROUP and WS_TABSTOP, so the three buttons form one
    // group that the arrow keys move through.
    for (int i = 0; i < 3; ++i)
        control(L"BUTTON", std::u16string(kEngineCaptions[i]),
                BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), EngineIds[i], engineLeft[i], 30,
                engineWidth[i], 24);
    // Seven rows 32 apart start at 74, so the last edit sits at 266 and y ends at 298, just above
    // the note and the test button at 326.
    int y = RowTop;
    for (const FieldRow& row : Rows) {
        control(L"STATIC", std::u16string(translationFieldName(row.field)) + u"：", SS_LEFT, 0, 10, y + 4, LabelWidth, 20);
        const bool timeout = row.field == F::Timeout;
        // The key is masked and the time-out accepts digits only. WS_GROUP on the first edit
        // closes the radio group above it.
        const DWORD style = WS_TABSTOP | ES_AUTOHSCROLL | (row.field == F::Key ? ES_PASSWORD : 0) |
                            (timeout ? ES_NUMBER : 0) | (row.field == F::V2Address ? WS_GROUP : 0);
        // The time-out edit is only 60 wide, leaving room for its unit label at EditLeft + 70.
        control(L"EDIT", {}, style, row.id, EditLeft, y, timeout ? 60 : EditWidth, 24, WS_EX_CLIENTEDGE);
        if (timeout) control(L"STATIC", u"秒（1-60）", SS_LEFT, 0, EditLeft + 70, y + 4, 120, 20);
        y += RowStep;
    }
    control(L"STATIC", u"不填“快速查词地址”时，F7 查词用离线词典；地址须以 http:// 或 https:// 开头。", SS_LEFT, 0, 10,
            y + 2, 540, 20);
    control(L"BUTTON", u"测试", WS_TABSTOP | BS_PUSHBUTTON | WS_GROUP, TestId, 10, 326, 80, 28);
    control(L"STATIC", {}, SS_LEFT | SS_NOPREFIX, TestResultId, 100, 326, 450, 50);
    control(L"STATIC", std::u16string(kDictionaryAttribution), SS_LEFT, 0, 10, 386, 540, 20);
    control(L"BUTTON", u"确定", WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, IDOK, 370, 414, 85, 28);
    control(L"BUTTON", u"取消", WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL, 465, 414, 85, 28);
    // Registered only once every control exists.
    addModelessDialog(hwnd_);
}

void TranslationSettingsWindow::show(const TranslationSettingsValues& v) {
    const bool first = !hwnd_;
    if (first) create();
    // Checks exactly the button whose index equals v.engine. An engine outside 0 to 2 leaves all
    // three unchecked.
    for (int i = 0; i < 3; ++i)
        SendMessageW(item(EngineIds[i]), BM_SETCHECK, i == v.engine ? BST_CHECKED : BST_UNCHECKED, 0);
    SetWindowTextW(item(V2AddressId), wide(v.v2Address));
    SetWindowTextW(item(AppIdId), wide(v.appId));
    SetWindowTextW(item(LibreAddressId), wide(v.libreAddress));
    {
        // The key is copied out of the Secret only for as long as the edit needs it, and then the
        // copy is wiped.
        std::u16string key(v.key.view());
        SetWindowTextW(item(KeyId), wide(key));
        wipe(key);
    }
    SetWindowTextW(item(LookupAddressId), wide(v.lookupAddress));
    SetWindowTextW(item(WebPageId), wide(v.webPage));
    SetWindowTextW(item(TimeoutId), wide(v.timeout));
    SetWindowTextW(item(TestResultId), L"");
    // Re-centres only when opening, so calling show() again while the window is visible keeps the
    // position the user moved it to.
    if (first || !IsWindowVisible(hwnd_)) {
        // Centred on the main window each time it opens.
        centreOnOwner(hwnd_, owner_);
    }
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    // Falls back to the third button when the engine is out of range. For example, engine -1 puts
    // the focus on the dictionary button even though nothing is checked.
    SetFocus(item(EngineIds[v.engine >= 0 && v.engine < 3 ? v.engine : 2]));
}

void TranslationSettingsWindow::hide() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

bool TranslationSettingsWindow::shown() const { return hwnd_ && IsWindowVisible(hwnd_); }

TranslationSettingsValues TranslationSettingsWindow::values() const {
    TranslationSettingsValues v;
    if (!hwnd_) return v;
    // Stays -1 when no radio button is checked. Without a window, the default-constructed values
    // are returned unchanged.
    v.engine = -1;
    for (int i = 0; i < 3; ++i)
        if (SendMessageW(item(EngineIds[i]), BM_GETCHECK, 0, 0) == BST_CHECKED) v.engine = i;
    v.v2Address = windowText(item(V2AddressId));
    v.appId = windowText(item(AppIdId));
    v.libreAddress = windowText(item(LibreAddressId));
    std::u16string key = windowText(item(KeyId));
    v.key = Secret(key);  // takes the characters and overwrites the copy
    v.lookupAddress = windowText(item(LookupAddressId));
    v.webPage = windowText(item(WebPageId));
    v.timeout = windowText(item(TimeoutId));
    return v;
}

void TranslationSettingsWindow::setTestResult(const std::u16string& text) {
    if (hwnd_) SetWindowTextW(item(TestResultId), wide(text));
}

void TranslationSettingsWindow::focusField(TranslationSettingsField field) {
    if (!hwnd_) return;
    // The engine has no edit, so its focus goes to the first radio button.
    if (field == F::Engine) {
        SetFocus(item(EngineV2Id));
        return;
    }
    for (const FieldRow& row : Rows)
        if (row.field == field) {
            SetFocus(item(row.id));
            // Selecting the whole text lets the user type over the faulty value straight away.
            SendMessageW(item(row.id), EM_SETSEL, 0, -1);
        }
}

LRESULT TranslationSettingsWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        // Only button clicks count; edit notifications fall through to DefWindowProcW.
        if (HIWORD(wparam) != BN_CLICKED) break;
        switch (LOWORD(wparam)) {
        case IDOK: logic_->confirm(); return 0;
        case IDCANCEL: logic_->cancel(); return 0;
        case TestId: logic_->test(); return 0;
        default: break;
        }
        break;
    // The close box is treated as "取消", and DefWindowProcW is bypassed so the window is not
    // destroyed. Hiding it is left to the logic.
    case WM_CLOSE:
        logic_->cancel();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
