// The menus, the tool row and the tray menu as declared: every item names a command row, and the
// tray menu shows as many of the most recent entries as fit.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/menus.h"
#include "base/text.h"
#include "language/translator_actions.h"
#include "listtools/formatted_view_actions.h"
#include "listtools/picture_actions.h"
#include "shell/floating_toolbar.h"
#include "templates/template_actions.h"
#include "support/app_on_fakes.h"

namespace tessarin::support {
namespace {

// Walks every command reachable from the app's menus. Each one must resolve to a row that has a
// run handler and a caption, and there must be more than 100 of them.
TEST(Menus, EveryItemOfEveryMenuNamesACommandWithAHandler) {
    AppOnFakes f;  // the App checks its menus when it is made: a bad declaration throws there
    // menuErrors on the real menus must return no reports.
    EXPECT_TRUE(menuErrors(f.app->menus(), f.app->commands()).empty());
    int items = 0;
    forEachMenuCommand(f.app->menus(), [&](CommandId id) {
        const Command* c = f.app->commands().find(id);
        ASSERT_NE(c, nullptr) << commandName(id);
        EXPECT_TRUE(static_cast<bool>(c->run)) << commandName(id);
        EXPECT_FALSE(c->caption.empty()) << commandName(id);
        ++items;
    });
    EXPECT_GT(items, 100);
    // Names and ids map both ways.
    EXPECT_EQ(commandByName("menuyouxiao"), CommandId::menuyouxiao);
    EXPECT_EQ(commandName(CommandId::qinkongliebiao), "qinkongliebiao");
    // An unknown name finds nothing, so the result tests as false.
    EXPECT_FALSE(commandByName("no such command"));
}

TEST(Menus, AnItemWithoutACommandRowIsReportedByName) {
    CommandTable commands;
    commands.add(CommandId::menuopen, action(u"打开", [] {}));
    // The file menu refers to menusave, but only menuopen has a row in this table.
    static constexpr MenuDef File[] = {cmd(CommandId::menuopen), sep(), cmd(CommandId::menusave)};
    static constexpr MenuDef Bar[] = {sub(u"文件", File), cmd(CommandId::menuopen)};
    // The tool row refers to N28, which has no row in this table either.
    static constexpr ToolDef Tools[] = {{CommandId::N28, false}};
    // Three reports are expected: the missing menusave, the missing N28, and one containing "not a
    // submenu". Bar's only item that is not a sub(...) is the plain cmd(menuopen).
    const std::vector<std::string> errors = menuErrors(Menus{Bar, {}, {}, Tools, {}, {}}, commands);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("menusave"), std::string::npos);
    EXPECT_NE(errors[1].find("N28"), std::string::npos);
    EXPECT_NE(errors[2].find("not a submenu"), std::string::npos);
    // A second row for an id that already has one throws instead of replacing the first.
    EXPECT_THROW(commands.add(CommandId::menuopen, action(u"again", [] {})), std::logic_error);
}

TEST(Menus, ToolButtonsTakeTheirCaptionsAndTipsFromTheCommands) {
    AppOnFakes f;
    const CommandTable& c = f.app->commands();
    EXPECT_EQ(c.at(CommandId::qinkongliebiao).caption, u"全部删除（清空列表框）");
    // In this case the tool caption is the full caption with its full-width parenthesized part
    // removed.
    EXPECT_EQ(c.at(CommandId::qinkongliebiao).toolCaption(), u"全部删除");
    EXPECT_EQ(c.at(CommandId::N28).toolCaption(), u"单项删除");
    EXPECT_EQ(c.at(CommandId::speedjianqie).hint, u"剪切板监视(按下有效)");
    bool monitorButton = false;
    // Finds the monitor's button in the tool row and reads whether it is declared as a toggle.
    for (const ToolDef& tool : f.app->menus().tools)
        if (tool.id == CommandId::speedjianqie) monitorButton = tool.toggle;
    EXPECT_TRUE(monitorButton);
}

// Each option switch flips its own option, shows it as its check mark and flips back; a switch
// that does nothing else leaves every other option as it was.
TEST(Menus, EveryOptionSwitchFlipsItsOwnOption) {
    struct Case {
        const char* command;
        // A pointer to the bool member that this command is expected to flip.
        bool Options::*option;
        bool onlyThis;  // false: switching it also does more (a hint, a twin option off, a sound)
    };
    const Case cases[] = {
        {"ziciwordhtm", &Options::formattedPaste, true},
        {"danjihoucuxiantisi", &Options::clickHint, true},
        {"subiaodanjibianjikuangxiansi", &Options::clickShowsInEditBox, true},
        {"zisexvkuang", &Options::hoverFrame, true},
        {"menuquang", &Options::autoSave, true},
        {"shizhongjishiben", &Options::alwaysNotepad, true},
        {"zidongbeifengudin", &Options::backupFixedEntries, true},
        {"leisiqqyincang", &Options::fillModeEdgeHide, true},
        {"jiyitianbiaomosicuangkoudaxiao", &Options::rememberFillModeSize, true},
        {"suangjizidongniantie", &Options::fillModeDoubleClickPaste, true},
        {"suangjiniantietiaogebinxiayi", &Options::fillModePasteMovesDown, false},
        {"zidongniantie", &Options::pasteAfterDoubleClick, false},
        {"qqsurumosi", &Options::passwordMode, false},
        {"CheckBox1", &Options::passwordMode, false},
        {"xunhuanniantie", &Options::cyclePaste, true},
        {"xunhuanfasen", &Options::cycleSound, true},
        {"kaiqiyijianlianxvniantie", &Options::oneKeyRun, true},
        {"zidongtiaodao", &Options::autoTab, true},
        {"fanyizongjianmosi", &Options::selectionMiddleButton, true},
        {"yinxvqiehuanpinmuqvci", &Options::screenWordToggleKey, true},
        {"tuopancaidanduoliexiansi", &Options::trayMenuColumns, true},
        {"NowRead", &Options::viewerReadAloud, false},
    };
    AppOnFakes f;
    Options& o = f.app->options();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Command* row = f.app->commands().find(std::string_view(c.command));
        ASSERT_NE(row, nullptr);
        // Keeps the whole options before the switch, plus the expected state with only this one
        // option flipped. For switches with onlyThis set, the whole Options is compared against
        // that expected state.
        const Options before = o;
        Options flipped = before;
        flipped.*c.option = !(before.*c.option);
        ASSERT_TRUE(f.app->commands().run(c.command));
        EXPECT_EQ(o.*c.option, flipped.*c.option);
        // The command row's check mark must follow the option after each run.
        EXPECT_EQ(row->isChecked(), o.*c.option);
        if (c.onlyThis) {
            EXPECT_EQ(o, flipped);
        }
        // Running the same command a second time must restore the option, and for onlyThis
        // switches the whole options, to where they started.
        ASSERT_TRUE(f.app->commands().run(c.command));
        EXPECT_EQ(o.*c.option, before.*c.option);
        EXPECT_EQ(row->isChecked(), o.*c.option);
        if (c.onlyThis) {
            EXPECT_EQ(o, before);
        }
    }
}

