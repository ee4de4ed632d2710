/*
 * Builds a non-modal dialog window on its first show: an editable drop-down of key words, a count
 * edit with an up-down limited to 1 through 100, and two buttons. The window is created with a
 * pointer to this object, so windowProcFor routes its messages to handle(). Closing and cancelling
 * only hide it, so its entries survive until the next show. confirm() reads both controls' texts,
 * hides the window and passes the texts unchanged to the adder.
 */
#include "win32/windows/control_command_dialog.h"

#include <commctrl.h>

#include "paste/control_commands.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

constexpr wchar_t ClassName[] = L"TessarinControlCommand";
// handle() matches these ids in the low word of WM_COMMAND; the static labels get -1 because they
// send nothing that is handled.
constexpr int OkId = 1, CancelId = 2, ComboId = 10, CountId = 11;

}  // namespace

ControlCommandDialog::ControlCommandDialog(Later<ControlCommandAdder> adder, Dialogs& dialogs, HWND owner, HFONT font)
    : adder_(std::move(adder)), dialogs_(dialogs), owner_(owner), font_(font) {}

void ControlCommandDialog::create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass(ClassName, &windowProcFor<ControlCommandDialog>, buttonFaceBackground());
    // 300 by 150 is the client area. AdjustWindowRectEx grows it by the caption and frame, so the
    // outer size passed to CreateWindowExW keeps that inner space.
    RECT frame{0, 0, 300, 150};
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_POPUP;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    // Passing this as the creation parameter lets windowProcFor find the object for the window's
    // messages.
    hwnd_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, ClassName, L"在当前处添加特殊控制命令", style,
                            CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, owner_,
                            nullptr, instance, this);
    if (!hwnd_) return;
    // Each child gets the shared font; without WM_SETFONT it would draw in the system font.
    auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD st, int x, int y, int w, int h, int id) {
        HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | st, x, y, w, h, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        return c;
    };
    child(L"STATIC", L"要发送的控制命令（连续粘贴时）", 0, 12, 10, 276, 18, -1);
    combo_ = child(L"COMBOBOX", L"", CBS_DROPDOWN | WS_TABSTOP | WS_VSCROLL, 12, 30, 276, 200, ComboId);
    for (const wchar_t* item : {L"TAB（跳格键）", L"回车键Enter", L"方向键向上↑", L"方向键向下↓", L"方向键向左←",
                                L"方向键向右→", L"【【停止】】"})
        SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // The edit part starts with the first entry's text, so confirming at once sends that word.
    SetWindowTextW(combo_, L"TAB（跳格键）");
    child(L"STATIC", L"发送次数", 0, 12, 62, 120, 18, -1);
    count_ = child(L"EDIT", L"1", WS_BORDER | WS_TABSTOP | ES_NUMBER, 12, 82, 80, 22, CountId);
    // The control is created with zero size. After the buddy is set below, UDS_ALIGNRIGHT places
    // the arrows at the edit's right edge, and UDS_SETBUDDYINT writes the position into the edit
    // as text.
    HWND updown = child(UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 0, 0, -1);
    SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(count_), 0);
    SendMessageW(updown, UDM_SETRANGE32, 1, 100);
    SendMessageW(updown, UDM_SETPOS32, 0, 1);
    child(L"BUTTON", L"确定", BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 114, 80, 26, OkId);
    child(L"BUTTON", L"取消", BS_PUSHBUTTON | WS_TABSTOP, 208, 114, 80, 26, CancelId);
}

ControlCommandDialog::~ControlCommandDialog() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void ControlCommandDialog::show() {
    if (!hwnd_) create();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
}

void ControlCommandDialog::confirm() {
    // Both texts are read before the window is hidden; the count stays text, and the adder parses
    // it.
    const std::u16string word = windowText(combo_), count = windowText(count_);
    ShowWindow(hwnd_, SW_HIDE);
    guardedMessage(dialogs_, [&] {
        adder_->add(word, count);
        return 0;
    });
}

LRESULT ControlCommandDialog::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        // OK and Cancel both end with the window hidden.
        if (LOWORD(wparam) == OkId) confirm();
        if (LOWORD(wparam) == CancelId) ShowWindow(hwnd_, SW_HIDE);
        return 0;
    case WM_CLOSE:
        ShowWindow(hwnd_, SW_HIDE);
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wparam, lparam);
    }
}

}  // namespace tessarin::win
