#pragma once
// A clipboard viewer of the classic kind, as other clipboard tools are: it joins the viewer chain,
// counts the change notifications it hears and passes them on, as every member of the chain must.
// Used by the Windows tests and by the rate bench's driver (tests/win/helpers/capture_rate.cpp).
#include <windows.h>

#include <atomic>

namespace tessarin::wintest {

class ClassicViewer {
public:
    // Creates the window on the calling thread and joins the chain (in front of it).
    ClassicViewer() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ClassicViewer::proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TessarinClassicViewer";
        RegisterClassW(&wc);  // fails harmlessly for the second viewer
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"classic viewer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, nullptr);
        next_ = SetClipboardViewer(hwnd_);
    }
    ~ClassicViewer() { leave(); }
    ClassicViewer(const ClassicViewer&) = delete;
    ClassicViewer& operator=(const ClassicViewer&) = delete;

    HWND hwnd() const { return hwnd_; }
    static std::atomic<long>& heard() { return heard_; }
    long notifications() const { return heard_; }
    void resetCount() { heard_ = 0; }
    // Leaves the chain and destroys the window (once).
    void leave() {
        if (!hwnd_) return;
        ChangeClipboardChain(hwnd_, next_);
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
        switch (msg) {
        case WM_DRAWCLIPBOARD:
            ++heard_;
            if (next_) SendMessageW(next_, msg, wparam, lparam);
            return 0;
        case WM_CHANGECBCHAIN:
            if (reinterpret_cast<HWND>(wparam) == next_)
                next_ = reinterpret_cast<HWND>(lparam);
            else if (next_)
                SendMessageW(next_, msg, wparam, lparam);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wparam, lparam);
        }
    }

    HWND hwnd_ = nullptr;
    // One viewer at a time in a process.
    static inline HWND next_ = nullptr;
    static inline std::atomic<long> heard_{0};
};

}  // namespace tessarin::wintest
