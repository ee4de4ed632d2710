#pragma once
#include <windows.h>

#include <utility>

#include "platform/clipboard.h"

namespace tessarin::win {

// The Windows clipboard, opened for one owner window.
class WinClipboard final : public Clipboard {
public:
    explicit WinClipboard(HWND owner) : owner_(owner) {}

    void empty() override;
    std::vector<std::uint32_t> formats() override;
    std::u16string formatName(std::uint32_t format) override;
    std::optional<Bytes> globalData(std::uint32_t format) override;
    std::optional<std::size_t> globalSize(std::uint32_t format) override;
    bool appendGlobalData(std::uint32_t format, Bytes& out) override;
    bool setGlobalData(std::uint32_t format, const Bytes& bytes) override;
    std::uint32_t registerFormat(const std::u16string& name) override;
    bool hasFormat(std::uint32_t format) override;
    std::uint32_t sequenceNumber() override { return GetClipboardSequenceNumber(); }
    std::optional<std::u16string> readText() override;
    bool writeText(const std::u16string& text) override;

private:
    bool open() override;
    void close() override;

    // The global block of a format that globalData may copy; null for the other handles.
    HANDLE globalBlock(std::uint32_t format);

    HWND owner_;
    bool open_ = false;  // so that the text helpers read inside an open without closing it
};

// The main window's place in the clipboard viewer chain.
class WinViewerChain final : public ViewerChain {
public:
    WinViewerChain(HWND self, HWND application) : self_(self), application_(application) {}

    WindowId self() const override { return reinterpret_cast<WindowId>(self_); }
    WindowId application() const override { return reinterpret_cast<WindowId>(application_); }
    WindowId join() override;
    void leave(WindowId next) override;
    void notifyChainChange(WindowId to, WindowId removed, WindowId next) override;
    WindowId head() override;
    void passOn(WindowId next) override;

    // While a WM_DRAWCLIPBOARD is handled (the notifications nested in its waits included), its
    // parameters go on to the next viewer as they came.
    class Hearing {
    public:
        Hearing(WinViewerChain& chain, WPARAM wparam, LPARAM lparam)
            : chain_(chain), wparam_(std::exchange(chain.wparam_, wparam)), lparam_(std::exchange(chain.lparam_, lparam)) {}
        Hearing(const Hearing&) = delete;
        Hearing& operator=(const Hearing&) = delete;
        ~Hearing() {
            chain_.wparam_ = wparam_;
            chain_.lparam_ = lparam_;
        }

    private:
        WinViewerChain& chain_;
        WPARAM wparam_;
        LPARAM lparam_;
    };

private:
    HWND self_;
    HWND application_;
    WPARAM wparam_ = 0;
    LPARAM lparam_ = 0;
};

}  // namespace tessarin::win
