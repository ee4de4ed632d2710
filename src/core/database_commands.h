#pragma once
// The list database store: opening a database into the list, saving the list or one entry as a
// database, and the exit record as a database. Every entry keeps its clipboard package, so a
// formatted copy comes back formatted.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/app_paths.h"
#include "core/file_state.h"
#include "core/history_store.h"
#include "core/list_job.h"
#include "core/list_loader.h"
#include "core/options.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"

namespace tessarin {

class ListDatabaseError;
struct ListDatabaseContent;

struct DatabaseContext {
    HistoryStore& store;
    FileState& files;
    ListLoader& loader;
    Dialogs& dialogs;
    MainView& view;
    Options& options;
    const AppPaths& paths;
    // Saving the list as a database works in the background, with progress and a cancel.
    ListJobs& jobs;
};

class DatabaseCommands {
public:
    static constexpr std::u16string_view NotADatabaseMessage = u"这不是可用的数据库，无法打开！";
    static constexpr std::u16string_view MissingExitDatabaseMessage =
        u"退出记录数据库.db 这个文件不存在，加载上次退出记录失败！";
    static constexpr std::u16string_view AccessFileMessage =
        u"这是 Access 数据库文件（.mdb），本程序的数据库文件是 SQLite 格式（.db），无法直接打开。"
        u"可以在 Access 中把其中的文本导出为文本文件后再导入。";
    static constexpr std::u16string_view LockedMessage = u"数据库文件正被其他程序使用，现在无法打开，请稍后再试：";
    static constexpr std::u16string_view SaveFailedMessage = u"无法保存数据库：";
    static constexpr std::u16string_view DamagedPackagesMessage = u"个条目的格式数据已损坏，这些条目只保留了文本。";
    static constexpr std::u16string_view ExitRecordOptionHint =
        u"退出记录将保存为数据库格式，可支持带字体格式的word、htm文本，但是退出保存和加载的速度较慢，如无必要，"
        u"请不要选择这种方式！另一种是普通文本格式，速度较快，但是退出记录保存的文本的字体格式丢失！";
    static constexpr std::u16string_view SavingCaption = u"正在保存为数据库，可能较慢，请耐心等候。。。";
    static constexpr std::u16string_view LoadingCaption = u"正在加载上次退出数据库，可能较慢，请耐心等候。。。";
    static constexpr std::u16string_view ErrorTitle = u"出错";
    static constexpr std::u16string_view SavingTitle = u"正在保存数据库";

    explicit DatabaseCommands(DatabaseContext context) : c_(context) {}

    // "导入数据库子过程": the database becomes the list (its path the list's file). False when
    // the list is unchanged: the file is missing, not a list database, unreadable, locked, or has
    // no rows; the user has been told why (a missing file is silent).
    bool load(const std::filesystem::path& path) { return loadList(path).listReplaced; }
    // "保存为数据库子过程": the whole list, in list order. False when it failed (the user has
    // been told; an existing file at `path` is whole).
    bool save(const std::filesystem::path& path);
    // "保存为 数据库": the same in the background, over a copy of the list, with progress and a
    // cancel. The new file takes the place of the old one at the end, and only when the list did
    // not change meanwhile; a cancel or a changed list leave the old file as it was. False when
    // another long command is at work.
    bool saveInBackground(const std::filesystem::path& path);
    // "打开并导入 数据库": the database is read in the background, with progress and a cancel;
    // then, on the UI thread, `read` gets the step that makes it the list (true when it did,
    // as load() answers) — unless it was cancelled or the list changed meanwhile. A database that
    // cannot be read is told then. False when another long command is at work.
    using DatabaseRead = std::function<void(const std::function<bool()>& fillList)>;
    bool openInBackground(const std::filesystem::path& path, DatabaseRead read);
    static constexpr std::u16string_view OpeningTitle = u"正在打开数据库";
    // The single-entry save of "单项文本另存为。。。": the entry at `row` alone.
    bool saveEntry(const std::filesystem::path& path, int row);

    // "退出记录保存为数据库格式（支持带字体格式文本，速度较慢）": switches the option; switching it
    // on shows the hint.
    void switchExitRecordOption();
    // At start (and for "导入上次退出保存记录" with the option on): the exit-record database
    // becomes the list and the session archive. How much of the file reached the list: Complete
    // also when there is no file (after its message) or it has no rows; Refused when it could not
    // be read; OverCapacity; CutShort when entries whose packages were damaged came back as texts.
    LoadResult loadExitRecord();
    // At closing, log-off and restart with the option on: the list to the exit-record database.
    bool writeExitRecord();

private:
    struct Loaded {
        bool listReplaced = false;
        LoadResult read = LoadResult::Complete;
    };
    Loaded loadList(const std::filesystem::path& path, ListLoader::Filling filling = ListLoader::Filling::WithProgress);
    // The read database becomes the list.
    Loaded fillList(const std::filesystem::path& path, ListDatabaseContent& content, ListLoader::Filling filling);
    void tellReadError(const std::filesystem::path& path, const ListDatabaseError& error);
    bool writeEntries(const std::filesystem::path& path, std::span<const HistoryEntry> entries);
    DatabaseContext c_;
};

}  // namespace tessarin
