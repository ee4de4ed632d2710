/*
 * Tests applyPropertyFields, which takes the property dialog's boxes and switches from a
 * PropertyFields, writes them into Options and PasteState, and reports in a PropertyApplyResult
 * what changed or why it stopped. The steps run in order, so a refusal partway leaves the earlier
 * steps applied and the later ones untouched. The fixture gives each test default Options, a
 * PasteState and a file check that answers only from a fixed set of paths. fieldsFromOptions fills
 * the fields from Options, both as each test's start and to show the applied values again.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/property_dialog_logic.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

class PropertyDialogTest : public ::testing::Test {
protected:
    // The existence check compares the whole UTF-16 path against `files`, so case and spelling
    // must match exactly; selectedRow defaults to -1 unless a test passes a row.
    PropertyApplyResult ok(PropertyFields& f, int selectedRow = -1) {
        return applyPropertyFields(f, options, paste, selectedRow,
                                   [this](const fs::path& p) { return files.count(p.u16string()) > 0; });
    }
    // Starting from the current options means only the fields a test sets differ; a.ico is the one
    // listed path with a lower-case .ico, so the icon step passes unless a test replaces it.
    PropertyFields fields() {
        PropertyFields f = fieldsFromOptions(options);
        f.iconFile = u"C:\\图标\\a.ico";
        return f;
    }

    Options options;
    PasteState paste;
    // B.ICO and c.bmp exist yet are refused, which shows the icon check looks at the extension as
    // well as at existence.
    std::set<std::u16string> files = {u"C:\\图标\\a.ico", u"C:\\图标\\B.ICO", u"C:\\图标\\c.bmp"};
};

TEST_F(PropertyDialogTest, TextLengthBox) {
    struct Case {
        std::u16string box;
        PropertyApplyResult::Status status;
        int length;
    };
    // An empty box is a conversion error and keeps the default 80000; 0 and anything above 320000
    // become 300000; 1 through 320000 are kept as typed.
    const Case cases[] = {
        {u"", PropertyApplyResult::Status::ConversionError, 80000},
        {u"0", PropertyApplyResult::Status::Applied, 300000},
        {u"1", PropertyApplyResult::Status::Applied, 1},
        {u"320000", PropertyApplyResult::Status::Applied, 320000},
        {u"320001", PropertyApplyResult::Status::Applied, 300000},
        {u"999999", PropertyApplyResult::Status::Applied, 300000},
    };
    for (const Case& c : cases) {
        options = Options{};
        PropertyFields f = fields();
        f.textLength = c.box;
        f.title = u"new title";
        const auto r = ok(f);
        EXPECT_EQ(r.status, c.status) << std::string(c.box.begin(), c.box.end());
        EXPECT_EQ(options.maxTextLength, c.length);
        // A conversion error stops before the title.
        EXPECT_EQ(options.windowTitle == u"new title", c.status == PropertyApplyResult::Status::Applied);
    }
    EXPECT_EQ(textLengthCaption(320000), u"文本长度限制为 320000字符");
}

TEST_F(PropertyDialogTest, IconMustExistWithLowerCaseIcoExtension) {
    for (const std::u16string icon : {u"C:\\图标\\B.ICO", u"C:\\图标\\c.bmp", u"C:\\图标\\missing.ico", u""}) {
        options = Options{};
        PropertyFields f = fields();
        f.iconFile = icon;
        f.textLength = u"5000";
        f.title = u"changed";
        f.pasteStep = u"7";
        const auto r = ok(f);
        EXPECT_EQ(r.status, PropertyApplyResult::Status::IconRefused);
        EXPECT_EQ(r.message, u"任务栏图标路径不存在，输入有误，请重新设置");
        EXPECT_EQ(options.maxTextLength, 5000);  // step 1 applied before the refusal
        EXPECT_NE(options.windowTitle, u"changed");
        EXPECT_EQ(options.pasteStep, 1);
    }
    PropertyFields f = fields();
    const auto r = ok(f);
    EXPECT_EQ(r.status, PropertyApplyResult::Status::Applied);
    EXPECT_TRUE(r.iconChanged);
    EXPECT_EQ(options.trayIconFile, u"C:\\图标\\a.ico");
}

TEST_F(PropertyDialogTest, EmptyTitleKeepsTheCurrentOne) {
    PropertyFields f = fields();
    f.title = u"";
    const auto r = ok(f);
    EXPECT_FALSE(r.titleChanged);
    EXPECT_EQ(options.windowTitle, u" Tessarin16.95（珍贵礼物）");
}

TEST_F(PropertyDialogTest, StepBoxesOutOfRangeResetBothToOne) {
    struct Case {
        std::u16string paste, copy;
        int step;
    };
    // Both boxes in range keep their value, 0 included; either box out of range (51 for paste, 60
    // for copy) or empty sets the step to 1.
    const Case cases[] = {{u"5", u"5", 5}, {u"0", u"0", 0}, {u"51", u"5", 1}, {u"5", u"60", 1}, {u"", u"5", 1}};
    for (const Case& c : cases) {
        options = Options{};
        PropertyFields f = fields();
        f.pasteStep = c.paste;
        f.copyStep = c.copy;
        ok(f);
        EXPECT_EQ(options.pasteStep, c.step);
        EXPECT_EQ(f.copyStep, f.pasteStep);  // the copy page mirrors the paste page
    }
    EXPECT_EQ(pasteStepCaption(3), u"连续粘贴时，数据每次下移 3 条。。。");
}

TEST_F(PropertyDialogTest, PastePositionFollowsAStepChangeWhenAwayFromTheSelection) {
    options.pasteStep = 2;
    paste.pastePosition = 10;
    PropertyFields f = fields();
    f.pasteStep = u"5";
    ok(f, /*selectedRow=*/4);
    // 10 + (5 − 2) = 13: the position is not the selected row 4, so it moves by the change in
    // step.
    EXPECT_EQ(paste.pastePosition, 13);

    options.pasteStep = 2;
    paste.pastePosition = 4;
    f = fields();
    f.pasteStep = u"5";
    ok(f, /*selectedRow=*/4);
    // The position is the selected row, so the step change leaves it at 4.
    EXPECT_EQ(paste.pastePosition, 4);
}

