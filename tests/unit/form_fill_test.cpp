// Form-fill mode: the panel's geometry and the sizes it remembers, the hint text, the double-click
// paste into the field under the mouse with the mouse-driven run, automatic paste, and the password
// typing mode that types every character as itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "paste/form_fill.h"
#include "paste/typing_target.h"
#include "paste_fixture.h"

namespace tessarin {
namespace {

using namespace pastetest;
using Strings = std::vector<std::u16string>;

struct ShapeCase {
    const char* what;
    WindowMeasures normal;
    int kind;
    int listMemory, heightMemory, widthMemory;
    WindowShape expected;
};

class FormFillGeometry : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FormFillGeometry, PanelFromTheNormalWindow) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(formFillShape(c.normal, c.kind, c.listMemory, c.heightMemory, c.widthMemory), c.expected) << c.what;
}

// normal: window width, height, list height, panel width, panel left, panel top.
INSTANTIATE_TEST_SUITE_P(
    Table, FormFillGeometry,
    ::testing::Values(
        // 600 - 350 = 250, halved: 125; width 125 + left + 16; height list + top + 120.
        ShapeCase{"smallest", {616, 600, 400, 600, 0, 30}, 2, 0, 0, 0, {141, 430, 280}},
        ShapeCase{"smallest, panel left 8", {616, 600, 400, 600, 8, 30}, 2, 0, 0, 0, {149, 430, 280}},
        ShapeCase{"normal small", {616, 600, 400, 600, 0, 30}, 1, 0, 0, 0, {282, 455, 280}},
        ShapeCase{"remembered list height", {616, 600, 400, 600, 0, 30}, 2, 200, 0, 0, {141, 350, 200}},
        ShapeCase{"remembered window size", {616, 600, 400, 600, 0, 30}, 2, 200, 333, 222, {222, 333, 200}},
        // A window too small to shrink keeps a usable panel.
        ShapeCase{"tiny window", {300, 200, 90, 300, 0, 30}, 2, 0, 0, 0, {80, 190, 40}}));

class FormFillTest : public PasteFixture {
protected:
    FormFillTest() {
        for (const char16_t* cue : {u"填表模式双击后自动粘贴.wav", u"双击粘贴后自动下移一条并跳格.wav", u"自动粘贴.wav"})
            std::ofstream(folder / u"音效" / cue) << "RIFF";
        formFillWindow.now = {616, 600, 400, 600, 0, 30};
        app.windowLaidOut(formFillWindow.now);
        dialogs.shown.clear();
        sound.played.clear();
    }
    FormFillMode& mode() { return app.formFill(); }
    // A click on the row, then the double-click, as the list reports them.
    void doubleClick(int row) {
        app.listRowSelected(row);
        app.listDoubleClicked();
        loop.runPending();
    }
    int count(const std::u16string& cue) const {
        return static_cast<int>(std::count(sound.played.begin(), sound.played.end(), cue));
    }
};

TEST_F(FormFillTest, TheSwitchMakesThePanelAndLeavingRestoresTheWindow) {
    command("menutianbiao");
    EXPECT_TRUE(app.paste().formFillActive);
    EXPECT_TRUE(app.commands().find(CommandId::speedmosiqiehuan)->isChecked());
    EXPECT_TRUE(app.options().stayOnTop);
    EXPECT_TRUE(formFillWindow.topmost);
    EXPECT_EQ(formFillWindow.edgeHide, app.options().fillModeEdgeHide);
    ASSERT_EQ(formFillWindow.formShapes.size(), 1u);
    EXPECT_EQ(formFillWindow.formShapes[0], (WindowShape{141, 430, 280}));
    EXPECT_EQ(view.edit, u"要还原窗口\r\n请按 填表模式切换 按钮");
    // "set" keeps the normal window's size while the panel is shown.
    EXPECT_EQ(app.savedWindowSize({141, 430}), (std::pair<int, int>{616, 600}));

    command("speedmosiqiehuan");
    EXPECT_FALSE(app.paste().formFillActive);
    EXPECT_FALSE(app.options().stayOnTop);
    EXPECT_FALSE(formFillWindow.topmost);
    EXPECT_FALSE(formFillWindow.edgeHide);
    ASSERT_EQ(formFillWindow.normalShapes.size(), 1u);
    EXPECT_EQ(formFillWindow.normalShapes[0], (WindowShape{616, 600, 400}));
    EXPECT_EQ(view.edit, u"") << "the untouched hint goes";
    EXPECT_EQ(app.savedWindowSize({616, 600}), (std::pair<int, int>{616, 600}));

    // Text the user typed into the edit box stays.
    command("menutianbiao");
    view.edit = u"我的笔记";
    command("menutianbiao");
    EXPECT_EQ(view.edit, u"我的笔记");

    // From a maximised window the panel starts from the normal one.
    formFillWindow.maximized = true;
    command("menutianbiao");
    EXPECT_FALSE(formFillWindow.maximized);
}

