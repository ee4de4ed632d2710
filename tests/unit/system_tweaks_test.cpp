// The desktop tweaks over a fake registry and fake windows: Explorer's settings and their twins,
// the refresh of both kinds, showing the desktop, opening the checked rows' folders, and the
// texts put on the clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "shell/system_tweaks.h"
#include "support/app_on_fakes.h"

namespace tessarin::support {
namespace {

namespace fs = std::filesystem;
// Every case reads and writes this key text, and the fake registry keeps its values under it.
const std::u16string Advanced(kExplorerAdvancedKey);

class Tweaks : public AppOnFakes {
public:
    // Each test builds its own fixture, so registry, windows and list start over for every case
    // and every block.
    Tweaks() {
        // The start-up read plays this file when the key is absent (see the last part of the first
        // test), so it must exist under the program's folder.
        touch(folder / u"音效" / u"海浪.wav");
        // Empty the list so batch-open and folder tests see only the rows they add.
        app->store().clearRows();
    }
    // Indexing the fake's key map adds an empty key when it is absent, so calling this alone makes
    // the key exist; the retry part of the key-failure test relies on that.
    fakes::FakeRegistry::Values& values() { return registry.keys[Advanced]; }
    // The refresh route follows this text: "win" sends a command to each Explorer and desktop
    // window, "win7" shows the window and presses F5.
    void useWindowsName(const std::u16string& name) { app->lifecycle().windowsNameText = name; }
};

TEST(SystemTweaks, StartUpMirrorsTheRegistryInTheCheckMarks) {
    struct Case {
        const char* name;
        int failOpens;
        fakes::FakeRegistry::Values values;
        bool extensions, hidden;
    } cases[] = {
        {"Shown", 0, {{u"HideFileExt", 0}, {u"Hidden", 1}, {u"ShowSuperHidden", 1}}, true, true},
        {"Hidden", 0, {{u"HideFileExt", 1}, {u"Hidden", 2}, {u"ShowSuperHidden", 0}}, false, false},
        // The first reading judges hidden files by the protected files' switch ...
        {"SuperHiddenDecides", 0, {{u"HideFileExt", 1}, {u"Hidden", 1}, {u"ShowSuperHidden", 0}}, false, false},
        // ... a second attempt by "Hidden".
        {"SecondOpenReadsHidden", 1, {{u"HideFileExt", 0}, {u"Hidden", 1}, {u"ShowSuperHidden", 0}}, true, true},
    };
    // A fresh fixture per case keeps one case's registry values and check marks out of the next.
    for (const Case& c : cases) {
        Tweaks f;
        f.registry.keys[Advanced] = c.values;
        // The fake refuses this many opens before one succeeds, so 1 exercises the second attempt.
        f.registry.failOpens = c.failOpens;
        f.runCommand("qidongduruzuce");
        EXPECT_EQ(f.app->options().showExtensions, c.extensions) << c.name;
        EXPECT_EQ(f.app->options().showHiddenFiles, c.hidden) << c.name;
        // A readable key plays nothing; only the absent key below plays the sound.
        EXPECT_TRUE(f.sound.played.empty()) << c.name;
        // Twins show the same option.
        EXPECT_EQ(f.app->commands().at(CommandId::xisikuozanmin2).isChecked(), c.extensions) << c.name;
        EXPECT_EQ(f.app->commands().at(CommandId::xiansiyincang2).isChecked(), c.hidden) << c.name;
    }
    // No values are set, so the key is absent: the sound plays and extensions stay hidden.
    Tweaks f;  // no key at all (a fresh profile)
    f.runCommand("qidongduruzuce");
    EXPECT_EQ(f.sound.played, std::vector<std::u16string>{u"海浪.wav"});
    EXPECT_FALSE(f.app->options().showExtensions);
}

TEST(SystemTweaks, SwitchingWritesTheValuesAndRefreshesExplorerAndTheDesktop) {
    Tweaks f;
    f.values() = {{u"HideFileExt", 1}, {u"Hidden", 2}, {u"ShowSuperHidden", 0}};
    // Two Explorer windows and one desktop window; each gets the same command in this order before
    // the single announce.
    f.systemWindows.byClass[u"CabinetWClass"] = {501, 502};
    f.systemWindows.byClass[u"Progman"] = {600};
    f.useWindowsName(u"win");  // Windows 8 and later

    f.runCommand("xisikuozanmin");
    EXPECT_TRUE(f.app->options().showExtensions);
    EXPECT_EQ(f.values()[u"HideFileExt"], 0u);
    // With HideFileExt at 0 the extensions are shown; the announce argument is 0 on this route and
    // 1 on the "win7" route.
    EXPECT_EQ(f.systemWindows.calls,
              (std::vector<std::string>{"command 501 28931", "command 502 28931", "command 600 28931", "announce 0"}));
    // Either twin flips the same option and writes the same value back.
    f.runCommand("xisikuozanmin2");  // the twin switches it back
    EXPECT_FALSE(f.app->options().showExtensions);
    EXPECT_EQ(f.values()[u"HideFileExt"], 1u);

    // Showing writes Hidden 1 and ShowSuperHidden 1, hiding writes 2 and 0, the same pairs the
    // start-up cases map to true and false.
    f.runCommand("xiansiyincang2");
    EXPECT_TRUE(f.app->options().showHiddenFiles);
    EXPECT_EQ(f.values()[u"Hidden"], 1u);
    EXPECT_EQ(f.values()[u"ShowSuperHidden"], 1u);
    f.runCommand("xiansiyincang");
    EXPECT_EQ(f.values()[u"Hidden"], 2u);
    EXPECT_EQ(f.values()[u"ShowSuperHidden"], 0u);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// No key was made, so both opens fail; each command reports its own message and neither creates
// the key.
TEST(SystemTweaks, AKeyThatCannotBeOpenedIsToldAndNotCreated) {
    Tweaks f;
    f.runCommand("xisikuozanmin");
    f.runCommand("xiansiyincang");
    EXPECT_EQ(f.dialogs.texts(), (std::vector<std::u16string>{u"打开显示扩展名项失败,请检查项是否存在",
                                                             u"打开显示系统隐藏文件项失败,请检查项是否存在"}));
    EXPECT_EQ(f.dialogs.shown[0].title, u"出错");
    EXPECT_TRUE(f.registry.keys.empty());
    // One failed open is tried again.
    f.dialogs.shown.clear();
    // Creates the empty key so that only the one refused open stands between the command and
    // success.
    f.values();
    f.registry.failOpens = 1;
    f.runCommand("xisikuozanmin");
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(SystemTweaks, Windows7RefreshesWithF5InTheForegroundAndOpensAWindowWhenThereIsNone) {
    Tweaks f;
    f.values() = {{u"HideFileExt", 1}};
    f.useWindowsName(u"win7");
    // 777 stands for a window that already has the foreground before the refresh.
    f.desktop.foreground = 777;
    f.systemWindows.byClass[u"CabinetWClass"] = {501};
    // Each refusal costs one more foreground attempt; the elapsed-time check below counts them.
    f.desktop.refusals = 3;  // the Explorer window takes the foreground at the fourth try
    const std::int64_t before = f.loop.nowMs();
    f.runCommand("xisikuozanmin");
    // On this route Explorer is shown instead of being sent a command, then announced with 1.
    EXPECT_EQ(f.systemWindows.calls, (std::vector<std::string>{"show 501", "announce 1"}));
    const std::vector<KeyEvent> f5{{0x74, f.input.scanCode(0x74), false, false}, {0x74, f.input.scanCode(0x74), true, false}};
    // The refresh is one key-down and one key-up of 0x74 with its scan code.
    EXPECT_EQ(f.input.sent(), f5);
    // The window that had the foreground gets it back after the key press.
    EXPECT_EQ(f.desktop.foreground, 777u);  // given back
    // Three 50 ms waits, one per refusal, plus 100 ms: 250 ms on the fake clock.
    EXPECT_EQ(f.loop.nowMs() - before, 3 * 50 + 100);

    // No Explorer window: one is opened (minimised) on the program's folder and refreshed.
    f.systemWindows.byClass.clear();
    f.systemWindows.calls.clear();
    // The window the fake reports after the folder is opened; the command then shows and refreshes
    // it like an existing one.
    f.systemWindows.windowsAfterOpen = {503};
    f.runCommand("xisikuozanmin");
    EXPECT_EQ(f.systemWindows.calls, (std::vector<std::string>{"open " + f.folder.path().string(), "show 503", "announce 1"}));
}

TEST(SystemTweaks, ShowDesktopMinimisesEveryVisibleWindowFromTheMainWindowDown) {
    Tweaks f;
    f.systemWindows.below = {11, 12};
    f.runCommand("xiansizuomian");
    // The main window goes first, then each window the fake lists below it, in that order.
    EXPECT_EQ(f.systemWindows.calls, (std::vector<std::string>{"minimise 100", "minimise 11", "minimise 12"}));
}

TEST(SystemTweaks, BatchOpenOpensWhatTheCheckedRowsNameAndReportsTheRest) {
    Tweaks f;
    const fs::path dir = f.folder.path() / u"文件夹 一";
    fs::create_directories(dir);
    const fs::path file = f.folder.path() / u"报告.txt";
    std::ofstream(file).flush();
    const std::u16string missing = pathToU16(f.folder.path() / "missing");
    // The first path carries spaces and a tab around it, which must be trimmed before opening; the
    // fourth row stays unchecked.
    f.addRows({u"  " + pathToU16(dir) + u" \t", pathToU16(file), missing, u"unchecked"});
    // Only the first three rows are checked.
    for (int row = 0; row < 3; ++row) f.app->store().setChecked(row, true);

    f.runCommand("piliangdakai");
    // The confirmation, then the failure report.
    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[0].title, u"批量打开文件夹");
    EXPECT_EQ(f.dialogs.shown[0].text,
              u"如果你因为工作需要，要求大批量打开文件夹，必须确保列表框中的地址为文件夹地址，并且左侧都打上勾，你确信开始打开吗?");
    // A folder is opened through the shell with the folder as target.
    EXPECT_EQ(f.shell.calls, (std::vector<fakes::FakeShell::Call>{{{}, pathToU16(dir), false}}));
    // A file is not opened but selected, so its folder shows it.
    EXPECT_EQ(f.shell.selected, std::vector<std::u16string>{pathToU16(file)});
    // Each path that cannot be opened is written to the edit box after the failure prefix.
    EXPECT_EQ(f.view.edit, u"打开失败  " + missing);
    EXPECT_EQ(f.dialogs.shown[1].text, u"打开有失败，请查看下方编辑框记录");
    EXPECT_EQ(f.dialogs.shown[1].title, u"批量打开文件夹记录");
}

TEST(SystemTweaks, BatchOpenOutcomes) {
    {
        Tweaks f;
        f.runCommand("piliangdakai");
        // An empty list stops before the confirmation.
        EXPECT_EQ(f.dialogs.texts(), std::vector<std::u16string>{u"出错！列表框中无内容或文件，请先调入文件"});
        EXPECT_EQ(f.dialogs.shown[0].title, u"出错");
    }
    {
        Tweaks f;  // only unchecked rows
        f.addRows({pathToU16(f.folder.path())});
        f.runCommand("piliangdakai");
        // Checked rows are the only ones opened, so a list of unchecked rows opens nothing.
        EXPECT_EQ(f.dialogs.texts().back(), u"一个都没打开");
        EXPECT_TRUE(f.shell.calls.empty());
    }
    {
        Tweaks f;
        f.addRows({pathToU16(f.folder.path())});
        f.app->store().setChecked(0, true);
        f.view.edit = u"旧内容";
        f.runCommand("piliangdakai");
        EXPECT_EQ(f.dialogs.texts().back(), u"全部成功打开");
        // Full success clears what the edit box held before.
        EXPECT_EQ(f.view.edit, u"");
    }
    {
        Tweaks f;  // Cancel
        f.addRows({pathToU16(f.folder.path())});
        f.app->store().setChecked(0, true);
        // Refusing the confirmation ends the command after its only dialog.
        f.dialogs.answers = {false};
        f.runCommand("piliangdakai");
        EXPECT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_TRUE(f.shell.calls.empty());
    }
}

TEST(SystemTweaks, FolderPathAndComputerWordsGoToTheClipboardAndIntoTheList) {
    Tweaks f;
    const fs::path chosen = f.folder.path() / u"项目";
    // The first browse picks the folder, the second is cancelled.
    f.dialogs.folderAnswers = {chosen, std::nullopt};
    f.runCommand("tianjiamulu");
    // The row appears only after the pending loop work runs.
    f.loop.runPending();
    EXPECT_EQ(f.dialogs.browseRequests[0].title, u"添加目录全路径，请选择一个目录");
    EXPECT_EQ(f.rowTexts(), std::vector<std::u16string>{pathToU16(chosen)});
    f.runCommand("tianjiamulu");  // Cancel: nothing
    // The second browse starts where the first one ended.
    EXPECT_EQ(f.dialogs.browseRequests[1].initial, chosen);  // starts at the last folder
    f.loop.runPending();
    EXPECT_EQ(f.rowTexts().size(), 1u);

    // Each of these two commands adds its word to the list once the loop runs.
    f.runCommand("w1");
    f.loop.runPending();
    f.runCommand("N65");
    f.loop.runPending();
    EXPECT_EQ(f.rowTexts(), (std::vector<std::u16string>{pathToU16(chosen), u"我的电脑", u"计算机"}));
}

}  // namespace
}  // namespace tessarin::support
