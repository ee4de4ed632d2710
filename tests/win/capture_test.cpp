// The whole program hosted in the test process, capturing what other processes copy.
#include <gtest/gtest.h>

#include "classic_viewer.h"
#include "support/temp_folder.h"
#include "classic_viewer.h"
#include "hosted_app_folder.h"
#include "message_pump.h"
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "core/clip_package.h"
#include "core/package_budget.h"
#include "win32/program.h"

namespace tessarin {
namespace {

std::wstring besideTests(const wchar_t* name) { return (wintest::testsFolder() / name).wstring(); }

using wintest::pumpFor;
using wintest::pumpUntil;

// A helper program; it must start.
class Helper : public wintest::HelperProcess {
public:
    explicit Helper(const std::wstring& args) : HelperProcess(args) {
        if (!started()) ADD_FAILURE() << "cannot start helper";
    }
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
        window_ = std::make_unique<win::Program>(
            win::Program::Config{folder_, /*quitOnDestroy=*/false, SW_SHOWNOACTIVATE});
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
    std::unique_ptr<win::Program> window_;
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

TEST(HostedProgramChain, EarlierViewerStillHearsOfChangesButNotOfTheProgramsOwnCopy) {
    wintest::ClassicViewer viewer;  // joined before the program
    ASSERT_NE(viewer.hwnd(), nullptr);
    std::atomic<long>& viewerNotifications = wintest::ClassicViewer::heard();
    pumpFor(200);

    const auto folder = std::filesystem::temp_directory_path() / (L"tessarin_win_" + uniqueText(L"chain"));
    std::filesystem::create_directories(folder);
    {
        wintest::prepareAppFolder(folder);
        win::Program window(win::Program::Config{folder, false, SW_SHOWNOACTIVATE});
        ASSERT_TRUE(window.create());
        pumpFor(300);
        EXPECT_EQ(GetClipboardViewer(), window.hwnd());
        App& app = window.app();

        viewer.resetCount();
        const int before = app.store().count();
        const std::wstring text = uniqueText(L"chain");
        Helper put(putTextArgs(text));
        ASSERT_TRUE(put.finishPumping());
        EXPECT_TRUE(pumpUntil([&] { return viewer.notifications() >= 1 && app.store().count() == before + 1; }, 5000));
        EXPECT_EQ(app.store().text(app.store().count() - 1), u16(text));

        // The program's own copy: neither recorded nor passed on.
        viewer.resetCount();
        const std::u16string own = u"本程序自己的复制";
        ASSERT_TRUE(app.monitor().putOwnText(own));
        pumpFor(700);
        EXPECT_EQ(app.store().count(), before + 1);
        EXPECT_EQ(viewer.notifications(), 0);
        // Its mark was used by its own notification: the next copy is recorded and passed on.
        const std::wstring next = uniqueText(L"next");
        Helper putNext(putTextArgs(next));
        ASSERT_TRUE(putNext.finishPumping());
        EXPECT_TRUE(pumpUntil([&] { return viewer.notifications() >= 1 && app.store().count() == before + 2; }, 5000));
        EXPECT_EQ(app.store().text(app.store().count() - 1), u16(next));
    }
    // The program left the chain when its window went: the earlier viewer is the head again.
    pumpFor(100);
    EXPECT_EQ(GetClipboardViewer(), viewer.hwnd());
    viewerNotifications = 0;
    Helper put(putTextArgs(uniqueText(L"after")));
    ASSERT_TRUE(put.finishPumping());
    EXPECT_TRUE(pumpUntil([&] { return viewerNotifications >= 1; }, 3000));

    viewer.leave();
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


// The rows whose text starts with `prefix` followed by a space, as the numbers after it.
std::vector<int> numberedRows(App& app, const std::wstring& prefix) {
    const std::u16string start = u16(prefix + L" ");
    std::vector<int> out;
    for (int i = 0; i < app.store().count(); ++i) {
        const std::u16string& text = app.store().text(i);
        if (text.compare(0, start.size(), start) == 0) out.push_back(std::stoi(std::string(text.begin() + static_cast<std::ptrdiff_t>(start.size()), text.end())));
    }
    return out;
}

std::wstring burstArgs(int count, const wchar_t* rate, const std::wstring& prefix, const wchar_t* extra = L"") {
    return L"\"" + besideTests(L"clip_burst.exe") + L"\" " + std::to_wstring(count) + L" " + rate + L" " + prefix + extra;
}

TEST_F(HostedProgram, ABurstOfFastCopiesFromAnotherProcessIsRecordedWholeAndInOrder) {
    const std::wstring prefix = L"burst" + std::to_wstring(GetTickCount64() % 100000);
    // A first copy, so that what the program does once after its start (the first sound loads the
    // sound system) is behind it.
    const int start = count();
    Helper first(putTextArgs(uniqueText(L"first")));
    ASSERT_TRUE(first.finishPumping());
    ASSERT_TRUE(pumpUntil([&] { return count() == start + 1; }, 5000));
    pumpFor(400);
    const int before = count();
    Helper burst(burstArgs(50, L"25", prefix));
    ASSERT_TRUE(burst.finishPumping(20000));
    pumpUntil([&] { return count() >= before + 50; }, 5000);
    pumpFor(300);
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(numberedRows(app(), prefix), expected);
}

TEST_F(HostedProgram, HeavyCopiesKeepTheirTextsInOrderAndPackagesWithoutTheLargeFormat) {
    const std::wstring prefix = L"heavy" + std::to_wstring(GetTickCount64() % 100000);
    const UINT heavy = RegisterClipboardFormatW(L"Tessarin Heavy Format");
    const int before = count();
    // Twenty copies, each a text and a 50 MB private format; each from a program of its own,
    // the next once the program has recorded the last.
    for (int i = 1; i <= 20; ++i) {
        Helper copy(burstArgs(1, L"1", prefix + L"-" + std::to_wstring(i), L" \"Tessarin Heavy Format\" 50"));
        ASSERT_TRUE(copy.finishPumping(20000)) << i;
        ASSERT_TRUE(pumpUntil([&] { return count() == before + i; }, 10000)) << "copy " << i << " not recorded";
    }
    for (int i = 1; i <= 20; ++i) {
        const HistoryEntry& entry = app().store().at(before + i - 1);
        EXPECT_EQ(entry.str(), u16(prefix + L"-" + std::to_wstring(i) + L" 1"));
        ASSERT_TRUE(entry.hasPackage()) << i;  // the text formats fit
        for (const PackageRecord& r : decodePackage(*entry.package)) {
            EXPECT_NE(r.name, u"Tessarin Heavy Format") << i;
            EXPECT_NE(r.format, heavy) << i;
        }
    }
    EXPECT_EQ(packageBoundsText(app().options(), app().store().packages()),
              u"剪切板格式包：每次最多 16 MB，本次会话共 256 MB；已省略 20 个格式，已释放 0 个旧格式包");
}

}  // namespace
}  // namespace tessarin