// The panel's own buttons: "快捷菜单" in the tool row (only while the panel is shown) opens the
// quick pop-up menu at the pointer; the left delete panel deletes the selected row.
TEST_F(FormFillTest, ThePanelsQuickMenuButtonAndItsDeletePanel) {
    const auto tools = app.menus().tools;
    const auto button = std::find_if(tools.begin(), tools.end(),
                                     [](const ToolDef& t) { return t.id == CommandId::btn_kuaijie_copy; });
    ASSERT_NE(button, tools.end());
    EXPECT_TRUE(button->formFillOnly);
    EXPECT_EQ(std::count_if(tools.begin(), tools.end(), [](const ToolDef& t) { return t.formFillOnly; }), 1);
    EXPECT_EQ(app.commands().at(CommandId::btn_kuaijie_copy).toolCaption(), u"快捷菜单");
    input.cursor = {321, 123};
    command("btn_kuaijie_copy");
    EXPECT_EQ(popups.quickPopups, (std::vector<Point>{{321, 123}}));
    EXPECT_TRUE(popups.trayMenus.empty());

    ASSERT_EQ(app.menus().fillPanel.size(), 1u);
    setRows({u"a", u"b", u"c"});
    app.store().select(1);
    ASSERT_TRUE(app.commands().run(app.menus().fillPanel[0].id));
    EXPECT_EQ(rows(), (Strings{u"a", u"c"}));
}

TEST_F(FormFillTest, PanelSizesAreRememberedAndKeptAcrossStartsOnlyWithTheOption) {
    command("zencangxiaocuangkou");  // the normal small window
    command("menutianbiao");
    EXPECT_EQ(formFillWindow.formShapes.back(), (WindowShape{282, 455, 280}));
    // The user makes the panel wider; leaving remembers its sizes.
    formFillWindow.now.windowWidth = 300;
    app.windowLaidOut(formFillWindow.now);
    EXPECT_EQ(app.options().fillModeWidth, 300);
    command("menutianbiao");
    EXPECT_EQ(app.options().fillModeWidth, 300);
    EXPECT_EQ(app.options().fillModeHeight, 455);
    EXPECT_EQ(app.options().fillModeListHeight, 280);
    command("menutianbiao");
    EXPECT_EQ(formFillWindow.formShapes.back(), (WindowShape{300, 455, 280})) << "the last panel again";

    for (const bool remember : {false, true}) {
        app.options().rememberFillModeSize = remember;
        app.lifecycle().writeSettings();
        app.options() = Options{};
        app.lifecycle().readSettings();
        EXPECT_EQ(app.options().fillModeWidth, remember ? 300 : 0) << remember;
        EXPECT_EQ(app.options().fillModeHeight, remember ? 455 : 0) << remember;
        EXPECT_EQ(app.options().fillModeListHeight, remember ? 280 : 0) << remember;
        app.options().fillModeWidth = 300;
        app.options().fillModeHeight = 455;
        app.options().fillModeListHeight = 280;
    }
}

TEST_F(FormFillTest, DoubleClickPastesIntoTheFieldUnderTheMouse) {
    setRows({u"姓名", u"电话"});
    command("menutianbiao");
    desktop.windowAt = [](Point p) { return p.x < 500 ? WindowId{77} : WindowId{0}; };
    input.cursor = {100, 40};
    doubleClick(1);
    EXPECT_EQ(desktop.foreground, WindowId{77});
    EXPECT_EQ(form.pasted, Strings{u"电话"});
    EXPECT_EQ(formFillWindow.hides, 1) << "the panel uncovers the field while it pastes";
    EXPECT_FALSE(formFillWindow.hidden);
    EXPECT_FALSE(view.minimized);
    EXPECT_EQ(count(u"填表模式双击后自动粘贴.wav"), 1);
    EXPECT_EQ(app.store().selected(), 1) << "without the mouse-driven run the row stays";

    command("suangjizidongniantie");  // "双击后自动粘贴有效" off
    doubleClick(0);
    EXPECT_EQ(form.pasted, Strings{u"电话"});
}

TEST_F(FormFillTest, MouseDrivenRunPastesThreeRowsWithTabsAndEndsWithTheAlarm) {
    setRows({u"r0", u"r1", u"r2"});
    command("menutianbiao");
    command("tb_tab");
    command("suangjiniantietiaogebinxiayi");
    // Switching it on switched monitoring off, so the pasted entries are not captured again.
    EXPECT_FALSE(app.options().monitoring);
    EXPECT_EQ(count(u"双击粘贴后自动下移一条并跳格.wav"), 1);
    sound.played.clear();
    // Rows of 16 pixels from the top of the screen; the field under the panel is window 77.
    formFillWindow.rowAt = [](Point p) { return p.y >= 0 && p.y < 48 ? p.y / 16 : -1; };
    desktop.windowAt = [](Point) { return WindowId{77}; };
    input.cursor = {10, 8};
    for (int i = 0; i < 3; ++i) doubleClick(formFillWindow.rowAt(input.cursor));

    EXPECT_EQ(form.pasted, (Strings{u"r0", u"r1", u"r2"}));
    EXPECT_EQ(form.fields, (std::map<int, std::u16string>{{0, u"r0"}, {1, u"r1"}, {2, u"r2"}})) << "a Tab after each";
    EXPECT_EQ(form.focus, 3);
    // The pointer went onto the middle of the next row after the first two pastes.
    EXPECT_EQ(input.cursorMoves, (std::vector<Point>{{10, 24}, {10, 40}}));
    EXPECT_EQ(count(u"填表模式双击后自动粘贴.wav"), 2);
    EXPECT_EQ(count(u"报警.wav"), 1);
    EXPECT_EQ(sound.played.back(), u"报警.wav") << "no paste cue after the alarm";
    EXPECT_EQ(app.store().selected(), 2);
    EXPECT_EQ(rows(), (Strings{u"r0", u"r1", u"r2"}));
}

