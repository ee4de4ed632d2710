/*
 * Applies Explorer's display settings for file extensions and hidden files through the current
 * user's Explorer Advanced registry key, then makes open Explorer windows and the desktop show
 * them. Each setter records the option first, writes the registry and then calls refreshExplorer.
 * On Windows 7 that refresh has to move the focus around, so refreshExplorer remembers the
 * foreground window and restoreForeground gives it back. The same class also minimises the
 * desktop's windows, opens the checked rows of the history store and puts a chosen folder path on
 * the clipboard.
 */
#include "shell/system_tweaks.h"

#include <vector>

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace fs = std::filesystem;

std::unique_ptr<RegistryKey> SystemTweaks::openAdvancedKey() {
    const std::u16string path(kExplorerAdvancedKey);
    auto key = c_.registry.openUserKey(path);
    if (!key) key = c_.registry.openUserKey(path);  // one retry
    return key;
}

void SystemTweaks::readRegistry() {
    const std::u16string path(kExplorerAdvancedKey);
    auto key = c_.registry.openUserKey(path);
    const bool firstTry = key != nullptr;
    if (!key) key = c_.registry.openUserKey(path);
    if (!key) {
        // When neither attempt opens the key, a sound cue plays instead of a dialog, and both
        // check marks keep their values.
        c_.cues.play(u"海浪.wav");
        return;
    }
    // A value that is missing leaves its check mark as it is.
    if (const auto ext = key->readNumber(u"HideFileExt")) c_.options.showExtensions = *ext == 0;
    if (firstTry) {
        if (const auto superHidden = key->readNumber(u"ShowSuperHidden")) c_.options.showHiddenFiles = *superHidden != 0;
    } else if (const auto hidden = key->readNumber(u"Hidden")) {
        c_.options.showHiddenFiles = *hidden != 2;
    }
}

void SystemTweaks::setShowExtensions(bool on) {
    // The option follows the request even when the write below fails, and Explorer is refreshed
    // either way.
    c_.options.showExtensions = on;
    const auto key = openAdvancedKey();
    if (!key || !key->writeNumber(u"HideFileExt", on ? 0 : 1))
        c_.dialogs.message(u"打开显示扩展名项失败,请检查项是否存在", u"出错");
    refreshExplorer();
}

void SystemTweaks::setShowHiddenFiles(bool on) {
    c_.options.showHiddenFiles = on;
    const auto key = openAdvancedKey();
    // Because of the short-circuit, a failed write of Hidden leaves ShowSuperHidden unwritten;
    // Hidden takes 1 or 2, ShowSuperHidden 1 or 0.
    if (!key || !key->writeNumber(u"Hidden", on ? 1 : 2) || !key->writeNumber(u"ShowSuperHidden", on ? 1 : 0))
        c_.dialogs.message(u"打开显示系统隐藏文件项失败,请检查项是否存在", u"出错");
    refreshExplorer();
}

bool SystemTweaks::refreshExplorerWindows() {
    bool found = false;
    for (const WindowId window : c_.windows.windowsOfClass(u"CabinetWClass")) {
        found = true;
        if (!windows7()) {
            c_.windows.postCommand(window, kExplorerRefreshCommand);
            continue;
        }
        // Windows 7's Explorer takes the refresh only as F5 in its foreground window.
        c_.windows.showNormal(window);
        // There are at most 21 attempts, 50 ms apart, so about one second; the key is sent
        // afterwards even if the window never came to the foreground.
        for (int attempt = 0; attempt < 21 && !c_.desktop.setForegroundWindow(window); ++attempt) c_.loop.sleep(50);
        // Virtual key codes from F1 upward are consecutive, so F1 + 4 is F5.
        constexpr std::uint16_t F5 = vk::F1 + 4;
        const std::uint16_t scan = c_.input.scanCode(F5);
        c_.input.send({KeyEvent{F5, scan, false, false}, KeyEvent{F5, scan, true, false}});
    }
    for (const WindowId desktop : c_.windows.windowsOfClass(u"Progman"))
        c_.windows.postCommand(desktop, kExplorerRefreshCommand);
    return found;
}

