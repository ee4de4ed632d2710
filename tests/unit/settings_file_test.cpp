/*
 * Tests the reading and writing of the "set" settings file: `writeSettingsFile` and
 * `formatSettings` turn `Options` into 68 CR LF lines, stored as ANSI through the fake GBK
 * codepage, and `readSettingsFile`, `parseSettings` and `readSettingsText` read them back. Reading
 * reports `Ok`, `Incomplete`, `DataError` or `Missing`, and the file-level reader shows at most
 * one box through `FakeDialogs`. The helpers split a formatted text into lines so that a test can
 * overwrite, drop or empty single lines and join them again. `unusualOptions` moves options away
 * from their start values, so a round trip shows that each line is carried and not just left at
 * its default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "base/files.h"
#include "base/text.h"
#include "core/settings_file.h"
#include "fakes/fake_ui.h"
#include "fakes/iconv_codepage.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Splits on CR LF only, so a lone CR or LF stays inside its line. The loop ends when `start`
// reaches the end, so a trailing CR LF adds no empty last line and empty text gives no lines. For
// example, "a\r\n\r\nb\r\n" gives {"a", "", "b"}.
std::vector<std::u16string> splitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Steps past both units of the CR LF pair.
        start = end + 2;
    }
    return lines;
}

// Every line gets its own CR LF, the last one included, so joining the split of a formatted text
// gives that text back. An empty vector gives an empty text, which is how a case builds an empty
// file.
std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (const auto& l : lines) out += l + u"\r\n";
    return out;
}

// Every option set to a value that differs from its start value.
Options unusualOptions() {
    // Starts from the default-constructed start values and then overwrites them field by field.
    Options o;
    o.maxTextLength = 12345;
    o.trayIconFile = u"D:\\图标\\我的.ico";
    o.windowTitle = u"我的剪贴板";
    o.trayIconShown = false;
    o.continuousPaste = true;
    o.hotkeyIndex = 11;
    o.duplicateRule = false;
    o.listFontSize = 9;
    o.listFontName = u"楷体";
    o.listFontColour = 255;
    o.altPrefix = true;
    o.pasteStep = 50;
    o.autoTab = true;
    o.copySelectAll = false;
    o.continuousCopy = true;
    o.quickMenu = false;
    o.skinNumber = 20;
    o.fixedShortcuts = true;
    o.capturePictures = false;
    o.formattedPaste = false;
    o.soundMode = 2;
    o.tabKey = 2;
    o.pasteAfterDoubleClick = true;
    o.clickHint = false;
    o.loadExitRecordAtStart = false;
    o.rememberWindowSize = true;
    o.savedWidth = 640;
    o.savedHeight = 480;
    o.hoverFrame = false;
    o.exitRecordAsDatabase = true;
    o.editFontName = u"微软雅黑";
    o.editFontSize = 11;
    o.editFontColour = -16777201;
    o.buttonColourScheme = 0;
    o.monitorAtStart = false;
    o.fillModeWindowKind = 1;
    o.fillModeDoubleClickPaste = false;
    o.fillModePasteMovesDown = true;
    o.fillModeKeyAfterPaste = 4;
    o.trayMenuColumns = false;
    o.encryptCurrentOnly = true;
    o.backupFixedEntries = false;
    o.fillModeEdgeHide = false;
    o.viewerReadAloud = true;
    o.viewerTranslate = true;
    o.smallWindowAtStart = false;
    o.autoLoginMenu = false;
    o.blockHotkeyForOthers = true;
    o.rememberFillModeSize = true;
    o.fillModeListHeight = 100;
    o.fillModeHeight = 200;
    o.fillModeWidth = 300;
    o.autoSave = true;
    o.skinFileChosen = true;
    o.skinFileName = u"蓝色.skn";
    o.templateTreeFontName = u"黑体";
    o.templateTreeFontSize = 13;
    o.templateBoxFontName = u"仿宋";
    o.templateBoxFontSize = 15;
    o.templateHotkey = false;
    o.oneKeyRun = false;
    o.oneKeyInterval = 700;
    o.selectionTranslate = true;
    o.translatorAutoRead = true;
    o.translatorAutoTranslate = true;
    o.wrapAtRightEdge = true;
    o.rightColumns = 500;
    o.lineStartAction = 2;
    return o;
}

// The options compared as a whole; the file texts show where they differ.
void expectSameOptions(const Options& a, const Options& b) {
    // Prints both sides as formatted file text in UTF-8 on failure, so the differing line shows in
    // the log.
    EXPECT_TRUE(a == b) << utf16ToUtf8(formatSettings(a)) << "\n-- differs from --\n" << utf16ToUtf8(formatSettings(b));
}

// unusualOptions() as a person would type the file: GBK, CR LF, one value per line.
const char16_t* const kHandWrittenSet =
    u"12345\r\n"  u"D:\\图标\\我的.ico\r\n"  u"我的剪贴板\r\n"  u"0\r\n"  u"-1\r\n"
    u"11\r\n"  u"0\r\n"  u"9\r\n"  u"楷体\r\n"  u"255\r\n"                       // 6-10
    u"-1\r\n"  u"50\r\n"  u"-1\r\n"  u"0\r\n"  u"1\r\n"                          // 11-15
    u"0\r\n"  u"20\r\n"  u"1\r\n"  u"0\r\n"  u"0\r\n"                            // 16-20
    u"2\r\n"  u"2\r\n"  u"1\r\n"  u"0\r\n"  u"0\r\n"                             // 21-25
    u"1\r\n"  u"640\r\n"  u"480\r\n"  u"0\r\n"  u"1\r\n"                         // 26-30
    u"微软雅黑\r\n"  u"11\r\n"  u"-16777201\r\n"  u"0\r\n"  u"0\r\n"             // 31-35
    u"1\r\n"  u"0\r\n"  u"1\r\n"  u"4\r\n"  u"0\r\n"                             // 36-40
    u"1\r\n"  u"0\r\n"  u"0\r\n"  u"1\r\n"  u"1\r\n"                             // 41-45
    u"0\r\n"  u"0\r\n"  u"1\r\n"  u"1\r\n"  u"100\r\n"                           // 46-50
    u"200\r\n"  u"300\r\n"  u"1\r\n"  u"1\r\n"  u"蓝色.skn\r\n"                  // 51-55
    u"黑体\r\n"  u"13\r\n"  u"仿宋\r\n"  u"15\r\n"  u"0\r\n"                     // 56-60
    u"0\r\n"  u"700\r\n"  u"1\r\n"  u"1\r\n"  u"1\r\n"                           // 61-65
    u"1\r\n"  u"500\r\n"  u"2\r\n";                                                   // 66-68

// Each test gets a fresh temporary folder, so files written by one test never reach another.
class SettingsFileTest : public ::testing::Test {
protected:
    support::TempFolder folder{"tessarin_settings"};
    // Members are initialised in declaration order, so `folder` must stay declared before `dir`.
    // Otherwise `folder.path()` would be called on an unconstructed object.
    fs::path dir = folder.path(), file = dir / "set";
    fakes::IconvCodepage gbk;
    // Records each box shown in `shown`, with its text and title, for the tests to inspect.
    fakes::FakeDialogs dialogs;
};

TEST_F(SettingsFileTest, WriteThenReadReproducesEveryOption) {
    const Options written = unusualOptions();
    writeSettingsFile(file, written, gbk);

    Options read;  // start values
    // The reader decodes through the same codepage the writer used; any other codepage would
    // garble the CJK text lines.
    EXPECT_EQ(readSettingsFile(file, read, gbk, dialogs), SettingsReadStatus::Ok);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.hotkeyIndex, 11);
    EXPECT_EQ(read.hotkeyVk(), 0x7B);  // F12
    EXPECT_TRUE(read.altPrefix);
    EXPECT_EQ(read.windowTitle, u"我的剪贴板");

    // The file is ANSI (GBK) with CR LF, 68 lines, stored flags as -1.
    const std::string bytes = readWholeFile(file);
    // Decodes through GBK before splitting, so the count is of text lines, not of raw bytes.
    const auto lines = splitLines(gbk.fromAnsi(bytes));
    ASSERT_EQ(lines.size(), 68u);
    EXPECT_EQ(bytes.find("\xCE\xD2\xB5\xC4"), bytes.find("\xCE\xD2"));  // "我的" in GBK
    EXPECT_EQ(lines[3], u"0");    // tray shown off
    EXPECT_EQ(lines[4], u"-1");   // continuous paste on: a stored flag
    EXPECT_EQ(lines[6], u"0");    // duplicate rule: a check mark
    EXPECT_EQ(lines[10], u"-1");  // Alt prefix
    EXPECT_EQ(lines[14], u"1");   // continuous copy: a check mark
}

TEST_F(SettingsFileTest, AFileWrittenByHandReadsAsItsOptionsAndTheWriterWritesItByteForByte) {
    // Stores the hand-typed text as GBK bytes, exactly as the reader expects to find it on disk.
    writeFileAtomically(file, gbk.toAnsi(kHandWrittenSet));
    Options read;
    EXPECT_EQ(readSettingsFile(file, read, gbk, dialogs), SettingsReadStatus::Ok);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(read, unusualOptions());
    // Together with the read above, this checks both directions: reader and writer agree on every
    // character of the file.
    EXPECT_EQ(formatSettings(unusualOptions()), kHandWrittenSet);
    // Guards the test itself: if `unusualOptions` equalled the start values, the comparisons above
    // would prove nothing.
    EXPECT_FALSE(read == Options{});
}

TEST_F(SettingsFileTest, StartValuesSurviveARoundTrip) {
    const Options start;
    const std::u16string text = formatSettings(start);
    ASSERT_EQ(splitLines(text).size(), 68u);
    // The target starts from unusual values, so any line the parser failed to set would leave a
    // visible difference from the start values.
    Options read = unusualOptions();
    ASSERT_EQ(parseSettings(text, read), SettingsReadStatus::Ok);
    expectSameOptions(read, start);
}

TEST_F(SettingsFileTest, LineRulesOfTheReader) {
    struct Case {
        int line;  // 1-based
        std::u16string value;
        std::function<bool(const Options&)> check;
        const char* what;
    };
    const std::vector<Case> cases = {
        {12, u"0", [](const Options& o) { return o.pasteStep == 1; }, "step 0 gives 1"},
        {12, u"60", [](const Options& o) { return o.pasteStep == 1; }, "step 60 gives 1"},
        {12, u"50", [](const Options& o) { return o.pasteStep == 50; }, "step 50 stays"},
        {21, u"0", [](const Options& o) { return o.soundMode == 3; }, "sound 0 keeps Windows 鸣钟"},
        {21, u"1", [](const Options& o) { return o.soundMode == 1; }, "sound 1 is 无声"},
        {7, u"-1", [](const Options& o) { return o.duplicateRule; }, "any non-zero flag is on"},
        {7, u"5", [](const Options& o) { return o.duplicateRule; }, "any non-zero flag is on"},
        {6, u"3 trailing words", [](const Options& o) { return o.hotkeyIndex == 3; }, "rest of an integer line ignored"},
        {6, u"12", [](const Options& o) { return o.hotkeyIndex == 8; }, "a hotkey beyond F12 keeps F9"},
        {4, u"-1", [](const Options& o) { return o.trayIconShown; }, "line 4 whole-line flag"},
        {50, u"77", [](const Options& o) { return o.fillModeListHeight == 0; }, "fill sizes only when line 49 is on"},
        {55, u"x.skn", [](const Options& o) { return o.skinFileName == u"精品皮肤名称"; }, "skin name only when line 54 is on"},
    };
    for (const Case& c : cases) {
        // A fresh start-value file per case, so the change made by one case never leaks into the
        // next.
        auto lines = splitLines(formatSettings(Options{}));
        // `Case::line` is 1-based, hence the minus one.
        lines[static_cast<std::size_t>(c.line - 1)] = c.value;
        Options o;
        // Presets sound mode 3 before parsing, so the case for a stored 0 can show that the value
        // already held is kept.
        o.soundMode = 3;
        EXPECT_EQ(parseSettings(joinLines(lines), o), SettingsReadStatus::Ok) << c.what;
        EXPECT_TRUE(c.check(o)) << c.what;
    }
}

TEST_F(SettingsFileTest, NonNumericTokenKeepsEarlierValuesAndShowsTheDataError) {
    auto lines = splitLines(formatSettings(unusualOptions()));
    lines[11] = u"abc";  // step
    writeFileAtomically(file, gbk.toAnsi(joinLines(lines)));

    Options o;
    // A data error in the file is both returned and shown to the user, in exactly one box.
    EXPECT_EQ(readSettingsFile(file, o, gbk, dialogs), SettingsReadStatus::DataError);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kSettingsDataErrorMessage);
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    // Lines 1..11 applied, 12 and later keep their start values.
    EXPECT_EQ(o.maxTextLength, 12345);
    EXPECT_EQ(o.hotkeyIndex, 11);
    EXPECT_TRUE(o.altPrefix);
    EXPECT_EQ(o.pasteStep, 1);
    EXPECT_FALSE(o.autoTab);
    EXPECT_EQ(o.soundMode, 3);
    EXPECT_EQ(o.rightColumns, 1);
}

TEST_F(SettingsFileTest, EmptyLineFourIsADataError) {
    auto lines = splitLines(formatSettings(unusualOptions()));
    lines[3] = u"";
    Options o;
    EXPECT_EQ(parseSettings(joinLines(lines), o), SettingsReadStatus::DataError);
    EXPECT_EQ(o.windowTitle, u"我的剪贴板");  // line 3 was applied
    EXPECT_TRUE(o.trayIconShown);
}

TEST_F(SettingsFileTest, OlderFileWithFewerLinesTakesStartValuesForTheMissingLines) {
    auto lines = splitLines(formatSettings(unusualOptions()));
    lines.resize(40);
    Options o = unusualOptions();
    EXPECT_EQ(parseSettings(joinLines(lines), o), SettingsReadStatus::Incomplete);
    EXPECT_EQ(o.fillModeKeyAfterPaste, 4);       // line 39 present
    EXPECT_FALSE(o.trayMenuColumns);             // line 40 present
    EXPECT_TRUE(o.backupFixedEntries);           // missing flag: its start value
    EXPECT_EQ(o.templateTreeFontName, u"宋体");  // missing text: its start value
    EXPECT_EQ(o.oneKeyInterval, 300);
    EXPECT_EQ(o.rightColumns, 1);
}

TEST_F(SettingsFileTest, FileWithoutLinesFourAndFiveIsADataError) {
    Options o;
    EXPECT_EQ(parseSettings(u"5000\r\nicon\r\ntitle\r\n", o), SettingsReadStatus::DataError);
    EXPECT_EQ(o.maxTextLength, 5000);
}

TEST_F(SettingsFileTest, IntegerSkipsBlankLinesBeforeItsToken) {
    // An integer line left empty takes the next line's number, shifting the rest as the reader
    // of a text file does.
    auto lines = splitLines(formatSettings(Options{}));
    lines[0] = u"";
    lines[1] = u"777";
    Options o;
    // The status is not checked: the shift moves every later line up, and only the first value
    // matters here.
    parseSettings(joinLines(lines), o);
    EXPECT_EQ(o.maxTextLength, 777);
}

TEST_F(SettingsFileTest, MissingFileShowsTheMessageAndKeepsStartValues) {
    Options o;
    // A missing file returns `Missing` and names the file in the box. The options stay at their
    // start values.
    EXPECT_EQ(readSettingsFile(dir / "nothing", o, gbk, dialogs), SettingsReadStatus::Missing);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"出错！set设置文件不存在");
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    expectSameOptions(o, Options{});
}

TEST_F(SettingsFileTest, ALineBreakInsideATextDoesNotShiftTheLines) {
    Options o;
    o.windowTitle = u"two\r\nlines";
    Options read;
    ASSERT_EQ(parseSettings(formatSettings(o), read), SettingsReadStatus::Ok);
    // The line break inside the title is written as two spaces, so the title stays on one line.
    EXPECT_EQ(read.windowTitle, u"two  lines");
    EXPECT_EQ(read.hotkeyIndex, 8);
}

TEST_F(SettingsFileTest, ShippedStartFileMatchesTheStartValues) {
    // The shipped default file is looked up in the source tree, and the test is skipped when it is
    // absent.
    const fs::path shipped = fs::path(TESSARIN_SOURCE_DIR) / "assets" / "AppFolder" / "set";
    if (!fs::exists(shipped)) GTEST_SKIP() << "no shipped set";
    // Starts from unusual values, so a line that the shipped file lacked or the reader skipped
    // would show as a difference.
    Options o = unusualOptions();
    ASSERT_EQ(readSettingsFile(shipped, o, gbk, dialogs), SettingsReadStatus::Ok);
    Options start;
    start.trayIconFile = o.trayIconFile;  // the shipped file names no icon path
    expectSameOptions(o, start);
    EXPECT_EQ(splitLines(gbk.fromAnsi(readWholeFile(shipped))).size(), 68u);
}

// Damaged or cut "set" files: every line that cannot be taken gets its start value, and the user
// hears of it once, in a box naming the file.
TEST_F(SettingsFileTest, DamagedFilesTakeStartValuesWithOneMessage) {
    using Lines = std::vector<std::u16string>;
    // Each case damages the text formatted from `unusualOptions`, then states the expected status,
    // the expected box text (empty when no box is shown) and a check on the result.
    struct Case {
        const char* what;
        std::function<void(Lines&)> damage;  // applied to unusualOptions() as written
        SettingsReadStatus status;
        std::u16string message;  // empty: no box
        std::function<bool(const Options&)> check;
    };
    const std::u16string incomplete = u"set设置文件不完整或部分数值无效，以下各行已使用初始值：";
    const std::u16string dataError = u"set设置文件数据出错，无法读取，你可以删除它，软件会自动重建的";
    const Options start;
    const Case cases[] = {
        {"cut after ten lines", [](Lines& l) { l.resize(10); }, SettingsReadStatus::Incomplete,
         incomplete + u"第11～68行",
         [](const Options& o) {
             return o.listFontColour == 255 && o.hotkeyIndex == 11 && !o.altPrefix && o.loadExitRecordAtStart &&
                    o.monitorAtStart && o.rightColumns == 1 && o.oneKeyInterval == 300 &&
                    o.templateTreeFontName == u"宋体" && o.skinFileName == u"精品皮肤名称";
         }},
        {"every number at 2147483647",
         [](Lines& l) {
             // Only lines that `parseInteger` accepts are overwritten, so text lines such as font
             // names stay readable. The listed lines reject the large value and take start values.
             // Flags accept it as on, and the hotkey, step, sound and skin lines fall back without
             // a message.
             for (auto& line : l)
                 if (parseInteger(line)) line = u"2147483647";
         },
         SettingsReadStatus::Incomplete, incomplete + u"第1、8、10、27、28、32、33、50～52、57、59、62、67、68行",
         [&start](const Options& o) {
             return o.maxTextLength == 80000 && o.listFontSize == 14 && o.listFontColour == start.listFontColour &&
                    o.savedWidth == 0 && o.savedHeight == 0 && o.editFontSize == 12 && o.fillModeWidth == 0 &&
                    o.oneKeyInterval == 300 && o.rightColumns == 1 && o.lineStartAction == 0 &&
                    o.hotkeyIndex == 8 && o.pasteStep == 1 && o.soundMode == 3 && o.skinNumber == 2 &&
                    o.trayIconShown && o.duplicateRule && o.rememberFillModeSize;  // flags: non-zero is on
         }},
        {"not a number on line 12", [](Lines& l) { l[11] = u"abc"; }, SettingsReadStatus::DataError, dataError,
         [](const Options& o) { return o.altPrefix && o.pasteStep == 1 && !o.autoTab && o.rightColumns == 1; }},
        {"a number beyond 32 bits", [](Lines& l) { l[7] = u"99999999999"; }, SettingsReadStatus::DataError, dataError,
         [](const Options& o) { return o.listFontColour == -16777208 && o.listFontSize == 14; }},
        {"no line 5", [](Lines& l) { l.resize(4); }, SettingsReadStatus::DataError, dataError,
         [](const Options& o) { return !o.trayIconShown && !o.continuousPaste; }},
        {"an empty file", [](Lines& l) { l.clear(); }, SettingsReadStatus::DataError, dataError,
         [](const Options& o) { return o.maxTextLength == 80000 && o.windowTitle == Options{}.windowTitle; }},
        {"font names empty and too long",
         [](Lines& l) {
             l[8] = u"";
             // A name of 32 characters is rejected just like an empty one, and both fall back to
             // the start font.
             l[30] = std::u16string(32, u'字');
         },
         SettingsReadStatus::Incomplete, incomplete + u"第9、31行",
         [](const Options& o) { return o.listFontName == u"宋体" && o.editFontName == u"宋体"; }},
        {"colours no screen shows",
         [](Lines& l) {
             l[9] = u"16777216";
             l[32] = u"-16777185";
         },
         SettingsReadStatus::Incomplete, incomplete + u"第10、33行",
         [](const Options& o) { return o.listFontColour == -16777208 && o.editFontColour == -16777208; }},
        {"sizes outside a screen",
         [](Lines& l) {
             l[0] = u"0";
             l[26] = u"-5";
             l[27] = u"40000";
             l[56] = u"0";
         },
         SettingsReadStatus::Incomplete, incomplete + u"第1、27、28、57行",
         [](const Options& o) {
             return o.maxTextLength == 80000 && o.savedWidth == 0 && o.savedHeight == 0 && o.templateTreeFontSize == 10 &&
                    o.templateBoxFontSize == 15;
         }},
        {"values the file itself allows for", 
         [](Lines& l) {
             // These out-of-range values are replaced silently, with status `Ok` and no box: the
             // hotkey becomes 8, the step 1, the skin 2 and the tab key 0.
             l[5] = u"12";  // beyond F12
             l[11] = u"0";  // step 0 from the dialog
             l[16] = u"99";
             l[20] = u"0";
             l[21] = u"7";
         },
         SettingsReadStatus::Ok, u"",
         [](const Options& o) {
             return o.hotkeyIndex == 8 && o.pasteStep == 1 && o.skinNumber == 2 && o.soundMode == 3 && o.tabKey == 0 &&
                    o.maxTextLength == 12345;
         }},
    };
    // Each case rewrites the file from scratch and clears the recorded boxes, so the one-box rule
    // is checked per case.
    for (const Case& c : cases) {
        Lines lines = splitLines(formatSettings(unusualOptions()));
        c.damage(lines);
        writeFileAtomically(file, gbk.toAnsi(joinLines(lines)));
        dialogs.shown.clear();
        Options o;
        EXPECT_EQ(readSettingsFile(file, o, gbk, dialogs), c.status) << c.what;
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.shown.empty()) << c.what;
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
            EXPECT_EQ(dialogs.shown[0].text, c.message) << c.what;
            EXPECT_EQ(dialogs.shown[0].title, u"出错") << c.what;
        }
        EXPECT_TRUE(c.check(o)) << c.what;
        // What a damaged file gives is written back whole and reads without a word.
        Options again;
        // Whatever a damaged file produced must format into a file that reads back as `Ok` with
        // equal options.
        EXPECT_EQ(parseSettings(formatSettings(o), again), SettingsReadStatus::Ok) << c.what;
        EXPECT_EQ(again, o) << c.what;
    }
}

// `readSettingsText` takes the fallback values from the caller's `start` rather than from a
// default `Options`, and uses them in place of whatever the target held.
TEST_F(SettingsFileTest, StartValuesOfTheCallerFillWhatIsMissing) {
    // The icon path's start value depends on the program's folder: the caller supplies it.
    Options start;
    start.trayIconFile = u"C:\\程序\\图标\\系统托盘主图标.ico";
    Options o;
    o.trayIconFile = u"stale";
    const SettingsReport r = readSettingsText(u"5000\r\n", o, start);
    EXPECT_EQ(r.status, SettingsReadStatus::DataError);  // lines 4 and 5 are missing
    EXPECT_EQ(o.maxTextLength, 5000);
    EXPECT_EQ(o.trayIconFile, start.trayIconFile);
}

}  // namespace
}  // namespace tessarin
