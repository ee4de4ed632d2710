// The formatted view over a fake editor: what it shows of an entry's package, how "保存修改"
// writes text and package back, package and HTML files, and the first-start introduction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "core/settings_table.h"
#include "listtools/formatted_view.h"
#include "listtools/rich_text.h"
#include "text_tools_fixture.h"

namespace tessarin::texttest {
namespace {

// Fixture for the formatted view. It switches formatted paste on for every test, so an entry with
// a package shows that package's styles unless a test turns the option off. Its helpers build
// packages and read records back out of a row's package.
class View : public TextToolsFixture {
protected:
    View() { app->options().formattedPaste = true; }
    FormattedView& formatted() { return app->formattedView(); }
    // Parses the editor's current RTF document back into styled runs with the fixture's codepage,
    // so tests compare runs and text rather than raw RTF strings.
    StyledText shownRuns() { return parseRtf(formattedEditor.documentRtf, codepage); }
    static TextStyle bold() {
        TextStyle s;
        s.bold = true;
        return s;
    }
    // A package as a rich-text editor's copy makes it: rich text and Unicode text.
    SharedPackage richPackage(const StyledText& runs) {
        std::string rtf = toRtf(runs, codepage);
        // The NUL stays inside the record's bytes; the save test strips it again with data.end() -
        // 1 before parsing the RTF.
        rtf.push_back('\0');
        Bytes unicode;
        // The Unicode record is UTF-16 little-endian, low byte first, with its own closing NUL:
        // "ab" becomes 61 00 62 00 00 00.
        for (char16_t c : plainText(runs) + u'\0') {
            unicode.push_back(static_cast<std::uint8_t>(c & 0xFF));
            unicode.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        // Two records: the rich text under the registered name "Rich Text Format", and the Unicode
        // text under cf::UnicodeText with an empty name.
        return std::make_shared<const Bytes>(encodePackage(
            {{0xC0F0, u"Rich Text Format", Bytes(rtf.begin(), rtf.end())}, {cf::UnicodeText, u"", unicode}}));
    }
    // Writes straight into the store's row vector, so the session archive is refreshed afterwards
    // from the rows.
    void setPackage(int row, SharedPackage package) {
        app->store().rows()[static_cast<std::size_t>(row)].package = std::move(package);
        app->store().refreshSessionArchive();
    }
    // Decodes the row's whole package into records_ and returns a pointer into it, or nullptr when
    // no record has that name. A later call replaces records_, so the pointer from the earlier
    // call no longer holds. That is why the save test parses the RTF record before it looks up the
    // HTML one.
    const PackageRecord* record(int row, const std::u16string& name) {
        records_ = decodePackage(*app->store().at(row).package);
        for (const PackageRecord& r : records_)
            if (r.name == name) return &r;
        return nullptr;
    }
    // Storage that record() hands out pointers into. It lives only until the next call.
    std::vector<PackageRecord> records_;
};

TEST_F(View, ShowsTheRichTextOfTheEntrysPackage) {
    StyledText runs;
    appendRun(runs, u"plain ", {});
    appendRun(runs, u"粗体", bold());
    // The rich package's plain text matches row 1's text, so only the styles tell whether the
    // package was used.
    fill({u"first", u"plain 粗体"});
    setPackage(1, richPackage(runs));
    select(1);
    run("daigeshiliulan");
    EXPECT_TRUE(formattedEditor.shown);
    EXPECT_EQ(shownRuns(), runs);
    // The entry is on the clipboard as the program's own change: no new entry.
    loop.runPending();
    EXPECT_EQ(app->store().count(), 2);
    EXPECT_TRUE(clipboard.hasFormat(clipboard.registerFormat(u"Rich Text Format")));
}

TEST_F(View, AWebCopyWithOnlyHtmlShowsItsBasicStyles) {
    // A clipboard HTML header with no HTML offsets, marking the fragment at bytes 100 to 150 of
    // the block.
    const std::string html =
        "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:0000000100\r\nEndFragment:0000000150\r\n";
    std::string block = html;
    // Padding with spaces puts the fragment at exactly byte 100. The resize to 150 after it pads
    // the end to match EndFragment.
    block.resize(100, ' ');
    block += "<b>web</b> <i style=\"color:#0000ff\">copy</i>";
    block.resize(150, ' ');
    fill({u"web copy"});
    setPackage(0, std::make_shared<const Bytes>(encodePackage({{0xC0F1, u"HTML Format", Bytes(block.begin(), block.end())}})));
    select(0);
    run("daigeshiliulan");
    loop.runPending();
    const StyledText shown = shownRuns();
    // Three runs: bold "web", the space between the tags (not checked), and italic "copy". The CSS
    // colour #0000ff comes back as 0x0000FF.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, u"web");
    EXPECT_TRUE(shown[0].style.bold);
    EXPECT_EQ(shown[2].text, u"copy");
    EXPECT_TRUE(shown[2].style.italic);
    EXPECT_EQ(shown[2].style.colour, 0x0000FFu);
}

TEST_F(View, PlainTextWithoutAPackageOrWithFormattedPasteOff) {
    StyledText runs;
    appendRun(runs, u"styled", bold());
    fill({u"line one\r\nline two", u"styled"});
    setPackage(1, richPackage(runs));
    // Row 0 has no package, so its text is shown as it is, line break included.
    select(0);
    run("daigeshiliulan");
    loop.runPending();
    EXPECT_EQ(plainText(shownRuns()), u"line one\r\nline two");
    // With formatted paste off, row 1's package is ignored. The view shows one unstyled run, and
    // only plain text reaches the clipboard.
    app->options().formattedPaste = false;
    select(1);
    run("daigeshiliulan");
    loop.runPending();
    EXPECT_EQ(shownRuns(), (StyledText{{u"styled", {}}}));
    EXPECT_EQ(clipboardText(), u"styled");
}

TEST_F(View, SaveChangesWritesTextAndPackageBack) {
    // The check state given to fill is compared again after the save, which must leave it alone.
    fill({u"a", u"old text", u"c"}, u"1");
    select(1);
    run("daigeshiliulan");
    loop.runPending();
    formattedEditor.type(u"new 文本", bold());
    formatted().saveChanges();
    loop.runPending();
    // Still three rows. The save replaces row 1, and the copy it puts on the clipboard does not
    // come back as a new entry.
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"new 文本", u"c"}));  // no capture of the copy
    const PackageRecord* rtf = record(1, u"Rich Text Format");
    ASSERT_NE(rtf, nullptr);
    const StyledText saved = parseRtf(std::string(rtf->data.begin(), rtf->data.end() - 1), codepage);
    EXPECT_EQ(saved, (StyledText{{u"new 文本", bold()}}));
    // A program that reads only HTML gets it formatted too: from the entry and from the clipboard.
    const PackageRecord* html = record(1, u"HTML Format");
    ASSERT_NE(html, nullptr);
    // The save also builds an HTML record from the same runs. Parsing it must give back the saved
    // runs exactly.
    EXPECT_EQ(parseHtml(clipboardHtml(html->data).value_or(u"")), saved);
    {
        // The opened clipboard is held only inside this block, so the clipboard is closed again
        // before the watchdog runs.
        const Clipboard::Opened opened = clipboard.tryOpen();
        const std::optional<Bytes> onClipboard = clipboard.globalData(clipboard.registerFormat(u"HTML Format"));
        ASSERT_TRUE(onClipboard.has_value());
        EXPECT_EQ(parseHtml(clipboardHtml(*onClipboard).value_or(u"")), saved);
    }
    EXPECT_EQ(checks(), u"1");
    expectArchiveEqualsList();
    // The copy on the clipboard is the program's own: the watchdog leaves it alone.
    loop.runFor(ClipboardMonitor::WatchdogInterval + ClipboardMonitor::WatchdogPatienceMs);
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"new 文本", u"c"}));
    EXPECT_FALSE(played(u"出错.wav"));
    // A second save goes to the same entry.
    formattedEditor.type(u"again");
    formatted().saveChanges();
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"again", u"c"}));
    // An empty editor empties the entry and drops its package.
    formattedEditor.type(u"");
    formatted().saveChanges();
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"", u"c"}));
    EXPECT_FALSE(app->store().at(1).hasPackage());
}

