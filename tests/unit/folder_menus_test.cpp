// The menus made from "我的数据盒" and "程序快捷方式总集": the tree of a temporary folder (depth,
// empty folders, names with "&", CJK and long names), and what their items open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "shell/folder_menus.h"
#include "support/app_on_fakes.h"
#include "support/temp_folder.h"

namespace tessarin::support {
namespace {

namespace fs = std::filesystem;

// A list file in UTF-8 with its mark: one entry per line.
void writeList(const fs::path& file, const std::string& lines) {
    // Creates the missing parent folders, so a deep path takes one call. The three bytes written
    // first are the UTF-8 byte order mark.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << lines;
}

// Builds the path from UTF-16, so CJK names reach the file system unchanged.
fs::path u(const std::u16string& name) { return fs::path(name); }

// What a menu shows: captions, "-" for separators, "name>" for submenus.
std::vector<std::u16string> shown(const std::vector<DynamicItem>& items) {
    std::vector<std::u16string> out;
    // A separator wins over a submenu, and a submenu wins over a plain caption.
    for (const DynamicItem& i : items) out.push_back(i.separator ? u"-" : i.submenu ? i.caption + u">" : i.caption);
    return out;
}

const DynamicItem& item(const std::vector<DynamicItem>& items, const std::u16string& caption) {
    for (const DynamicItem& i : items)
        if (i.caption == caption) return i;
    // A missing caption throws, which fails the test at the lookup.
    throw std::runtime_error("no such item");
}

class DataBox : public AppOnFakes {
public:
    fs::path box() const { return folder / u"我的数据盒"; }
    fs::path shortcuts() const { return folder / u"程序快捷方式总集"; }
    std::vector<DynamicItem> items(DynamicMenu menu) { return app->dynamicItems(menu); }
    // The menus are read from the folders only when build() runs, so tests call this after writing
    // files, as the program does at start.
    void restart() { app->folderMenus().build(); }
};

TEST(FolderMenus, DataBoxMenuHasSubFoldersFirstAndASeparatorAfterEveryItem) {
    DataBox f;
    writeList(f.box() / "a.txt", "甲\r\n");
    writeList(f.box() / "b.txt", "乙\r\n");
    writeList(f.box() / u(u"工作") / "c.txt", "丙\r\n");
    f.restart();
    for (const DynamicMenu menu : {DynamicMenu::DataBoxOpen, DynamicMenu::DataBoxEdit}) {
        const auto top = f.items(menu);
        // Sub-folders come before files, and every item, submenus included, is followed by a
        // separator. The open and edit menus show the same tree.
        EXPECT_EQ(shown(top), (std::vector<std::u16string>{u"工作>", u"-", u"a.txt", u"-", u"b.txt", u"-"}));
        EXPECT_EQ(shown(top[0].submenu()), (std::vector<std::u16string>{u"c.txt", u"-"}));
    }
}

TEST(FolderMenus, TreeOfDepthEmptyFoldersAmpersandsCjkAndLongNames) {
    TempFolder folder("tessarin_tree");
    const fs::path root = folder.path();
    // Longer than a menu shows, yet within what a Linux file name holds (255 bytes of UTF-8).
    const std::u16string longName = std::u16string(60, u'长') + std::u16string(40, u'x');
    writeList(root / "R&D.txt", "");
    // Two names that differ only in their ampersands stay two items, each captioned exactly as
    // named.
    writeList(root / "R&&D.txt", "");
    writeList(root / u(u"中文名单.TXT"), "");
    writeList(root / u(longName + u".txt"), "");
    // A ".doc" file does not match the ".txt" filter and gives no item.
    writeList(root / "notes.doc", "");
    fs::create_directories(root / u(u"空文件夹"));
    fs::create_directories(root / "A&B");
    fs::create_directories(root / u(u"工作"));
    // Forty folders inside each other.
    fs::path deep = root / "deep";
    for (int i = 0; i < 40; ++i) deep /= "d";
    writeList(deep / "bottom.txt", "");

    const auto tree = buildFolderMenu(root, {u".txt", true});
    std::vector<std::u16string> captions;
    for (const FolderMenuNode& n : tree) captions.push_back(n.caption);
    // Folders in reverse order of their names, then files in order (upper-cased units).
    ASSERT_EQ(captions, (std::vector<std::u16string>{u"空文件夹", u"工作", u"deep", u"A&B", u"R&&D.txt", u"R&D.txt",
                                                    u"中文名单.TXT", menuCaption(longName + u".txt")}));
    // An empty folder still gets an item, with no children.
    EXPECT_TRUE(tree[0].folder);
    EXPECT_TRUE(tree[0].children.empty());
    // Every item keeps its file's own path, whatever the caption shows.
    EXPECT_EQ(tree[4].path, root / "R&&D.txt");
    // "R&&D.txt" sorts before "R&D.txt" because at the third unit '&' (0x26) is lower than 'D'
    // (0x44).
    EXPECT_EQ(tree[5].path, root / "R&D.txt");
    EXPECT_EQ(tree[7].path, root / u(longName + u".txt"));
    // The long name's caption is cut to MaxCaption units ending in an ellipsis, while path keeps
    // the full name.
    EXPECT_EQ(tree[7].caption.size(), FolderMenus::MaxCaption);
    EXPECT_EQ(tree[7].caption.back(), u'…');

    // Sub-menus to any depth the menu can sensibly show; below that, folders stay empty.
    const FolderMenuNode* node = &tree[2];
    int depth = 1;
    while (!node->children.empty()) {
        node = &node->children.front();
        ++depth;
    }
    // Folders below MaxDepth still appear but have no children, so the last node reached is a
    // folder and bottom.txt never shows.
    EXPECT_EQ(depth, FolderMenus::MaxDepth + 1);
    EXPECT_TRUE(node->folder);

    // Shortcuts: captions without their extension.
    writeList(root / u(u"记事本.lnk"), "");
    const auto links = buildFolderMenu(root, {u".lnk", false});
    // With the ".lnk" filter and false, captions drop their extension, and the four folders are
    // still listed first.
    ASSERT_EQ(links.size(), 5u);  // four folders and the shortcut
    EXPECT_EQ(links[4].caption, u"记事本");
    EXPECT_EQ(links[4].path, root / u(u"记事本.lnk"));

    // A missing root gives an empty tree, not an error.
    EXPECT_TRUE(buildFolderMenu(root / "missing", {u".txt", true}).empty());
}

TEST(FolderMenus, AFolderLinkLeadingBackIsNotFollowed) {
    TempFolder folder("tessarin_tree");
    writeList(folder.path() / "sub" / "x.txt", "");
    std::error_code ec;
    // sub/back points back to the root, a cycle the walk must not enter.
    fs::create_directory_symlink(folder.path(), folder.path() / "sub" / "back", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here";
    const auto tree = buildFolderMenu(folder.path(), {u".txt", true});
    ASSERT_EQ(tree.size(), 1u);
    ASSERT_EQ(tree[0].children.size(), 2u);
    // As a folder, "back" lists before x.txt, and it stays empty: the link is shown but not
    // followed.
    EXPECT_EQ(tree[0].children[0].caption, u"back");
    EXPECT_TRUE(tree[0].children[0].children.empty());
}

TEST(FolderMenus, AnItemOpensExactlyItsFileEvenWhenCaptionsLookAlike) {
    DataBox f;
    writeList(f.box() / "R&D.txt", "研发\r\n");
    writeList(f.box() / "R&&D.txt", "两个\r\n");
    writeList(f.box() / u(u"工作") / u(u"项目") / "x.txt", "深处\r\n[[begin]]\r\n第一行\r\n第二行\r\n[[end]]\r\n");
    f.restart();
    // folderMode is set before opening, to show that opening a file clears it.
    f.app->options().folderMode = true;
    auto top = f.items(DynamicMenu::DataBoxOpen);
    item(top, u"R&D.txt").run();
    EXPECT_EQ(f.rowTexts(), std::vector<std::u16string>{u"研发"});
    EXPECT_EQ(f.app->files().currentFile, f.box() / "R&D.txt");
    EXPECT_FALSE(f.app->options().folderMode);
    EXPECT_EQ(f.view.style, ListFontStyle::Normal);
    item(top, u"R&&D.txt").run();
    EXPECT_EQ(f.rowTexts(), std::vector<std::u16string>{u"两个"});

    const auto nested = item(item(top, u"工作").submenu(), u"项目").submenu();
    item(nested, u"x.txt").run();
    // The [[begin]]/[[end]] block becomes a single row holding both lines joined by CRLF.
    EXPECT_EQ(f.rowTexts(), (std::vector<std::u16string>{u"深处", u"第一行\r\n第二行"}));
    EXPECT_EQ(f.app->files().currentFile, f.box() / u(u"工作") / u(u"项目") / "x.txt");
}

TEST(FolderMenus, EditItemsHandTheFileToTheEditorOrSayItHasGone) {
    DataBox f;
    writeList(f.box() / "a.txt", "甲\r\n");
    writeList(f.box() / "b.txt", "乙\r\n");
    f.restart();
    auto top = f.items(DynamicMenu::DataBoxEdit);
    item(top, u"a.txt").run();
    ASSERT_EQ(f.shell.calls.size(), 1u);
    // Editing hands the unquoted path to the shell with no program named.
    EXPECT_EQ(f.shell.calls[0], (fakes::FakeShell::Call{{}, pathToU16(f.box() / "a.txt"), true}));

    fs::remove(f.box() / "b.txt");  // after start: still in the menu
    item(top, u"b.txt").run();
    // The menu was built before the removal, so the item still runs and reports the path as
    // missing.
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::u16string>{u"文件不存在  " + pathToU16(f.box() / "b.txt")});
}

TEST(FolderMenus, ShortcutItemsStartTheirTargetThroughTheShell) {
    DataBox f;
    writeList(f.shortcuts() / u(u"记事本.lnk"), "");
    writeList(f.shortcuts() / u(u"工具") / u(u"坏了.lnk"), "");
    writeList(f.shortcuts() / u(u"删掉.lnk"), "");
    writeList(f.shortcuts() / "readme.txt", "");
    // Only 记事本.lnk is given a target; 坏了.lnk gets none, and readme.txt does not match the filter.
    const ShortcutTarget notepad{u"C:\\windows\\notepad.exe", u"/a", u"C:\\"};
    f.shell.shortcuts[pathToU16(f.shortcuts() / u(u"记事本.lnk"))] = notepad;
    f.restart();
    auto top = f.items(DynamicMenu::ProgramShortcuts);
    EXPECT_EQ(shown(top), (std::vector<std::u16string>{u"工具>", u"-", u"删掉", u"-", u"记事本", u"-"}));

    item(top, u"记事本").run();
    EXPECT_EQ(f.shell.started, std::vector<ShortcutTarget>{notepad});
    // A shortcut that cannot be resolved starts nothing and says nothing.
    item(item(top, u"工具").submenu(), u"坏了").run();
    EXPECT_EQ(f.shell.started.size(), 1u);
    EXPECT_TRUE(f.dialogs.shown.empty());
    // One removed after start is missing.
    fs::remove(f.shortcuts() / u(u"删掉.lnk"));
    item(top, u"删掉").run();
    EXPECT_EQ(f.dialogs.texts(),
              std::vector<std::u16string>{u"文件不存在  " + pathToU16(f.shortcuts() / u(u"删掉.lnk"))});
}

// Windows reads a backslash in a name as a separator: a file that Linux (and Wine) calls
// "..\\evil.txt" would open the program's own "evil.txt". Such a name gives no item, and no item
// opens, edits or starts a path outside its folder.
TEST(FolderMenus, ItemsOpenOnlyPathsInsideTheirFolder) {
    DataBox f;
    writeList(f.folder / "evil.txt", "外面\r\n");
    // On Linux this is a single file name containing a backslash, stored inside the box folder.
    writeList(f.box() / "..\\evil.txt", "名字像路径\r\n");
    writeList(f.box() / "a.txt", "甲\r\n");
    writeList(f.shortcuts() / "..\\evil.lnk", "");
    f.restart();
    // The backslash name gives no item, so a.txt is all that remains. The shortcut folder holds
    // only such a name, so its menu is empty.
    EXPECT_EQ(shown(f.items(DynamicMenu::DataBoxOpen)), (std::vector<std::u16string>{u"a.txt", u"-"}));
    EXPECT_TRUE(f.items(DynamicMenu::ProgramShortcuts).empty());

    FolderMenus& menus = f.app->folderMenus();
    const fs::path outside = f.box() / "..\\evil.txt";
    // Calling the menu actions directly with outside paths, a plain ".." included, shows the
    // outside-folder message instead of acting.
    menus.open(outside);
    menus.open(f.box() / ".." / "evil.txt");
    menus.edit(outside);
    menus.startShortcut(f.shortcuts() / "..\\evil.lnk");
    // Four calls give four messages, each beginning with kOutsideMenuFolder.
    EXPECT_EQ(f.dialogs.texts().size(), 4u);
    for (const std::u16string& said : f.dialogs.texts()) EXPECT_EQ(said.rfind(kOutsideMenuFolder, 0), 0u) << utf16ToUtf8(said);
    for (const std::u16string& row : f.rowTexts()) {
        EXPECT_NE(row, u"外面") << "nothing opened";
        EXPECT_NE(row, u"名字像路径") << "nothing opened";
    }
    EXPECT_TRUE(f.shell.calls.empty()) << "nothing handed to the editor";
}

struct InsideCase {
    const char* relative;
    bool inside;
};

TEST(FolderMenus, InsideTheFolderAsWindowsReadsThePath) {
    // No folder named "box" exists, yet "a.txt" counts as inside, so the check works without the
    // files being on disk.
    const fs::path root = fs::path("box");
    // Backslashes are read as separators, so "sub\\..\\..\\evil.txt" climbs out of the root. A
    // drive prefix, a colon stream suffix and "." itself are refused as well.
    for (const InsideCase c : {InsideCase{"a.txt", true}, InsideCase{"sub/a.txt", true}, InsideCase{"sub\\a.txt", true},
                               InsideCase{"..\\evil.txt", false}, InsideCase{"../evil.txt", false},
                               InsideCase{"sub\\..\\..\\evil.txt", false}, InsideCase{"C:\\evil.txt", false},
                               InsideCase{"a.txt:stream", false}, InsideCase{".", false}})
        EXPECT_EQ(insideFolder(root, root / c.relative), c.inside) << c.relative;
    // A path under another root is outside.
    EXPECT_FALSE(insideFolder(root, fs::path("elsewhere") / "a.txt"));
}

TEST(FolderMenus, MissingFoldersGiveEmptyMenusAndFilesAddedLaterWaitForARestart) {
    DataBox f;
    // With neither folder present, both menus are empty.
    EXPECT_TRUE(f.items(DynamicMenu::DataBoxOpen).empty());
    EXPECT_TRUE(f.items(DynamicMenu::ProgramShortcuts).empty());
    writeList(f.box() / "new.txt", "");
    // A file written after build() stays unseen until build() runs again.
    EXPECT_TRUE(f.items(DynamicMenu::DataBoxOpen).empty());
    f.restart();
    EXPECT_EQ(shown(f.items(DynamicMenu::DataBoxOpen)), (std::vector<std::u16string>{u"new.txt", u"-"}));
}

}  // namespace
}  // namespace tessarin::support