TEST(WindowItems, EveryWindowThatRunsItsOwnActionsDeclaresOnlyItsActions) {
    // Each window's declared items are checked against the number of actions that window has. No
    // reports are expected.
    EXPECT_EQ(windowItemErrors("templates", templateWindowItems(), TemplateActionCount),
              std::vector<std::string>{});
    EXPECT_EQ(windowItemErrors("translator", translatorWindowItems(), TranslatorActionCount),
              std::vector<std::string>{});
    EXPECT_EQ(windowItemErrors("toolbar", toolbarWindowItems(), ToolbarActionCount), std::vector<std::string>{});
    EXPECT_EQ(windowItemErrors("formatted view", formattedViewItems(), FormattedViewActionCount),
              std::vector<std::string>{});
    EXPECT_EQ(windowItemErrors("pictures", pictureWindowItems(), PictureActionCount), std::vector<std::string>{});
    // Every action the logic offers is reachable from its window, and the buttons are the ones the
    // window shows.
    const auto reached = [](const auto& items, int count) {
        std::vector<bool> seen(static_cast<std::size_t>(count));
        const auto mark = [&](const auto& row) {
            for (const auto& item : row)
                if (item.caption) seen[static_cast<std::size_t>(item.action)] = true;
        };
        for (const auto& menu : items.bar) mark(menu.items);
        mark(items.popup);
        mark(items.toolBar);
        mark(items.buttons);
        mark(items.dropDown);
        return static_cast<int>(std::count(seen.begin(), seen.end(), true));
    };
    EXPECT_EQ(reached(templateWindowItems(), TemplateActionCount), TemplateActionCount);
    EXPECT_EQ(reached(translatorWindowItems(), TranslatorActionCount), TranslatorActionCount);
    EXPECT_EQ(reached(toolbarWindowItems(), ToolbarActionCount), ToolbarActionCount);
    EXPECT_EQ(reached(formattedViewItems(), FormattedViewActionCount), FormattedViewActionCount);
    EXPECT_EQ(reached(pictureWindowItems(), PictureActionCount), PictureActionCount);
    // Spot-checks a few items that sit at fixed positions in their rows.
    EXPECT_EQ(std::u16string(pictureWindowItems().buttons[0].caption), u"全部删除");
    EXPECT_EQ(std::u16string(templateWindowItems().buttons[2].caption), u"修改当前节点数据");
    EXPECT_EQ(std::u16string(toolbarWindowItems().toolBar[1].caption), u"剪贴");
}