TEST_F(View, SaveChangesFollowsTheEntryAndNeverWritesOverAnother) {
    fill({u"a", u"viewed", u"c"});
    select(1);
    run("daigeshiliulan");
    loop.runPending();
    // The entry moves while the view is open: the save finds it.
    select(1);
    // "dibu" moves the viewed entry to the bottom, giving a, c, viewed. The save finds the entry
    // at its new place, row 2.
    run("dibu");
    formattedEditor.type(u"edited");
    formatted().saveChanges();
    loop.runPending();
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"c", u"edited"}));
    // The entry is deleted: no other entry is written; the edit becomes a new capture.
    select(2);
    // N28 deletes the selected, edited entry. The next save tells the user with kEntryGoneMessage
    // and appends the text, so no remaining row is overwritten.
    run("N28");
    formattedEditor.type(u"after delete");
    dialogs.shown.clear();
    formatted().saveChanges();
    loop.runPending();
    EXPECT_EQ(dialogs.texts(), Strings{std::u16string(kEntryGoneMessage)});
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"c", u"after delete"}));
}

TEST_F(View, FixedViewSaveRewritesTheFavouritesFile) {
    // In the fixed view a save rewrites the fixed entries file and the favourites, not the capture
    // history.
    showFixed({u"fav one", u"fav two"});
    select(1);
    run("daigeshiliulan");
    loop.runPending();
    formattedEditor.type(u"fav 2");
    formatted().saveChanges();
    EXPECT_EQ(fixedFileEntries(), (Strings{u"fav one", u"fav 2"}));
    EXPECT_EQ(favourites(), (Strings{u"fav one", u"fav 2"}));
}

