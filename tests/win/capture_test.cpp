// The whole program hosted in the test process, capturing what other processes copy.
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "hosted_app_folder.h"
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/app.h"
#include "win32/main_window.h"

namespace tessarin {
namespace {

std::wstring besideTests(const wchar_t* name) { return (wintest::testsFolder() / name).wstring(); }

// Handles this thread's messages until the predicate holds or the time is up.
template <class Pred>
bool pumpUntil(Pred done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now < 20 ? deadline - now : 20),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void pumpFor(DWORD ms) {
    pumpUntil([] { return false; }, ms);
}

// A helper program; the handles close with the object.
class Helper {
public:
    explicit Helper(const std::wstring& args) {
        std::wstring line = args;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            ADD_FAILURE() << "cannot start helper";
    }
    ~Helper() {
        if (!pi_.hProcess) return;
        WaitForSingleObject(pi_.hProcess, 10000);
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    // Waits for the exit while this thread keeps handling its messages.
    bool finishPumping(DWORD timeoutMs = 10000) {
        return pi_.hProcess && pumpUntil([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; },
                                         timeoutMs);
    }
    // Waits for the exit without handling messages (notifications stay queued meanwhile).
    bool finishBlocking(DWORD timeoutMs = 10000) {
        return pi_.hProcess && WaitForSingleObject(pi_.hProcess, timeoutMs) == WAIT_OBJECT_0;
    }

private:
    PROCESS_INFORMATION pi_{};
};

std::wstring putTextArgs(const std::wstring& text) {
    return L"\"" + besideTests(L"clip_put.exe") + L"\" 13 \"" + text + L"\"";
}

std::wstring uniqueText(const wchar_t* prefix) {
    static int serial = 0;
    return std::wstring(prefix) + L" " + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++serial);
}

std::u16string u16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

// The program's main window in a temporary AppFolder of its own.
class HostedProgram : public testing::Test {
protected:
    void SetUp() override {
        wintest::prepareAppFolder(folder_);
        window_ = std::make_unique<win::MainWindow>(
            win::MainWindow::Config{folder_, /*quitOnDestroy=*/false, SW_SHOWNOACTIVATE});
        ASSERT_TRUE(window_->create());
        pumpFor(300);  // the notification of joining the chain
    }
    void TearDown() override {
        window_.reset();
        pumpFor(50);
    }
    App& app() { return window_->app(); }
    int count() { return app().store().count(); }
    bool lastIs(const std::wstring& text) { return count() > 0 && app().store().text(count() - 1) == u16(text); }

    support::TempFolder temp_{"tessarin_win_app"};
    std::filesystem::path folder_ = temp_.path();
    std::unique_ptr<win::MainWindow> window_;
};

TEST_F(HostedProgram, AnotherProcessCopyIsRecordedExactlyOnce) {
    const int before = count();
    const std::wstring text = uniqueText(L"来自另一个程序");
    Helper put(putTextArgs(text));
    ASSERT_TRUE(put.finishPumping());
    ASSERT_TRUE(pumpUntil([&] { return count() == before + 1; }, 5000));
    pumpFor(500);
    EXPECT_EQ(count(), before + 1);
    EXPECT_TRUE(lastIs(text));
    EXPECT_TRUE(app().store().at(count() - 1).hasPackage());
}

// A clipboard viewer of the classic kind, joined before the program.
int viewerNotifications = 0;
HWND viewerNext = nullptr;

LRESULT CALLBACK viewerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_DRAWCLIPBOARD:
        ++viewerNotifications;
        if (viewerNext) SendMessageW(viewerNext, msg, wparam, lparam);
        return 0;
    case WM_CHANGECBCHAIN:
        if (reinterpret_cast<HWND>(wparam) == viewerNext)
            viewerNext = reinterpret_cast<HWND>(lparam);
        else if (viewerNext)
            SendMessageW(viewerNext, msg, wparam, lparam);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wparam, lparam);
    }
}

