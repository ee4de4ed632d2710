#include "win32/win_mouse_hooks.h"

#include "win32/injected_marker.h"
#include "win32/window_class.h"

namespace tessarin::win {

WinMouseHooks* WinMouseHooks::instance_ = nullptr;

namespace {
constexpr wchar_t QueueClass[] = L"TessarinMouseEvents";
constexpr UINT WM_MOUSE_EVENTS = WM_APP + 1;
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
    return static_cast<bool>(hook_);
}

void WinMouseHooks::stopMouseHook() {
    hook_.reset();
    onMouse_ = nullptr;
    while (ring_.pop()) {
    }
}

PointerMetrics WinMouseHooks::pointerMetrics() {
    PointerMetrics m;
    m.doubleClickMs = static_cast<int>(GetDoubleClickTime());
    m.doubleClickWidth = GetSystemMetrics(SM_CXDOUBLECLK);
    m.doubleClickHeight = GetSystemMetrics(SM_CYDOUBLECLK);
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
    if (!ring_.push(e)) return;  // far behind: the event is dropped rather than the hook held up
    if (!posted_) posted_ = PostMessageW(window_, WM_MOUSE_EVENTS, 0, 0) != FALSE;
}

LRESULT CALLBACK WinMouseHooks::hookProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION && instance_ && instance_->hook_)
        instance_->record(wparam, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lparam));
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

void WinMouseHooks::deliver() {
    posted_ = false;
    // One at a time: a gesture that pumps messages takes the later events itself, in order.
    // The callback is copied: a gesture may stop and restart the hook while it runs.
    while (std::optional<MouseHookEvent> e = ring_.pop()) {
        if (!hook_ || !onMouse_) continue;
        const std::function<void(const MouseHookEvent&)> onMouse = onMouse_;
        onMouse(*e);
    }
}

LRESULT CALLBACK WinMouseHooks::windowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_MOUSE_EVENTS) {
        if (auto* self = reinterpret_cast<WinMouseHooks*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) self->deliver();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace tessarin::win
