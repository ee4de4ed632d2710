#pragma once
// A clipboard viewer of the classic kind (SetClipboardViewer) that counts the change
// notifications it hears and passes them on down the chain, as a well-behaved viewer does. It
// joins the chain when made and leaves it when it goes.
#include <windows.h>

namespace tessarin::wintest {

class ClassicViewer {
public:
    ClassicViewer() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ClassicViewer::proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = ClassName;
        RegisterClassW(&wc);  // fails harmlessly for the second viewer of a run
        hwnd_ = CreateWindowExW(0, ClassName, L"classic viewer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, this);
        if (hwnd_) next_ = SetClipboardViewer(hwnd_);
    }
    ~ClassicViewer() {
        if (!hwnd_) return;
        ChangeClipboardChain(hwnd_, next_);
        DestroyWindow(hwnd_);
    }
    ClassicViewer(const ClassicViewer&) = delete;
    ClassicViewer& operator=(const ClassicViewer&) = delete;

    HWND hwnd() const { return hwnd_; }
    int notifications() const { return notifications_; }
    void resetCount() { notifications_ = 0; }

private:
    static constexpr wchar_t ClassName[] = L"TessarinClassicViewer";

    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
        auto* self = reinterpret_cast<ClassicViewer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (!self) return DefWindowProcW(hwnd, msg, wparam, lparam);
        switch (msg) {
        case WM_DRAWCLIPBOARD:
            ++self->notifications_;
            if (self->next_) SendMessageW(self->next_, msg, wparam, lparam);
            return 0;
        case WM_CHANGECBCHAIN:
            if (reinterpret_cast<HWND>(wparam) == self->next_)
                self->next_ = reinterpret_cast<HWND>(lparam);
            else if (self->next_)
                SendMessageW(self->next_, msg, wparam, lparam);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wparam, lparam);
        }
    }

    HWND hwnd_ = nullptr;
    HWND next_ = nullptr;
    int notifications_ = 0;
};

}  // namespace tessarin::wintest
