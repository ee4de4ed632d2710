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
#include "fakes/forwarding_clipboard.h"
#include "fakes/fake_ui.h"
#include "win32/adapters/win_clipboard.h"
#include "win32/adapters/win_event_loop.h"

namespace tessarin {
namespace {

// The real clipboard, except that the system refuses to empty it.
class RefusingEmpty final : public fakes::ForwardingClipboard {
public:
    using ForwardingClipboard::ForwardingClipboard;
    void empty() override { throw std::runtime_error("EmptyClipboard refused"); }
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