TEST_F(FormFillTest, OutsideTheModeTheWindowGoesAndTheEntryIsPastedOrTyped) {
    setRows({u"auto"});
    command("zidongniantie");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"友情提示");
    const auto start = loop.nowMs();
    doubleClick(0);
    EXPECT_TRUE(view.minimized);
    EXPECT_GE(loop.nowMs() - start, DoubleClickPaste::FocusWaitMs);
    EXPECT_EQ(describeEvents(input.sent()), "+Ctrl +V -V -Ctrl");
    EXPECT_EQ(form.pasted, Strings{u"auto"});
    EXPECT_EQ(count(u"自动粘贴.wav"), 1);

    // Password mode and automatic paste exclude each other; the check box is a twin.
    command("CheckBox1");
    EXPECT_TRUE(app.options().passwordMode);
    EXPECT_FALSE(app.options().pasteAfterDoubleClick);
    EXPECT_TRUE(app.commands().find(CommandId::qqsurumosi)->isChecked());
    command("zidongniantie");
    EXPECT_FALSE(app.options().passwordMode);
}

TEST_F(FormFillTest, PasswordModeTypesEveryCharacterAsItselfAndNeverTheClipboard) {
    setRows({u"  a%b{c}^d+(~)\t", u"abc中"});
    command("qqsurumosi");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    dialogs.shown.clear();
    input.clear();
    app.listRowSelected(0);
    const int changes = clipboard.changeCount();
    const auto start = loop.nowMs();
    app.listDoubleClicked();
    loop.runPending();
    EXPECT_GE(loop.nowMs() - start, DoubleClickPaste::PasswordWaitMs) << "time to click into the field";
    EXPECT_EQ(typed(), "a % b { c } ^ d + ( ~ )");
    for (const KeyEvent& k : input.sent()) EXPECT_NE(k.vk, vk::Control) << "no character pressed Ctrl";
    for (const KeyEvent& k : input.sent()) EXPECT_NE(k.vk, vk::Menu) << "no character pressed Alt";
    EXPECT_TRUE(input.keysDown().empty());
    EXPECT_EQ(clipboard.changeCount(), changes) << "typing leaves the clipboard alone";
    EXPECT_TRUE(view.minimized);
    EXPECT_EQ(count(u"自动粘贴.wav"), 1);

    // A character the keyboard cannot type: the message, the window back, nothing typed.
    input.clear();
    doubleClick(1);
    EXPECT_EQ(dialogs.texts(), Strings{u"网银、QQ密码输入模式，不支持中文字符"});
    EXPECT_TRUE(input.sent().empty());
    EXPECT_FALSE(view.minimized);
}

// A password is typed only while the window that was in front stays there: a window that comes
// up after the third character gets none of the rest.
TEST_F(FormFillTest, PasswordTypingStopsWhenAnotherWindowComesToTheFront) {
    setRows({u"secret"});
    command("qqsurumosi");
    dialogs.shown.clear();
    input.clear();
    desktop.foreground = 55;
    std::string elsewhere;
    int typedHere = 0;
    input.setListener([&](const KeyEvent& k) {
        if (desktop.foreground != 55) {
            if (!k.up) elsewhere += describeKeys({k});
            return;
        }
        if (!k.up && ++typedHere == 3) desktop.foreground = 77;
    });
    doubleClick(0);
    EXPECT_EQ(typed(), "s e c");
    EXPECT_EQ(elsewhere, "");
    EXPECT_EQ(dialogs.texts(), Strings{std::u16string(kTypingTargetLeft)});
    EXPECT_EQ(count(u"自动粘贴.wav"), 0);
}

TEST(LiteralKeys, EveryCharacterOfTheKeySyntaxIsBraced) {
    EXPECT_EQ(literalKeys(u"a%b{c}^d"), u"a{%}b{{}c{}}{^}d");
    EXPECT_EQ(literalKeys(u"+(~)"), u"{+}{(}{~}{)}");
    EXPECT_EQ(literalKeys(u"plain [x]"), u"plain [x]");
    EXPECT_EQ(passwordText(u" \t pw \r\n"), u"pw");
}

}  // namespace
}  // namespace tessarin