TEST_F(View, StreamFilesRoundTripAndDamagedOnesAreRefused) {
    fill({u"entry"});
    select(0);
    run("daigeshiliulan");
    loop.runPending();
    formattedEditor.type(u"保存到文件", bold());
    const std::filesystem::path file = folder / u"保存" / u"test.liu";
    std::filesystem::create_directories(file.parent_path());
    // The fake dialog answers the save request with this file. The request must carry the .liu
    // filter, default extension and the 保存 folder.
    dialogs.fileAnswers = {FileDialogResult{file, 1}};
    formatted().saveStreamFile();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].filter, u"流（*.liu）|*.liu");
    EXPECT_EQ(dialogs.requests[0].defaultExt, u"liu");
    EXPECT_EQ(dialogs.requests[0].initialDir, folder / u"保存");
    // Saving to a file changes neither the clipboard, which still holds the view's entry, nor the
    // rows.
    EXPECT_EQ(clipboardText(), u"entry");  // the view's entry is put back on the clipboard
    EXPECT_EQ(rowTexts(), Strings{u"entry"});

    formattedEditor.type(u"something else");
    dialogs.fileAnswers = {FileDialogResult{file, 1}};
    formatted().openStreamFile();
    EXPECT_EQ(shownRuns(), (StyledText{{u"保存到文件", bold()}}));
    EXPECT_EQ(rowTexts(), Strings{u"entry"});  // opening a file changes no entry

    // Bytes that do not decode as a stream file are refused with a message naming the path. The
    // editor keeps its previous document.
    writeFileAtomically(file, "\x01\x7F garbage");
    dialogs.fileAnswers = {FileDialogResult{file, 1}};
    dialogs.shown.clear();
    formatted().openStreamFile();
    EXPECT_EQ(dialogs.texts(), Strings{u"这个文件不是有效的流文件，无法调入：\r\n" + pathToU16(file)});
    EXPECT_EQ(shownRuns(), (StyledText{{u"保存到文件", bold()}}));
}

TEST_F(View, HtmlFilesKeepTheBasicStyles) {
    fill({u"entry"});
    select(0);
    run("daigeshiliulan");
    loop.runPending();
    TextStyle red;
    red.colour = 0xFF0000;
    red.underline = true;
    StyledText runs;
    appendRun(runs, u"粗体", bold());
    appendRun(runs, u" 红色\n", red);
    // Sets the document directly so the saved page carries bold, colour, underline and a trailing
    // newline.
    formattedEditor.setDocument(toRtf(runs, codepage));
    const std::filesystem::path file = folder / u"page.htm";
    dialogs.fileAnswers = {FileDialogResult{file, 1}};
    formatted().saveHtmlFile();
    const std::string html = readWholeFile(file);
    EXPECT_NE(html.find("<b>粗体</b>"), std::string::npos);
    // The colour is written as lowercase CSS hex. Reading the file back must restore all the runs,
    // underline included.
    EXPECT_NE(html.find("color:#ff0000"), std::string::npos);
    formattedEditor.type(u"");
    dialogs.fileAnswers = {FileDialogResult{file, 1}};
    formatted().openHtmlFile();
    EXPECT_EQ(shownRuns(), runs);
}