void SystemTweaks::restoreForeground(WindowId remembered) {
    // The pause lets the sent keys reach Explorer before the focus moves; if the remembered window
    // cannot take the focus, the main window takes it.
    c_.loop.sleep(100);
    if (!c_.desktop.setForegroundWindow(remembered)) c_.desktop.setForegroundWindow(c_.mainWindow);
}

void SystemTweaks::refreshExplorer() {
    const WindowId remembered = c_.desktop.foregroundWindow();
    const bool found = refreshExplorerWindows();
    if (windows7()) {
        restoreForeground(remembered);
        if (!found) {
            // Without an Explorer window the settings reach Explorer only through one: open one.
            c_.windows.openFolderMinimised(c_.paths.appFolder);
            c_.loop.sleep(500);
            refreshExplorerWindows();
            restoreForeground(remembered);
        }
    }
    c_.windows.announceSettingsChanged(windows7());
}

void SystemTweaks::showDesktop() {
    for (const WindowId window : c_.windows.visibleWindowsFrom(c_.mainWindow)) c_.windows.postMinimise(window);
}

void SystemTweaks::openCheckedFolders() {
    if (c_.store.count() == 0) {
        c_.dialogs.message(u"出错！列表框中无内容或文件，请先调入文件", u"出错");
        return;
    }
    if (!c_.dialogs.confirm(u"如果你因为工作需要，要求大批量打开文件夹，必须确保列表框中的地址为文件夹地址，并且左侧都打上勾，你确信开始打开吗?",
                            u"批量打开文件夹"))
        return;
    // Clearing the edit box first means it ends up holding only this run's failures, and stays
    // empty when there are none.
    c_.view.setEditText({});
    std::u16string failures;
    bool opened = false, failed = false;
    // Example: three checked rows naming a folder, a missing path and a file set both opened and
    // failed, leave one line in the edit box and show the partial-failure message; with no checked
    // row at all, the "none opened" message is shown.
    for (int row = 0; row < c_.store.count(); ++row) {
        if (!c_.store.rows()[static_cast<std::size_t>(row)].checked) continue;
        const std::u16string path(trimBlanks(c_.store.text(row)));
        // Only what the row names is opened, by the shell: a folder in a window of its own, a file
        // selected in its folder's window. Nothing is run.
        std::error_code ec;
        const fs::path p(path);
        // A filesystem error counts as "not there", so an unreadable path goes to the failure list
        // instead of throwing.
        if (!path.empty() && fs::is_directory(p, ec)) {
            c_.shell.openDocument(path, false);
            opened = true;
        } else if (!path.empty() && fs::exists(p, ec)) {
            c_.shell.showInFolder(path);
            opened = true;
        } else {
            if (!failures.empty()) failures += u"\r\n";
            failures += u"打开失败  " + path;
            failed = true;
        }
    }
    c_.view.setEditText(failures);
    const std::u16string title = u"批量打开文件夹记录";
    if (!opened)
        c_.dialogs.message(u"一个都没打开", title);
    else if (failed)
        c_.dialogs.message(u"打开有失败，请查看下方编辑框记录", title);
    else
        c_.dialogs.message(u"全部成功打开", title);
}

void SystemTweaks::addFolderPath() {
    const auto chosen = c_.dialogs.browseFolder(u"添加目录全路径，请选择一个目录", lastFolder_);
    // A cancelled dialog leaves both lastFolder_ and the clipboard unchanged; a chosen folder
    // becomes the starting point of the next browse.
    if (!chosen) return;
    lastFolder_ = *chosen;
    c_.clipboard.writeText(pathToU16(*chosen));
}

}  // namespace tessarin
