/*
 * Builds the window for the voice settings on first use and keeps it, hidden, for the program's
 * life. Every setter calls made() first, so the VoiceOptions logic can fill the voice list, rate,
 * volume and format before the window is shown. User changes in the combo boxes, sliders and test
 * button go straight to VoiceOptions. Closing only hides the window.
 */
#include "win32/windows/voice_options_window.h"

#include <commctrl.h>

#include "language/voice_options.h"
#include "base/text.h"
#include "win32/support/unique_resource.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"
#include "win32/support/centre_on_owner.h"

namespace tessarin::win {

namespace {

constexpr wchar_t ClassName[] = L"TessarinVoiceOptions";
constexpr DWORD Style = WS_CAPTION | WS_SYSMENU | WS_POPUP;
constexpr DWORD ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
constexpr int ClientWidth = 380, ClientHeight = 300;
// The ids count up from 10: VoicesId = 10 through TestId = 14.
enum ControlId { VoicesId = 10, RateId, VolumeId, FormatsId, TestId };

}  // namespace

VoiceOptionsWindow::VoiceOptionsWindow(Later<VoiceOptions> logic, Dialogs& dialogs, HWND owner, HFONT font)
    : logic_(std::move(logic)), dialogs_(dialogs), owner_(owner), font_(font) {}

// Creates the window on demand. After a WM_DESTROY has cleared hwnd_, the next call creates it
// again.
void VoiceOptionsWindow::made() {
    if (!hwnd_) create();
}

void VoiceOptionsWindow::create() {
    registerWindowClass(ClassName, &windowProcFor<VoiceOptionsWindow>, buttonFaceBackground());
    {
        // The DPI comes from the screen rather than the owner, and falls back to 96 if it cannot
        // be read.
        WindowDC screen(nullptr);
        dpi_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
        if (dpi_ <= 0) dpi_ = 96;
    }
    hwnd_ = CreateWindowExW(ExStyle, ClassName, wide(std::u16string(kVoiceOptionsTitle)), Style, CW_USEDEFAULT,
                            CW_USEDEFAULT, 100, 100, owner_, nullptr, GetModuleHandleW(nullptr), this);
    // If creation fails, no controls are made, and show() returns without showing anything.
    if (!hwnd_) return;
    RECT frame{0, 0, scaled(ClientWidth), scaled(ClientHeight)};
    AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // control() does not add WS_VISIBLE itself, so each control asks for it.
    control(L"BUTTON", u"发音引擎选择（纯英文朗读模式）", WS_VISIBLE | BS_GROUPBOX, 0, 10, 8, 360, 60);
    voices_ = control(WC_COMBOBOXW, {}, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, VoicesId, 22, 32, 336,
                      200);
    control(L"STATIC", u"语速细调", WS_VISIBLE, 0, 10, 84, 80, 20);
    rate_ = control(TRACKBAR_CLASSW, {}, WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, RateId, 90, 78, 230, 32);
    rateValue_ = control(L"STATIC", {}, WS_VISIBLE | SS_RIGHT, 0, 322, 84, 40, 20);
    // The rate runs from -10 to 10, with one step per page key.
    SendMessageW(rate_, TBM_SETRANGE, FALSE, MAKELPARAM(-10, 10));
    SendMessageW(rate_, TBM_SETPAGESIZE, 0, 1);
    control(L"STATIC", u"音量调节", WS_VISIBLE, 0, 10, 130, 80, 20);
    volume_ = control(TRACKBAR_CLASSW, {}, WS_VISIBLE | WS_TABSTOP | TBS_HORZ, VolumeId, 90, 124, 230, 32);
    // The volume runs from 0 to 255 in pages of 16 and starts at the top.
    SendMessageW(volume_, TBM_SETRANGE, FALSE, MAKELPARAM(0, 255));
    SendMessageW(volume_, TBM_SETPAGESIZE, 0, 16);
    SendMessageW(volume_, TBM_SETPOS, TRUE, 255);
    control(L"STATIC", u"音频文件格式", WS_VISIBLE, 0, 10, 178, 90, 20);
    formats_ = control(WC_COMBOBOXW, {}, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, FormatsId, 100, 174,
                       220, 300);
    // The format indexes follow the order of kWaveFormats, and setFormat() and chooseWaveFormat()
    // use the same indexes.
    for (std::u16string_view name : kWaveFormats)
        SendMessageW(formats_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(std::u16string(name))));
    control(L"BUTTON", u"测试", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, TestId, 270, 240, 90, 30);
}

