// A clipboard operation that fails half-way must not keep the clipboard open: while this program
// holds it, no other program can copy.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

#include "clipboard_wait.h"
#include "core/activation.h"
#include "core/clipboard_monitor.h"
#include "fakes/fake_listeners.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_ui.h"
#include "win32/win_clipboard.h"
#include "win32/win_event_loop.h"

namespace tessarin {
namespace {

// The real clipboard, except that the system refuses to empty it.
class RefusingEmpty final : public Clipboard {
public:
    explicit RefusingEmpty(Clipboard& real) : real_(real) {}
    void empty() override { throw std::runtime_error("EmptyClipboard refused"); }
    std::vector<std::uint32_t> formats() override { return real_.formats(); }
    std::u16string formatName(std::uint32_t f) override { return real_.formatName(f); }
    std::optional<Bytes> globalData(std::uint32_t f) override { return real_.globalData(f); }
    bool setGlobalData(std::uint32_t f, const Bytes& b) override { return real_.setGlobalData(f, b); }
    std::uint32_t registerFormat(const std::u16string& n) override { return real_.registerFormat(n); }
    bool hasFormat(std::uint32_t f) override { return real_.hasFormat(f); }
    std::optional<std::u16string> readText() override { return real_.readText(); }
    bool writeText(const std::u16string& t) override { return real_.writeText(t); }

private:
    bool open() override { return static_cast<bool>(opened_ = real_.tryOpen()); }
    void close() override { opened_.close(); }
    Clipboard& real_;
    Opened opened_;
};

TEST(ClipboardRefused, ActivatingAnEmptyEntryLeavesTheClipboardFreeWhenEmptyingFails) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"refused", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    {
        win::WinEventLoop loop;
        win::WinClipboard real(owner);
        RefusingEmpty clipboard(real);
        win::WinViewerChain chain(owner, owner);
        fakes::FakeSound sound;
        fakes::FakeMainView view;
        fakes::FakeDialogs dialogs;
        fakes::FakeShell shell;
        HistoryStore store;
        Options options;
        PasteState paste;
        const AppPaths paths{};
        SoundCues cues(sound, paths.soundFolder());
        fakes::RecordingMonitorListener listener;
        fakes::FakeHintWindow hint;
        ClipboardMonitor monitor(
            MonitorContext{clipboard, chain, loop, cues, view, dialogs, store, options, paste, paths, listener});
        Activation activation(
            ActivationContext{clipboard, loop, store, options, paste, monitor, view, dialogs, shell, hint});
        store.clearRows();
        store.addRow(makeText(u""));
        // Under Wine the desktop process may hold the clipboard for a moment (see clipboard_wait.h).
        ASSERT_TRUE(wintest::openWaiting(real));

        EXPECT_THROW(activation.putOnClipboard(0), std::runtime_error);
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
        if (GetOpenClipboardWindow() == owner) CloseClipboard();
    }
    DestroyWindow(owner);
}

}  // namespace
}  // namespace tessarin
