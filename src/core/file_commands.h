#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "core/app_paths.h"
#include "core/database_commands.h"
#include "core/file_state.h"
#include "core/history_store.h"
#include "core/list_loader.h"
#include "core/options.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"
#include "platform/shell.h"

namespace tessarin {

struct FileCommandsContext {
    HistoryStore& store;
    FileState& files;
    ListLoader& loader;
    Dialogs& dialogs;
    MainView& view;
    const Codepage& codepage;
    Shell& shell;
    Options& options;
    const AppPaths& paths;
    // The list database store; without it the dialogs offer the text files only.
    DatabaseCommands* database = nullptr;
};

// The six sample tables of the folder "样例表格".
struct SampleTable {
    const char16_t* file;
};
inline constexpr SampleTable SampleTables[] = {
    {u"样例表格1_春花烂漫.txt"}, {u"样例表格2_夏日炎炎.txt"}, {u"样例表格3_秋风习习.txt"},
    {u"样例表格4_冬暖夏凉.txt"}, {u"样例表格5之文件夹.txt"},   {u"样例表格6之网络地址.txt"},
};

// The file commands of the main window: opening, importing, reloading and saving lists, the
// recent files, the sample tables and handing files to an editor.
class FileCommands {
public:
    // The dialogs' filters without and with the database store. Save filter 1 is ANSI, 2 UTF-8,
    // 3 database; open filter 2 with the store is the database.
    static constexpr std::u16string_view OpenFilter = u"txt (含 ANSI,Unicode,UTF-8格式)|*.txt|allfile|*.*";
    static constexpr std::u16string_view SaveFilter =
        u"ANSI无格式文本文件(*.txt)|*.txt|多语言utf-8的文本文件(*.txt)|*.txt";
    static constexpr std::u16string_view OpenFilterWithDatabase =
        u"txt (含 ANSI,Unicode,UTF-8格式)|*.txt|数据库（*.db）（支持word、htm 带格式文本）|*.db|allfile|*.*";
    static constexpr std::u16string_view SaveFilterWithDatabase =
        u"ANSI无格式文本文件(*.txt)|*.txt|多语言utf-8的文本文件(*.txt)|*.txt|数据库（*.db）（支持word、htm 带格式文本）|*.db";
    static constexpr int DatabaseOpenFilter = 2;
    static constexpr int DatabaseSaveFilter = 3;

    explicit FileCommands(FileCommandsContext context) : c_(context) {}

    // "打开并导入。。。" and its Unicode twin (filter 1); "打开并导入 数据库 （支持word、htm 带格式文本）"
    // (DatabaseOpenFilter).
    void openWithDialog(int filterIndex = 1);
    // "保存"
    void save();
    // "另存为..." (filter 1), "保存为 多语言utf-8格式文本" (filter 2) and "保存为 数据库 （支持word、htm
    // 带格式文本）" (DatabaseSaveFilter).
    void saveAs(int filterIndex);
    // "保存到  [自动保存文件]"
    void saveToAutoSaveFile();
    // "导入  [自动保存文件]"
    void importAutoSaveFile();
    // "导入上次退出保存记录": the exit record becomes the list and the session archive.
    void importExitRecord();
    // "更新(重载) 列表框中文件"
    void reload();
    // "编辑 当前列表框文件"
    void editCurrentFile();
    // "显示 当前文件名+路径"
    void showCurrentFile();
    // A recent-files item.
    void openRecent(std::size_t index);
    // "清空本菜单【最近打开的文件】"
    void clearRecent();
    // "单项文本另存为。。。"
    void saveSingleEntry();
    // Sample table 1..6: open, or hand to the editor.
    void openSampleTable(int number);
    void editSampleTable(int number);
    // "编辑其他文本文件"
    void editOtherFile();
    // The editor hand-off: notepad when "始终用记事本打开" is checked, else the associated program.
    void handOff(const std::filesystem::path& path);

    // Writes the whole list to `path` with the ANSI (1) or UTF-8 (2) writer, or as a database (3).
    // False when it failed (the error has been shown and the previous file is whole).
    bool writeList(const std::filesystem::path& path, int filterIndex);
    // "Open": loads the file as the history list (history button down). A ".db" file, or any file
    // with `asDatabase`, is read as a list database.
    bool openAsHistory(const std::filesystem::path& path, bool asDatabase = false);
    // The same with the step that fills the list given.
    bool openAsHistoryWith(const std::filesystem::path& path, const std::function<bool()>& fillList);

private:
    bool isDatabase(const std::filesystem::path& path) const;
    std::u16string openFilter() const { return std::u16string(c_.database ? OpenFilterWithDatabase : OpenFilter); }
    std::u16string saveFilter() const { return std::u16string(c_.database ? SaveFilterWithDatabase : SaveFilter); }
    bool writeBytes(const std::filesystem::path& path, std::string_view bytes);
    void showHistoryButton();
    void loadedWithModesOff();
    FileCommandsContext c_;
};

}  // namespace tessarin