VoiceOptionsWindow::~VoiceOptionsWindow() {
    // Destroys the window only if it still exists.
    if (hwnd_) DestroyWindow(hwnd_);
}

HWND VoiceOptionsWindow::control(const wchar_t* cls, const std::u16string& text, DWORD style, int id, int x, int y,
                                 int w, int h) {
    HWND c = CreateWindowExW(0, cls, wide(text), WS_CHILD | style, scaled(x), scaled(y), scaled(w), scaled(h), hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    return c;
}

void VoiceOptionsWindow::show() {
    made();
    if (!hwnd_) return;
    // Centres the window only when it opens, so a window that is already visible keeps its place.
    if (!IsWindowVisible(hwnd_)) centreOnOwner(hwnd_, owner_);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
}

void VoiceOptionsWindow::setVoices(const std::vector<std::u16string>& voices, int selected) {
    made();
    // Empties the list before refilling it. A selected index of -1 leaves nothing chosen.
    SendMessageW(voices_, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& v : voices) SendMessageW(voices_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(v)));
    SendMessageW(voices_, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void VoiceOptionsWindow::setRate(int rate) {
    made();
    SendMessageW(rate_, TBM_SETPOS, TRUE, rate);
    SetWindowTextW(rateValue_, wide(toU16(rate)));
}

void VoiceOptionsWindow::setVolume(std::optional<int> volume) {
    made();
    // Without a volume the slider is greyed out and keeps its last position.
    EnableWindow(volume_, volume.has_value());
    // The user's drag is not overtaken by the refresh.
    if (volume && GetCapture() != volume_) SendMessageW(volume_, TBM_SETPOS, TRUE, *volume);
}

void VoiceOptionsWindow::setFormat(int index) {
    made();
    SendMessageW(formats_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

LRESULT VoiceOptionsWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    VoiceOptions& options = *logic_;
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wparam) == CBN_SELCHANGE && LOWORD(wparam) == VoicesId) {
            // The voice index comes from the combo box, and is -1 when nothing is chosen.
            options.chooseVoice(static_cast<int>(SendMessageW(voices_, CB_GETCURSEL, 0, 0)), true);
            return 0;
        }
        if (HIWORD(wparam) == CBN_SELCHANGE && LOWORD(wparam) == FormatsId) {
            options.chooseWaveFormat(static_cast<int>(SendMessageW(formats_, CB_GETCURSEL, 0, 0)));
            return 0;
        }
        if (LOWORD(wparam) == TestId && HIWORD(wparam) == BN_CLICKED) {
            options.test();
            return 0;
        }
        break;
    case WM_HSCROLL: {
        // For a trackbar, lparam is the control's handle, which tells the two sliders apart.
        const HWND bar = reinterpret_cast<HWND>(lparam);
        const int position = static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0));
        if (bar == rate_) {
            options.rateMoved(position);
            // The value shown beside the rate slider follows every move of the thumb, while
            // setRate() sets it when the logic changes the rate.
            SetWindowTextW(rateValue_, wide(toU16(position)));
        } else if (bar == volume_) {
            options.volumeMoved(position);
        }
        return 0;
    }
    case WM_CLOSE:
        ShowWindow(hwnd_, SW_HIDE);  // kept for the program's life
        options.closed();
        return 0;
    case WM_DESTROY:
        // Clearing hwnd_ stops the destructor from destroying the window twice, and lets made()
        // create it again later.
        hwnd_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
