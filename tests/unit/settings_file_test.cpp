#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/settings_file.h"
#include "fakes/fake_ui.h"
#include "fakes/iconv_codepage.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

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
        start = end + 2;
    }
    return lines;
}

std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (const auto& l : lines) out += l + u"\r\n";
    return out;
}

// Every option set to a value that differs from its start value.
Options unusualOptions() {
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

// The persisted options as their file text: equal texts mean equal options.
void expectSameOptions(const Options& a, const Options& b) { EXPECT_EQ(formatSettings(a), formatSettings(b)); }

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessarin_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "set";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir, file;
    fakes::IconvCodepage gbk;
    fakes::FakeDialogs dialogs;
};

TEST_F(SettingsFileTest, WriteThenReadReproducesEveryOption) {
    const Options written = unusualOptions();
    writeSettingsFile(file, written, gbk);

    Options read;  // start values
    EXPECT_EQ(readSettingsFile(file, read, gbk, dialogs), SettingsReadStatus::Ok);
    EXPECT_TRUE(dialogs.shown.empty());
    expectSameOptions(read, written);
    EXPECT_EQ(read.hotkeyIndex, 11);
    EXPECT_EQ(read.hotkeyVk(), 0x7B);  // F12
    EXPECT_TRUE(read.altPrefix);
    EXPECT_EQ(read.windowTitle, u"我的剪贴板");

    // The file is ANSI (GBK) with CR LF, 68 lines, stored flags as -1.
    const std::string bytes = readWholeFile(file);
    const auto lines = splitLines(gbk.fromAnsi(bytes));
    ASSERT_EQ(lines.size(), 68u);
    EXPECT_EQ(bytes.find("\xCE\xD2\xB5\xC4"), bytes.find("\xCE\xD2"));  // "我的" in GBK
    EXPECT_EQ(lines[3], u"0");    // tray shown off
    EXPECT_EQ(lines[4], u"-1");   // continuous paste on: a stored flag
    EXPECT_EQ(lines[6], u"0");    // duplicate rule: a check mark
    EXPECT_EQ(lines[10], u"-1");  // Alt prefix
    EXPECT_EQ(lines[14], u"1");   // continuous copy: a check mark
}

TEST_F(SettingsFileTest, StartValuesSurviveARoundTrip) {
    const Options start;
    const std::u16string text = formatSettings(start);
    ASSERT_EQ(splitLines(text).size(), 68u);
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
        auto lines = splitLines(formatSettings(Options{}));
        lines[static_cast<std::size_t>(c.line - 1)] = c.value;
        Options o;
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

TEST_F(SettingsFileTest, OlderFileWithFewerLinesReadsZerosAndEmptyTexts) {
    auto lines = splitLines(formatSettings(unusualOptions()));
    lines.resize(40);
    Options o;
    EXPECT_EQ(parseSettings(joinLines(lines), o), SettingsReadStatus::Ok);
    EXPECT_EQ(o.fillModeKeyAfterPaste, 4);     // line 39 present
    EXPECT_FALSE(o.trayMenuColumns);           // line 40 present
    EXPECT_FALSE(o.backupFixedEntries);        // missing flag reads 0
    EXPECT_EQ(o.templateTreeFontName, u"");    // missing text reads empty
    EXPECT_EQ(o.oneKeyInterval, 0);
    EXPECT_EQ(o.rightColumns, 0);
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
    parseSettings(joinLines(lines), o);
    EXPECT_EQ(o.maxTextLength, 777);
}

TEST_F(SettingsFileTest, MissingFileShowsTheMessageAndKeepsStartValues) {
    Options o;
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
    EXPECT_EQ(read.windowTitle, u"two  lines");
    EXPECT_EQ(read.hotkeyIndex, 8);
}

TEST_F(SettingsFileTest, ShippedStartFileMatchesTheStartValues) {
    const fs::path shipped = fs::path(TESSARIN_SOURCE_DIR) / "assets" / "AppFolder" / "set";
    if (!fs::exists(shipped)) GTEST_SKIP() << "no shipped set";
    Options o = unusualOptions();
    ASSERT_EQ(readSettingsFile(shipped, o, gbk, dialogs), SettingsReadStatus::Ok);
    Options start;
    start.trayIconFile = o.trayIconFile;  // the shipped file names no icon path
    expectSameOptions(o, start);
    EXPECT_EQ(splitLines(gbk.fromAnsi(readWholeFile(shipped))).size(), 68u);
}

}  // namespace
}  // namespace tessarin