TEST_F(PropertyDialogTest, PasteAndCopySwitchHandlers) {
    struct Case {
        bool pasteBefore, copyBefore, pasteAfter, copyAfter, runPaste, runCopy;
    };
    const Case cases[] = {
        {false, false, true, false, true, false},  // only paste changed
        {false, false, false, true, false, true},  // only copy changed
        {true, false, false, true, false, true},   // both changed: the one now on runs
        {false, true, true, false, true, false},
        {true, false, true, false, false, false},  // nothing changed
    };
    // options is not reset between cases: each case sets both switches before applying, so the
    // cases do not depend on one another.
    for (const Case& c : cases) {
        options.continuousPaste = c.pasteBefore;
        options.continuousCopy = c.copyBefore;
        PropertyFields f = fields();
        f.pasteOn = c.pasteAfter;
        f.copyOn = c.copyAfter;
        const auto r = ok(f);
        EXPECT_EQ(r.runPasteSwitch, c.runPaste);
        EXPECT_EQ(r.runCopySwitch, c.runCopy);
        EXPECT_EQ(options.continuousPaste, c.pasteAfter);
        EXPECT_EQ(options.continuousCopy, c.copyAfter);
    }
}

TEST_F(PropertyDialogTest, HotkeyTabKeyBlockingAndRightBoundary) {
    PropertyFields f = fields();
    f.hotkeyIndex = 0;
    f.altPrefix = true;
    f.tabKey = 1;
    f.blockHotkey = true;
    f.autoTab = true;
    f.wrapAtRightEdge = true;
    f.rightColumns = u"12";
    f.lineStartAction = 2;
    f.trayShown = false;
    const auto r = ok(f);
    // Blocking on and the tray icon hidden differ from the defaults, so both are reported as
    // changes.
    EXPECT_TRUE(r.blockChanged);
    EXPECT_TRUE(r.trayChanged);
    // Hotkey index 0 gives virtual key 0x70, which the caption names F1.
    EXPECT_EQ(options.hotkeyVk(), 0x70);
    EXPECT_EQ(hotkeyCaption(options), u"热键定义为 Alt+F1");
    EXPECT_EQ(tabKeyCaption(options.tabKey), u"跳格键设置为： 方向键(→)");
    EXPECT_EQ(rightColumnsCaption(options.rightColumns), u"指定右边界列数:=12");
    EXPECT_EQ(lineStartActionCaption(options.lineStartAction), u"回到下行起首的执行动作为:=↓+ Home");
    EXPECT_TRUE(options.autoTab);
    EXPECT_TRUE(options.wrapAtRightEdge);
    EXPECT_FALSE(options.trayIconShown);

    // Filling the dialog again shows the applied values.
    const PropertyFields again = fieldsFromOptions(options);
    // Index, Alt prefix and right columns read back as they were set.
    EXPECT_EQ(again.hotkeyIndex, 0);
    EXPECT_TRUE(again.altPrefix);
    EXPECT_EQ(again.rightColumns, u"12");
}

}  // namespace
}  // namespace tessarin