TEST(WindowItems, AnActionOutsideTheWindowOrASeparatorAmongButtonsIsReported) {
    enum class Act { A, B };
    // With a count of 2, only A and B belong to this window. The empty {} here is a separator,
    // which is allowed in a menu.
    static constexpr ItemDef<Act> Menu[] = {{Act::A, u"a"}, {}, {static_cast<Act>(7), u"seven"}};
    // Both menus use the same items, so action 7 is reported once for each. The second menu is
    // also reported for having no caption.
    static constexpr ItemMenu<Act> Bar[] = {{u"m", Menu}, {nullptr, Menu}};
    // A separator in the button row is reported, unlike a separator in a menu.
    static constexpr ItemDef<Act> Buttons[] = {{Act::B, u"b"}, {}};
    const std::vector<std::string> errors =
        windowItemErrors("w", WindowItems<Act>{Bar, {}, {}, Buttons, {}}, 2);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "w menu bar: action 7 is none of the window's");
    EXPECT_EQ(errors[1], "w menu bar: a menu without a caption");
    EXPECT_EQ(errors[2], "w menu bar: action 7 is none of the window's");
    EXPECT_EQ(errors[3], "w buttons: a separator among buttons");
}

TEST(TrayMenu, EntryRangeForTheSpaceThereIs) {
    struct Case {
        int rows, capacity;
        TrayEntryRange expected;
    } cases[] = {
        {10, 0, {0, false}},           // no bound
        {10, 244, {0, false}},         // all fit
        {244, 244, {0, false}},        // exactly
        {245, 244, {2, true}},         // 243 most recent and the item for the rest
        {100000, 244, {99757, true}},
        {5, 1, {5, true}},             // room for the item alone
    };
    for (const Case& c : cases) {
        const TrayEntryRange r = trayEntryRange(c.rows, c.capacity);
        EXPECT_EQ(r.first, c.expected.first) << c.rows << " " << c.capacity;
        EXPECT_EQ(r.moreItem, c.expected.moreItem) << c.rows << " " << c.capacity;
    }
}

TEST(TrayMenu, ALongListShowsItsMostRecentEntriesAndAnItemForTheWholeList) {
    AppOnFakes f;
    f.app->store().clearRows();
    for (int i = 0; i < 1000; ++i) f.app->store().addRow(makeText(u"entry " + toU16(i)));
    // 1000 rows and room for 100, so 99 entries (rows 901 to 999) are shown, plus the item for the
    // rest.
    const auto items = f.app->dynamicItems(DynamicMenu::TrayEntries, 100);
    ASSERT_EQ(items.size(), 100u);
    EXPECT_EQ(items.front().caption, HistoryStore::trayCaption(u"entry 901"));
    EXPECT_EQ(items[98].caption, HistoryStore::trayCaption(u"entry 999"));
    EXPECT_EQ(items.back().caption, u"更多条目：在主窗口中查看全部 1000 条");
    // The first shown item still activates its own row.
    items.front().run();
    // The first item selects row 901, its position in the store, not its position in the menu.
    EXPECT_EQ(f.app->store().selected(), 901);
    // The last item brings the main window to the front at the last row.
    f.view.minimized = true;
    // The last item restores the window, brings it to the front once, and selects and shows row
    // 999.
    items.back().run();
    EXPECT_FALSE(f.view.minimized);
    EXPECT_EQ(f.view.frontCalls, 1);
    EXPECT_EQ(f.app->store().selected(), 999);
    EXPECT_EQ(f.view.shownSelection, 999);
    // Short lists are whole, without the extra item.
    EXPECT_EQ(f.app->dynamicItems(DynamicMenu::TrayEntries, 2000).size(), 1000u);
}

}  // namespace
}  // namespace tessarin::support
