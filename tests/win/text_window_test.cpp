// The whole main window in-process with a temporary AppFolder: the search box filters the rows
// the real list view shows as the user types, and the formatted view's "保存修改" writes back rich
// text that still holds the bold run of the copy the entry was made from.
#include <gtest/gtest.h>

#include "hosted_main_window.h"
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "core/clip_package.h"
#include "listtools/rich_text.h"
#include "win32/windows/formatted_view_window.h"
#include "win32/program.h"

namespace tessarin::win {
namespace {

namespace fs = std::filesystem;

void pump() { wintest::pumpMessages(); }

class TextWindow : public wintest::HostedMainWindow {
protected:
    void SetUp() override { host("tessarin_text", {u"alpha", u"Bravo 中文", u"charlie", u"delta 中文", u"echo"}, 760, 520); }
    int shownRows() { return ListView_GetItemCount(window->mainWindow().listView()); }
    // Keys as the user types them into the focused search box.
    void type(const std::wstring& text) {
        HWND box = window->mainWindow().searchBox();
        for (wchar_t c : text) SendMessageW(box, WM_CHAR, c, 1);
        pump();
    }
    void key(WPARAM vk) {
        SendMessageW(window->mainWindow().searchBox(), WM_KEYDOWN, vk, 1);
        SendMessageW(window->mainWindow().searchBox(), WM_KEYUP, vk, 0xC0000001);
        pump();
    }
    std::wstring shownCaption(int row) {
        wchar_t buffer[128] = {};
        ListView_GetItemText(window->mainWindow().listView(), row, 0, buffer, 128);
        return buffer;
    }
};

TEST_F(TextWindow, TypingIntoTheSearchBoxFiltersTheShownRows) {
    ASSERT_NE(window->mainWindow().searchBox(), nullptr);
    SetFocus(window->mainWindow().searchBox());
    EXPECT_EQ(shownRows(), 5);

    // Latin letters in either case, Chinese as it stands.
    type(L"b");
    EXPECT_EQ(shownRows(), 1);
    EXPECT_EQ(shownCaption(0), L"Bravo 中文");
    type(L"\b中文");  // Backspace reaches an edit control as a character
    EXPECT_EQ(shownRows(), 2);
    EXPECT_EQ(shownCaption(1), L"delta 中文");

    // Enter uses the first row shown: it becomes the store's current entry.
    key(VK_RETURN);
    EXPECT_EQ(window->app().store().selected(), 1);

    // Nothing matches: an empty list, and the store keeps every entry.
    type(L"zz");
    EXPECT_EQ(shownRows(), 0);
    EXPECT_EQ(window->app().store().count(), 5);

    // Esc clears the box and every row is back.
    key(VK_ESCAPE);
    EXPECT_EQ(GetWindowTextLengthW(window->mainWindow().searchBox()), 0);
    EXPECT_EQ(shownRows(), 5);
}

TEST_F(TextWindow, DeletingWhileFilteredActsOnTheRowsAsTheyAre) {
    SetFocus(window->mainWindow().searchBox());
    type(L"中文");
    ASSERT_EQ(shownRows(), 2);
    App& app = window->app();
    // The second row shown is the store's fourth.
    app.store().select(3);
    window->mainWindow().selectionChanged(3);
    app.commands().run("N28");
    pump();
    EXPECT_EQ(app.store().count(), 4);
    EXPECT_EQ(shownRows(), 1);
    EXPECT_EQ(shownCaption(0), L"Bravo 中文");
}

// Rich text as WordPad puts it on the clipboard: a plain run, a bold one, an italic one.
constexpr char WordpadRtf[] =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 plain \\b bold\\b0  \\i italic\\i0  end\\par\r\n}\r\n";

TEST_F(TextWindow, SavingTheFormattedViewKeepsTheBoldRun) {
    App& app = window->app();
    // The copy as the monitor records it: the clipboard's formats as a package.
    {
        Clipboard& clipboard = app.ports().clipboard;
        Clipboard::Opened open = clipboard.tryOpen();
        ASSERT_TRUE(open);
        clipboard.empty();
        const std::u16string text = u"plain bold italic end";
        Bytes unicode(reinterpret_cast<const std::uint8_t*>(text.c_str()),
                      reinterpret_cast<const std::uint8_t*>(text.c_str() + text.size() + 1));
        ASSERT_TRUE(clipboard.setGlobalData(cf::UnicodeText, unicode));
        ASSERT_TRUE(clipboard.setGlobalData(clipboard.registerFormat(u"Rich Text Format"),
                                            Bytes(WordpadRtf, WordpadRtf + sizeof WordpadRtf)));
    }
    const auto package = std::make_shared<const Bytes>(capturePackage(app.ports().clipboard, app.ports().loop));
    app.store().rows()[2] = HistoryEntry{makeText(u"plain bold italic end"), package, false};
    app.store().refreshSessionArchive();
    app.store().select(2);
    window->mainWindow().selectionChanged(2);

    app.commands().run("daigeshiliulan");
    pump();
    FormattedViewWindow* view = &window->formattedView();
    ASSERT_NE(view->hwnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(view->hwnd()));
    EXPECT_EQ(view->text(), u"plain bold italic end");

    view->pressSave();
    pump();
    const HistoryEntry& saved = app.store().at(2);
    ASSERT_TRUE(saved.hasPackage());
    EXPECT_EQ(saved.str(), u"plain bold italic end");
    std::string rtf;
    for (const PackageRecord& r : decodePackage(*saved.package))
        if (r.name == u"Rich Text Format") rtf.assign(r.data.begin(), r.data.end());
    ASSERT_FALSE(rtf.empty()) << "the saved package holds no rich text";
    bool boldRun = false, plainRun = false;
    for (const StyledRun& run : parseRtf(rtf, app.ports().codepage)) {
        if (run.style.bold && run.text.find(u"bold") != std::u16string::npos) boldRun = true;
        if (!run.style.bold && run.text.find(u"plain") != std::u16string::npos) plainRun = true;
    }
    EXPECT_TRUE(boldRun) << rtf;
    EXPECT_TRUE(plainRun) << rtf;
}

// An entry without a package shows its plain text, in the regular style.
TEST_F(TextWindow, AnEntryWithoutAPackageShowsPlainRegularText) {
    App& app = window->app();
    app.store().select(1);
    window->mainWindow().selectionChanged(1);
    app.commands().run("daigeshiliulan");
    pump();
    FormattedViewWindow* view = &window->formattedView();
    ASSERT_NE(view->hwnd(), nullptr);
    EXPECT_EQ(view->text(), u"Bravo 中文");
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(view->editor(), EM_SETSEL, 0, -1);
    SendMessageW(view->editor(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_FALSE((cf.dwMask & CFM_BOLD) && (cf.dwEffects & CFE_BOLD)) << view->document();
}

}  // namespace
}  // namespace tessarin::win
