/*
 * Tests the package round trip of the Windows clipboard adapter: a package captured from the
 * clipboard decodes into records of format number, name and bytes, and restoring it must rebuild
 * the clipboard byte for byte. Each test gets a fresh message-only window as clipboard owner and a
 * WinClipboard bound to it, and passes the fixture's event loop to capture and restore. Two tests
 * start helper programs from the tests folder, one to put data on the clipboard and one to hold it
 * open. While those helpers run, the test pumps messages, because this thread's window owns the
 * clipboard.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "clipboard_wait.h"
#include "hosted_app_folder.h"
#include "core/clip_package.h"
#include "win32/adapters/win_clipboard.h"
#include "win32/adapters/win_event_loop.h"

namespace tessarin {
namespace {

// Full path of a helper program that sits in the tests folder.
std::wstring besideTests(const wchar_t* name) { return (wintest::testsFolder() / name).wstring(); }

// Starts a helper program; the handle closes with the object.
struct Helper {
    PROCESS_INFORMATION pi{};
    // A failed start records a test failure but leaves pi zeroed, so the destructor then skips the
    // handles.
    explicit Helper(const std::wstring& args) {
        // CreateProcessW may write into the command line it gets, so it receives this writable
        // copy rather than args.
        std::wstring line = args;
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            ADD_FAILURE() << "cannot start " << std::string(args.begin(), args.end());
    }
    // Waits up to ten seconds for the helper before closing both of its handles.
    ~Helper() {
        if (pi.hProcess) {
            WaitForSingleObject(pi.hProcess, 10000);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
    }
    DWORD wait() {
        WaitForSingleObject(pi.hProcess, 10000);
        // Stays 99 if the exit code cannot be read, so a failed query never looks like the
        // helper's success code 0.
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }
};

class WinClipboardPackage : public testing::Test {
protected:
    void SetUp() override {
        // A message-only window is enough to own the clipboard and is never shown.
        owner = CreateWindowExW(0, L"STATIC", L"clipboard test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        clipboard = std::make_unique<win::WinClipboard>(owner);
    }
    void TearDown() override {
        // The adapter is bound to owner, so it has to go before the window is destroyed.
        clipboard.reset();
        DestroyWindow(owner);
    }
    // Returns a pointer into records, valid only while that vector lives, or nullptr when no
    // record has the name.
    const PackageRecord* find(const std::vector<PackageRecord>& records, const std::u16string& name) {
        for (const auto& r : records)
            if (r.name == name) return &r;
        return nullptr;
    }

    HWND owner = nullptr;
    win::WinEventLoop loop;
    std::unique_ptr<win::WinClipboard> clipboard;
};

TEST_F(WinClipboardPackage, ACopiedTextGivesTheFourTextFormats) {
    ASSERT_TRUE(clipboard->writeText(u"ab中"));
    // One text write yields exactly four records in this order, and standard formats carry no
    // name.
    const auto records = decodePackage(capturePackage(*clipboard, loop));
    ASSERT_EQ(records.size(), 4u);
    const std::uint32_t expected[] = {cf::UnicodeText, cf::Locale, cf::Text, cf::OemText};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].format, expected[i]);
        EXPECT_EQ(records[i].name, u"");
    }
    const Bytes unicode{'a', 0, 'b', 0, 0x2D, 0x4E, 0, 0};
    // Only a prefix is compared, since a record's data may run longer than the text. The eight
    // bytes are two per character for the three characters, plus a two-byte zero terminator.
    ASSERT_GE(records[0].data.size(), unicode.size());
    EXPECT_EQ(Bytes(records[0].data.begin(), records[0].data.begin() + 8), unicode);
    // The 8-bit text record must start with the two letters, two bytes for the last character and
    // a zero, 5 bytes in all. This holds only under a code page that gives that character two
    // bytes.
    const Bytes gbk{'a', 'b', 0xD6, 0xD0, 0};
    ASSERT_GE(records[2].data.size(), gbk.size());
    EXPECT_EQ(Bytes(records[2].data.begin(), records[2].data.begin() + 5), gbk);
    EXPECT_EQ(clipboard->readText(), u"ab中");
}

TEST_F(WinClipboardPackage, RegisteredFormatsRoundTripByteForByte) {
    const std::uint32_t html = clipboard->registerFormat(u"HTML Format");
    const std::uint32_t rtf = clipboard->registerFormat(u"Rich Text Format");
    Bytes htmlBlock(37, 0);
    // Fills the 37 bytes with 'A' to 'Z' and then 'A' to 'K', so a shifted or shortened copy would
    // not compare equal.
    for (std::size_t i = 0; i < htmlBlock.size(); ++i) htmlBlock[i] = static_cast<std::uint8_t>('A' + i % 26);
    // Bytes after the first zero, including the final 0x7F, must come back too, so the data cannot
    // be handled as a zero-ended string.
    const Bytes rtfBlock{'{', '\\', 'r', 't', 'f', '1', ' ', 'x', '}', 0, 0, 0, 0x7F};
    {
        // The inner block ends opened before capturePackage runs.
        const auto opened = wintest::openWaiting(*clipboard);
        ASSERT_TRUE(opened);
        clipboard->empty();
        ASSERT_TRUE(clipboard->setGlobalData(html, htmlBlock));
        ASSERT_TRUE(clipboard->setGlobalData(rtf, rtfBlock));
    }

    const Bytes package = capturePackage(*clipboard, loop);
    const auto records = decodePackage(package);
    const PackageRecord* h = find(records, u"HTML Format");
    const PackageRecord* r = find(records, u"Rich Text Format");
    ASSERT_NE(h, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(h->format, html);
    EXPECT_EQ(h->data, htmlBlock);
    EXPECT_EQ(r->data, rtfBlock);

    // Overwriting the clipboard first means the last capture can only match if the restore rebuilt
    // every format.
    ASSERT_TRUE(clipboard->writeText(u"something else"));
    restorePackage(*clipboard, loop, package);
    EXPECT_EQ(capturePackage(*clipboard, loop), package);
}

TEST_F(WinClipboardPackage, RestoreRegistersTheNameForTheCurrentNumber) {
    const Bytes data{'n', 'a', 'm', 'e', 'd', 0};
    // A number from another start of the system that this one has not handed out.
    const Bytes package = encodePackage({{0xFEDC, u"Tessarin Test Format", data}});
    // Restore has to register the stored name and write the data under whatever number this
    // session gives it, which the next lines check against 0xFEDC.
    restorePackage(*clipboard, loop, package);
    const std::uint32_t now = clipboard->registerFormat(u"Tessarin Test Format");
    EXPECT_NE(now, 0xFEDCu);
    EXPECT_TRUE(clipboard->hasFormat(now));
    const auto opened = wintest::openWaiting(*clipboard);
    ASSERT_TRUE(opened);
    EXPECT_EQ(clipboard->globalData(now), data);
}

TEST_F(WinClipboardPackage, RestoreOfAnEmptyPackageEmptiesTheClipboard) {
    ASSERT_TRUE(clipboard->writeText(u"x"));
    // After restoring this package, the earlier text must be gone and no format left at all.
    restorePackage(*clipboard, loop, {0x01, 0x00});
    const auto opened = wintest::openWaiting(*clipboard);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(clipboard->formats().empty());
}

TEST_F(WinClipboardPackage, AnotherProgramsRichTextIsCaptured) {
    Helper put(L"\"" + besideTests(L"clip_put.exe") + L"\" \"Rich Text Format\" \"{\\rtf1 hi}\" 13 hi");
    // Pumps in 10 ms steps for up to about ten seconds until the helper exits, since this thread's
    // window owns the clipboard the helper takes.
    for (int i = 0; i < 1000 && WaitForSingleObject(put.pi.hProcess, 0) != WAIT_OBJECT_0; ++i) loop.sleepPumping(10);
    // Exit code 0 is the helper's success; the test stops here otherwise.
    ASSERT_EQ(put.wait(), 0u);
    const auto records = decodePackage(capturePackage(*clipboard, loop));
    const PackageRecord* r = find(records, u"Rich Text Format");
    ASSERT_NE(r, nullptr);
    // Eleven bytes: the RTF text from the command line plus a terminating zero.
    EXPECT_EQ(r->data, (Bytes{'{', '\\', 'r', 't', 'f', '1', ' ', 'h', 'i', '}', 0}));
    EXPECT_EQ(clipboard->readText(), u"hi");
}

TEST_F(WinClipboardPackage, CaptureWaitsWhileAnotherProgramHoldsTheClipboard) {
    ASSERT_TRUE(clipboard->writeText(u"held"));
    // Both events are named, manual-reset and start unsignalled, so the helper can open them by
    // name and a set state stays set for the checks below.
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"TessarinClipHoldReady");
    HANDLE releasing = CreateEventW(nullptr, TRUE, FALSE, L"TessarinClipHoldReleasing");
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(releasing, nullptr);
    Helper hold(L"\"" + besideTests(L"clip_hold.exe") + L"\" 700 TessarinClipHoldReady TessarinClipHoldReleasing");
    // Keep pumping while waiting: the system talks to the clipboard owner (this thread's window)
    // when another program opens the clipboard.
    for (int i = 0; i < 1000 && WaitForSingleObject(ready, 0) != WAIT_OBJECT_0; ++i) loop.sleepPumping(10);
    ASSERT_EQ(WaitForSingleObject(ready, 0), WAIT_OBJECT_0);
    CloseHandle(ready);
    // The helper now holds the clipboard, so an immediate open fails.
    EXPECT_FALSE(clipboard->tryOpen());

    // The capture is started while the clipboard is still taken, so it has to wait rather than
    // fail.
    const auto records = decodePackage(capturePackage(*clipboard, loop));
    // The capture could only finish after the holder let go.
    EXPECT_EQ(WaitForSingleObject(releasing, 0), WAIT_OBJECT_0);
    CloseHandle(releasing);
    ASSERT_FALSE(records.empty());
    // The captured data is the text written before the helper started.
    EXPECT_EQ(records[0].format, cf::UnicodeText);
}

}  // namespace
}  // namespace tessarin