TEST_F(View, TheIntroductionIsShownReadOnlyAndAMissingFileIsTold) {
    // With no introduction file, the view reports the missing file and its full path under the
    // title 出错, and stays hidden.
    run("chakanshoucijieshao");
    EXPECT_EQ(dialogs.texts(), Strings{u"首次启动介绍.liu 这个文件不存在，无法调入！  " +
                                       pathToU16(folder / u"首次启动介绍.liu")});
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    EXPECT_FALSE(formattedEditor.shown);

    StyledText intro;
    appendRun(intro, u"欢迎使用", bold());
    const SharedPackage package = richPackage(intro);
    // The introduction file is a raw package, the same bytes richPackage builds for an entry.
    writeFileAtomically(folder / u"首次启动介绍.liu", std::string(package->begin(), package->end()));
    fill({u"entry"});
    const std::u16string before = clipboardText();
    run("chakanshoucijieshao");
    EXPECT_TRUE(formattedEditor.shown);
    EXPECT_FALSE(formattedEditor.editable);
    EXPECT_EQ(shownRuns(), intro);
    // Showing the introduction does not put it on the clipboard, unlike showing an entry.
    EXPECT_EQ(clipboardText(), before);  // the user's clipboard is left alone
    // Read only: nothing is written anywhere until the view is closed.
    formattedEditor.type(u"changed");
    // Save does nothing while the view is read-only: the editor makes no copy. Closing the view
    // makes the editor editable again.
    formatted().saveChanges();
    EXPECT_EQ(formattedEditor.copies, 0);
    formatted().closed();
    EXPECT_TRUE(formattedEditor.editable);
}

// What a fresh install ships: the introduction the generator makes from its text, and the help
// file behind "微软翻译所需的AppID", which names every translation setting.
TEST_F(View, TheShippedIntroductionOpensAndTheHelpNamesEveryTranslationSetting) {
    // The asset maker runs as a separate process on the test folder and the source assets. Every
    // path is quoted, so paths with spaces survive, and an exit code of 0 is required.
    const std::string command = std::string("\"") + TESSARIN_MAKE_ASSETS + "\" \"" + folder.path().string() + "\" \"" +
                                TESSARIN_SOURCE_DIR + "/assets\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    run("chakanshoucijieshao");
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_TRUE(formattedEditor.shown);
    const std::u16string shown = plainText(shownRuns());
    for (const std::u16string_view part : {u"欢迎使用 Tessarin 剪切板历史", u"怎样开始", u"Alt+C：", u"F9：", u"翻译服务设置"})
        EXPECT_NE(shown.find(part), std::u16string::npos) << utf16ToUtf8(part);
    // The headings are bold.
    const StyledText runs = shownRuns();
    // At least one bold run must contain the heading 常用按键.
    EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [](const StyledRun& r) {
        return r.style.bold && r.text.find(u"常用按键") != std::u16string::npos;
    }));

    const std::filesystem::path help =
        std::filesystem::path(TESSARIN_SOURCE_DIR) / "assets" / "AppFolder" / u"帮助" / u"微软翻译所需的AppID.txt";
    const std::string bytes = readWholeFile(help);
    // The three-byte UTF-8 byte order mark is checked and then stripped by substr(3) before
    // decoding.
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));  // UTF-8 that Notepad recognises
    const std::u16string text = utf8ToUtf16Lossy(bytes.substr(3));
    // Each setting in the 翻译 section must appear in the help text as its key followed by "=".
    for (const ExtensionSetting& row : kExtensionSettings) {
        if (std::u16string_view(row.section) != u"翻译") continue;
        EXPECT_NE(text.find(std::u16string(row.key) + u"="), std::u16string::npos) << utf16ToUtf8(row.key);
    }
}

TEST_F(View, TheFirstMouseMoveOfAFirstStartShowsTheIntroductionOnce) {
    StyledText intro;
    appendRun(intro, u"欢迎", {});
    const SharedPackage package = richPackage(intro);
    writeFileAtomically(folder / u"首次启动介绍.liu", std::string(package->begin(), package->end()));
    app->lifecycle().firstStart = true;
    // On a first start the first hover over the list opens the introduction. A second hover does
    // not open it again.
    app->mouseOverList();
    EXPECT_EQ(formattedEditor.shows, 1);
    app->mouseOverList();
    EXPECT_EQ(formattedEditor.shows, 1);
    // Without the file the first start says nothing.
    std::filesystem::remove(folder / u"首次启动介绍.liu");
    // firstStart is set again. With the file gone, the hover shows no error dialog at all.
    app->lifecycle().firstStart = true;
    dialogs.shown.clear();
    app->mouseOverList();
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace tessarin::texttest
