#pragma once
// Menus mirroring two folders beside the program, built once at start: "我的数据盒" (list files,
// opened into the list or handed to an editor) and "程序快捷方式总集" (shortcuts, whose targets
// are started). Sub-folders become sub-menus to any depth. Every item keeps the path of its file,
// so it opens exactly that file whatever its caption shows.
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/file_commands.h"
#include "core/options.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"
#include "platform/shell.h"

namespace tessarin {

// A file or a folder of a menu tree: folders come first (the one found last at the top, as items
// inserted at the top of a menu end up), then the files in the folder's order.
struct FolderMenuNode {
    std::u16string caption;
    std::filesystem::path path;
    bool folder = false;
    std::vector<FolderMenuNode> children;
};

struct FolderMenuRules {
    std::u16string_view extension;  // ".txt", ".lnk" (any case)
    bool captionWithExtension = true;
};

// The tree of a folder: files with the extension and every sub-folder, recursively. A name that
// Windows would read as a path (a separator or a colon in it) is no item. Folders that
// lead back to a folder already on the way (a link or junction loop) and folders deeper than
// MaxDepth are left out. A missing folder gives an empty tree.
std::vector<FolderMenuNode> buildFolderMenu(const std::filesystem::path& root, FolderMenuRules rules);

// True when `file` names something inside `root` as Windows reads the path: no ".." step, no
// drive or stream colon, with "\\" and "/" both taken as separators (a Linux file name may hold
// a backslash, which Windows then follows out of the folder).
bool insideFolder(const std::filesystem::path& root, const std::filesystem::path& file);

inline constexpr std::u16string_view kOutsideMenuFolder = u"这个文件不在它的菜单文件夹里，未打开：";

// A caption as long as a menu shows comfortably; longer names end in "…".
std::u16string menuCaption(std::u16string_view name);

struct FolderMenusContext {
    FileCommands& files;
    Options& options;
    MainView& view;
    Shell& shell;
    Dialogs& dialogs;
    const AppPaths& paths;
};

class FolderMenus {
public:
    static constexpr int MaxDepth = 32;
    static constexpr std::size_t MaxCaption = 80;

    explicit FolderMenus(FolderMenusContext context) : c_(context) {}

    std::filesystem::path dataBoxRoot() const { return c_.paths.file(u"我的数据盒"); }
    std::filesystem::path shortcutRoot() const { return c_.paths.file(u"程序快捷方式总集"); }

    // Start-up: reads both folders. Files added later appear after a restart.
    void build();
    const std::vector<FolderMenuNode>& dataBox() const { return dataBox_; }
    const std::vector<FolderMenuNode>& shortcuts() const { return shortcuts_; }

    // "打开  我的数据盒>>>": the file becomes the list (history view, folder and address modes
    // off, the list's normal font); its encoding decides the reader.
    void open(const std::filesystem::path& file);
    // "编辑 我的数据盒>>": the editor hand-off ("文件不存在  " and the path when it has gone).
    void edit(const std::filesystem::path& file);
    // "程序集": starts the shortcut's target; a shortcut that cannot be resolved starts nothing.
    void startShortcut(const std::filesystem::path& link);

private:
    // False (and told) for a path that leads out of `root`.
    bool allowed(const std::filesystem::path& root, const std::filesystem::path& file);

    FolderMenusContext c_;
    std::vector<FolderMenuNode> dataBox_;
    std::vector<FolderMenuNode> shortcuts_;
};

}  // namespace tessarin