TEST(HostedProgramChain, EarlierViewerStillHearsOfChangesButNotOfTheProgramsOwnCopy) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = viewerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TessarinEarlierViewer";
    RegisterClassW(&wc);
    HWND viewer = CreateWindowExW(0, wc.lpszClassName, L"earlier viewer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    ASSERT_NE(viewer, nullptr);
    viewerNext = SetClipboardViewer(viewer);
    pumpFor(200);

    const auto folder = std::filesystem::temp_directory_path() / (L"tessarin_win_" + uniqueText(L"chain"));
    std::filesystem::create_directories(folder);
    {
        wintest::prepareAppFolder(folder);
        win::MainWindow window(win::MainWindow::Config{folder, false, SW_SHOWNOACTIVATE});
        ASSERT_TRUE(window.create());
        pumpFor(300);
        EXPECT_EQ(GetClipboardViewer(), window.hwnd());
        App& app = window.app();

        viewerNotifications = 0;
        const int before = app.store().count();
        const std::wstring text = uniqueText(L"chain");
        Helper put(putTextArgs(text));
        ASSERT_TRUE(put.finishPumping());
        EXPECT_TRUE(pumpUntil([&] { return viewerNotifications >= 1 && app.store().count() == before + 1; }, 5000));
        EXPECT_EQ(app.store().text(app.store().count() - 1), u16(text));

        // The program's own copy: neither recorded nor passed on.
        viewerNotifications = 0;
        const std::u16string own = u"本程序自己的复制";
        app.monitor().expectOwnChange(own);
        ASSERT_TRUE(app.ports().clipboard.writeText(own));
        pumpFor(700);
        EXPECT_EQ(app.store().count(), before + 1);
        EXPECT_EQ(viewerNotifications, 0);
        EXPECT_FALSE(app.monitor().flags.skipNextNotification);
    }
    // The program left the chain when its window went: the earlier viewer is the head again.
    pumpFor(100);
    EXPECT_EQ(GetClipboardViewer(), viewer);
    viewerNotifications = 0;
    Helper put(putTextArgs(uniqueText(L"after")));
    ASSERT_TRUE(put.finishPumping());
    EXPECT_TRUE(pumpUntil([] { return viewerNotifications >= 1; }, 3000));

    ChangeClipboardChain(viewer, viewerNext);
    DestroyWindow(viewer);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

TEST_F(HostedProgram, ClipboardHeldByAnotherProcessDelaysTheCaptureWhileTheWindowAnswers) {
    const int before = count();
    const std::wstring text = uniqueText(L"held");
    // The copy's notification stays queued while this thread does not handle messages ...
    Helper put(putTextArgs(text));
    ASSERT_TRUE(put.finishBlocking());
    // ... until another process holds the clipboard open for 3 s.
    const std::wstring ready = L"TessarinHoldReady" + std::to_wstring(GetCurrentProcessId());
    const std::wstring releasing = L"TessarinHoldReleasing" + std::to_wstring(GetCurrentProcessId());
    HANDLE readyEvent = CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
    HANDLE releasingEvent = CreateEventW(nullptr, TRUE, FALSE, releasing.c_str());
    Helper hold(L"\"" + besideTests(L"clip_hold.exe") + L"\" 3000 " + ready + L" " + releasing);
    ASSERT_EQ(WaitForSingleObject(readyEvent, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(count(), before);

    // Another thread asks the window for answers during the hold.
    std::atomic<int> answered{0}, unanswered{0};
    std::atomic<bool> stop{false};
    HWND hwnd = window_->hwnd();
    std::thread prober([&] {
        while (!stop && WaitForSingleObject(releasingEvent, 0) != WAIT_OBJECT_0) {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result))
                ++answered;
            else
                ++unanswered;
            Sleep(200);
        }
    });

    const ULONGLONG start = GetTickCount64();
    const bool recorded = pumpUntil([&] { return count() == before + 1; }, 15000);
    const ULONGLONG elapsed = GetTickCount64() - start;
    stop = true;
    prober.join();
    CloseHandle(readyEvent);
    CloseHandle(releasingEvent);

    ASSERT_TRUE(recorded);
    EXPECT_TRUE(lastIs(text));
    EXPECT_GE(elapsed, 2000u);  // the capture waited for the clipboard
    EXPECT_GE(answered.load(), 5);
    EXPECT_EQ(unanswered.load(), 0);
    pumpFor(300);
    EXPECT_EQ(count(), before + 1);
}

}  // namespace
}  // namespace tessarin
