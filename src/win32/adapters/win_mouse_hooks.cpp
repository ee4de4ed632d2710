#include "win32/adapters/win_mouse_hooks.h"

#include "win32/adapters/injected_marker.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

WinMouseHooks* WinMouseHooks::instance_ = nullptr;

namespace {
constexpr wchar_t QueueClass[] = L"TessarinMouseEvents";
constexpr UINT WM_MOUSE_EVENTS = WM_APP + 1;
constexpr UINT_PTR WatchTimerId = 1;

bool isMove(const MouseHookEvent& e) { return e.action == MouseAction::Move; }
}  // namespace

WinMouseHooks::WinMouseHooks() {
    instance_ = this;
    registerWindowClass(QueueClass, &WinMouseHooks::windowProc);
    window_ = CreateWindowExW(0, QueueClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WinMouseHooks::~WinMouseHooks() {
    hook_.reset();
    if (window_) DestroyWindow(window_);
    if (instance_ == this) instance_ = nullptr;
}

bool WinMouseHooks::startMouseHook(std::function<void(const MouseHookEvent&)> onMouse) {
    if (hook_) return true;
    if (!window_) return false;
    onMouse_ = std::move(onMouse);
    hook_ = UniqueHook(SetWindowsHookExW(WH_MOUSE_LL, &WinMouseHooks::hookProc, GetModuleHandleW(nullptr), 0));
    updateWatchTimer();
    return static_cast<bool>(hook_);
}

bool WinMouseHooks::reinstallMouseHook() {
    if (!hook_) return true;
    hook_.reset();
    hook_ = UniqueHook(SetWindowsHookExW(WH_MOUSE_LL, &WinMouseHooks::hookProc, GetModuleHandleW(nullptr), 0));
    updateWatchTimer();
    return static_cast<bool>(hook_);
}

void WinMouseHooks::stopMouseHook() {
    hook_.reset();
    onMouse_ = nullptr;
    updateWatchTimer();
    while (ring_.pop()) {
    }
}

void WinMouseHooks::watchPointer(bool on) {
    watching_ = on;
    updateWatchTimer();
}

void WinMouseHooks::updateWatchTimer() {
    // The timer runs while a running hook's moves are watched; it only takes what is waiting.
    const bool wanted = hook_ && watching_ && window_;
    if (wanted == timerOn_) return;
    if (wanted) timerOn_ = SetTimer(window_, WatchTimerId, WatchedMoveDelayMs, nullptr) != 0;
    else {
        KillTimer(window_, WatchTimerId);
        timerOn_ = false;
    }
}

PointerMetrics WinMouseHooks::pointerMetrics() {
    PointerMetrics m;
    m.dragWidth = GetSystemMetrics(SM_CXDRAG);
    m.dragHeight = GetSystemMetrics(SM_CYDRAG);
    return m;
}

void WinMouseHooks::record(WPARAM message, const MSLLHOOKSTRUCT& data) {
    MouseHookEvent e;
    switch (message) {
    case WM_MOUSEMOVE: e.action = MouseAction::Move; break;
    case WM_LBUTTONDOWN: e.action = MouseAction::Down; e.button = MouseButton::Left; break;
    case WM_LBUTTONUP: e.action = MouseAction::Up; e.button = MouseButton::Left; break;
    case WM_RBUTTONDOWN: e.action = MouseAction::Down; e.button = MouseButton::Right; break;
    case WM_RBUTTONUP: e.action = MouseAction::Up; e.button = MouseButton::Right; break;
    case WM_MBUTTONDOWN: e.action = MouseAction::Down; e.button = MouseButton::Middle; break;
    case WM_MBUTTONUP: e.action = MouseAction::Up; e.button = MouseButton::Middle; break;
    default: return;  // wheels and extra buttons make no gesture
    }
    e.x = data.pt.x;
    e.y = data.pt.y;
    e.timeMs = data.time;
    e.injectedByUs = (data.flags & LLMHF_INJECTED) && data.dwExtraInfo == InjectedMarker;
    // A full ring lets its oldest move go; full of button events (the UI thread far behind), the
    // event is dropped rather than the hook held up.
    if (!ring_.pushMakingRoom(e, isMove)) return;
    // A move waits for the next button event or the watch timer.
    if (e.action != MouseAction::Move && !posted_) posted_ = PostMessageW(window_, WM_MOUSE_EVENTS, 0, 0) != FALSE;
}

LRESULT CALLBACK WinMouseHooks::hookProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION && instance_ && instance_->hook_)
        instance_->record(wparam, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lparam));
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

void WinMouseHooks::deliver() {
    // One at a time: a gesture that pumps messages takes the later events itself, in order.
    // The callback is copied: a gesture may stop and restart the hook while it runs.
    while (std::optional<MouseHookEvent> e = ring_.pop()) {
        if (!hook_ || !onMouse_) continue;
        const std::function<void(const MouseHookEvent&)> onMouse = onMouse_;
        onMouse(*e);
    }
}

LRESULT CALLBACK WinMouseHooks::windowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_MOUSE_EVENTS || (msg == WM_TIMER && wparam == WatchTimerId)) {
        if (auto* self = reinterpret_cast<WinMouseHooks*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
            // The posted message is taken: the next button event posts again. The timer leaves a
            // message on its way to come.
            if (msg == WM_MOUSE_EVENTS) self->posted_ = false;
            self->deliver();
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace tessarin::win
