#pragma once
// Desktop conveniences: Explorer's display of file extensions and hidden files (with an immediate
// refresh of the open Explorer windows and the desktop), showing the desktop, opening the folders
// of the checked rows, and putting a folder path or the name of the Computer folder on the
// clipboard.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app_paths.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/input.h"
#include "platform/main_view.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/system_windows.h"

namespace tessarin {

inline constexpr std::u16string_view kExplorerAdvancedKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
// Explorer's refresh command.
inline constexpr int kExplorerRefreshCommand = 28931;

struct TweaksContext {
    Registry& registry;
    SystemWindows& windows;
    Desktop& desktop;
    Input& input;
    EventLoop& loop;
    Dialogs& dialogs;
    MainView& view;
    HistoryStore& store;
    Clipboard& clipboard;
    Shell& shell;
    SoundCues& cues;
    Options& options;
    const AppPaths& paths;
    // The Windows name found at start ("win7" refreshes Explorer the Windows 7 way).
    const std::u16string& windowsName;
    WindowId mainWindow;
};

class SystemTweaks {
public:
    explicit SystemTweaks(TweaksContext context) : c_(context) {}

    // "启动时读入注册表": the two check marks from the registry.
    void readRegistry();
    // "显示扩展名" and its twin: written to the registry, then Explorer refreshed.
    void setShowExtensions(bool on);
    // "显示隐藏文件" and its twin.
    void setShowHiddenFiles(bool on);
    // Open Explorer windows and the desktop show the new settings.
    void refreshExplorer();
    // "显示桌面（系统）"
    void showDesktop();
    // "批量打开文件夹": the folder (or the file, selected in its folder) of every checked row.
    void openCheckedFolders();
    // "添加目录全路径": a chosen folder's path goes to the clipboard (and so into the list).
    void addFolderPath();
    // "我的电脑", "计算机": the word goes to the clipboard; activated in folder mode it opens the
    // Computer folder.
    void putWord(const std::u16string& word) { c_.clipboard.writeText(word); }

    const std::filesystem::path& lastFolder() const { return lastFolder_; }

private:
    std::unique_ptr<RegistryKey> openAdvancedKey();
    bool windows7() const { return c_.windowsName == u"win7"; }
    bool refreshExplorerWindows();
    void restoreForeground(WindowId remembered);

    TweaksContext c_;
    std::filesystem::path lastFolder_;
};

}  // namespace tessarin
