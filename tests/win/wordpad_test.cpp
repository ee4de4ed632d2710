// A formatted copy made by a real editor keeps its rich text through capture and restore.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/clip_package.h"
#include "win32/adapters/win_clipboard.h"
#include "win32/adapters/win_event_loop.h"
#include "wordpad.h"

namespace tessarin {
namespace {

// Returns the first record whose name matches exactly, or null when none does; each caller asserts
// on null before dereferencing.
const PackageRecord* byName(const std::vector<PackageRecord>& records, const std::u16string& name) {
    for (const auto& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

TEST(WordpadCopy, RichTextFormatSurvivesCaptureAndRestore) {
    // The source has plain, bold and italic runs, so the copy carries formatting that plain text
    // cannot hold.
    const wintest::Wordpad wordpad("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold} {\\i italic} end\\par}",
                                   L"tessarin_wordpad_test.rtf");
    ASSERT_NE(wordpad.editor(), nullptr) << "wordpad's editor did not appear";

    // A message-only window gives the clipboard adapter an owner without showing anything on
    // screen.
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    win::WinClipboard clipboard(owner);
    win::WinEventLoop loop;
    wordpad.copyAll();
    // Pumps messages so the editor's copy settles before it is captured.
    wintest::pumpFor(300);

    const Bytes first = capturePackage(clipboard, loop);
    const auto records = decodePackage(first);
    const PackageRecord* rtf = byName(records, u"Rich Text Format");
    ASSERT_NE(rtf, nullptr) << "the copy has no rich text";
    // Rich text is byte data, so the block is read as a narrow string and searched for the bold
    // run's word.
    const std::string rtfText(rtf->data.begin(), rtf->data.end());
    EXPECT_NE(rtfText.find("bold"), std::string::npos);

    // Somebody else takes the clipboard; restoring brings the rich text back byte for byte.
    ASSERT_TRUE(clipboard.writeText(u"something else"));
    // Restores from the first capture's bytes, so the final check covers the whole capture,
    // restore and recapture path.
    restorePackage(clipboard, loop, first);
    const auto again = decodePackage(capturePackage(clipboard, loop));
    const PackageRecord* back = byName(again, u"Rich Text Format");
    ASSERT_NE(back, nullptr);
    // rtf still points into records from the first capture, so it stays valid after the clipboard
    // was overwritten.
    EXPECT_EQ(back->data, rtf->data);
    DestroyWindow(owner);
}

}  // namespace
}  // namespace tessarin
