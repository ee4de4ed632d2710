#pragma once
// How the program comes up and goes down: the start-up steps of the main window's creation that
// concern the history core, the first showing (exit record), closing, log-off and restart.
#include <filesystem>
#include <string>
#include <utility>

#include "core/app_paths.h"
#include "core/clipboard_monitor.h"
#include "core/database_commands.h"
#include "core/file_backup.h"
#include "core/file_state.h"
#include "core/history_store.h"
#include "core/list_loader.h"
#include "core/list_views.h"
#include "core/options.h"
#include "core/settings_file.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"
#include "platform/shell.h"

namespace tessarin {

enum class WinPlatform { Win32s, Windows9x, NT, Other };

// "win" + a suffix naming the Windows version ("win7", "winXP", "win98", plain "win" for NT
// versions without a name here, "win??" for an unknown platform).
std::u16string windowsName(WinPlatform platform, int major, int minor);

inline constexpr std::u16string_view kApplicationTitle = u"Tessarin17.0";
inline constexpr std::u16string_view kDefaultWindowTitle = u" Tessarin16.95（珍贵礼物）";
inline constexpr std::u16string_view kDecryptionQuestion =
    u"你已经使用过解密功能，为了你的数据安全，防止泄密，你确信保存这次退出记录吗?（不推荐保存，可按取消）";
inline constexpr std::u16string_view kDecryptionQuestionTitle = u"退出记录保存选择";
inline constexpr std::u16string_view kRestartCaption = u"重启动本程序";
// An exit record that was not read completely at start is copied into "自动备份" before the first
// write over it; the user is told where the copy is (the path follows the text).
inline constexpr std::u16string_view kExitRecordSetAsideMessage =
    u"启动时未能完整读入上次的退出记录temp.txt，为防止数据丢失，原文件已备份为：\r\n";
// When that copy cannot be made, the old file stays and this run's list is not written (the
// system's reason follows the text).
inline constexpr std::u16string_view kExitRecordKeptMessage =
    u"启动时未能完整读入上次的退出记录temp.txt，原文件无法备份，为防止数据丢失，本次退出记录没有保存：\r\n";
// The same for the exit record kept as a database.
inline constexpr std::u16string_view kExitDatabaseSetAsideMessage =
    u"启动时未能完整读入上次的退出记录数据库（退出记录数据库.db），为防止数据丢失，原文件已备份为：\r\n";
inline constexpr std::u16string_view kExitDatabaseKeptMessage =
    u"启动时未能完整读入上次的退出记录数据库（退出记录数据库.db），原文件无法备份，为防止数据丢失，本次退出记录没有保存："
    u"\r\n";
// A "set" or "扩展设置.ini" that was damaged at start (values that took their start values, a file
// that could not be read) is copied into "自动备份" before it is first written over.
inline constexpr std::u16string_view kSettingsSetAsideMessage = u"set设置文件有误，为防止数据丢失，原文件已备份为：\r\n";
inline constexpr std::u16string_view kSettingsKeptMessage =
    u"set设置文件有误，原文件无法备份，为防止数据丢失，本次设置没有保存：\r\n";
inline constexpr std::u16string_view kExtensionSetAsideMessage = u"扩展设置.ini有误，为防止数据丢失，原文件已备份为：\r\n";
inline constexpr std::u16string_view kExtensionKeptMessage =
    u"扩展设置.ini有误，原文件无法备份，为防止数据丢失，本次扩展设置没有保存：\r\n";
// Left in AppFolder after the first start; its absence marks a first start.
inline constexpr std::u16string_view kFirstStartMarker = u"已启动.mark";

// The tray icon file chosen at start: the stored file, else a file of that name in the icon
// folder, else "Tessarin主图标.ico" there. `load` tells whether it exists and is an ".ico" file
// (the extension compared in lower case).
struct IconChoice {
    std::filesystem::path path;
    bool load = false;
};
IconChoice chooseStartIcon(const std::u16string& stored, const AppPaths& paths);

// The closing steps that belong to other features.
class LifecycleSteps {
public:
    LifecycleSteps() = default;
    LifecycleSteps(const LifecycleSteps&) = delete;
    LifecycleSteps& operator=(const LifecycleSteps&) = delete;
    virtual ~LifecycleSteps() = default;
    // After the exit record: leave the viewer chain and stop the hooks.
    virtual void stopServices() = 0;
    // At the end of closing, before a restart: features free their resources.
    virtual void beforeTerminate() = 0;
};

struct LifecycleContext {
    Options& options;
    HistoryStore& store;
    FileState& files;
    ListLoader& loader;
    ListViews& views;
    ClipboardMonitor& monitor;
    MainView& view;
    Dialogs& dialogs;
    const Codepage& codepage;
    const AppPaths& paths;
    Shell& shell;
    LifecycleSteps& steps;
    // The exit record as a database, when "退出记录保存为数据库格式" is on.
    DatabaseCommands& database;
};

class Lifecycle {
public:
    explicit Lifecycle(LifecycleContext context) : c_(context) {}

    bool firstStart = false;
    bool firstShowDone = false;
    bool restartRequested = false;
    // Set by the decryption feature: closing then asks before writing the exit record.
    bool decryptionUsed = false;
    std::u16string windowsNameText;

    // The clock that dates copies set aside.
    LocalTime (*localTime)() = &localTimeNow;

    // Main window creation, before the viewer chain is joined: sample-table renames, the
    // settings file, the first-start marker.
    void beforeJoin();
    // After the property dialog's creation: title and icon from the settings.
    void applySettings();
    // The first showing: exit record, monitoring at start, remembered window size. Runs once.
    void firstShow();
    // Closing steps up to the settings file and the restart. False when it had already run. A
    // close that comes during start-up (while a start-up box is up) writes only what start-up has
    // read: the exit record once the first showing has loaded it, the settings once they were read.
    bool close();
    bool closed() const { return closed_; }
    // Windows log-off or shut-down: the exit record without the question. The session may end.
    bool queryEndSession();
    // "重启动本程序"
    void restart();

    // "读入设置文件" and "保存当前属性设置".
    void readSettings();
    void writeSettings();

    // "导入上次退出保存记录": "temp.txt" into the list and the session archive (no packages).
    // Unless it came in completely, the file is set aside before it is next written.
    LoadResult loadExitRecord();
    // The list to the exit record: "temp.txt" in UTF-8, or the exit-record database when
    // "退出记录保存为数据库格式" is on; replaced atomically. Errors go to the error box.
    bool writeExitRecord();

    void renameSampleTables();

private:
    // The start values of the settings in this AppFolder.
    Options startOptions() const;
    // Copies the file into "自动备份" when it holds unread entries and tells the user where.
    // False when it could not (the user is told once).
    bool setAsideIfUnread(const std::filesystem::path& file, UnreadFile& record, std::u16string_view setAsideMessage,
                          std::u16string_view keptMessage);

    LifecycleContext c_;
    bool closed_ = false;
    // Both settings files have been read: they may be written.
    bool settingsRead_ = false;
    // The first showing has dealt with the exit record (loaded it, or had none to load): until
    // then this run's list does not hold it, and the old record is not written over.
    bool recordSettled_ = false;
    SettingsReadStatus settingsStatus_ = SettingsReadStatus::Ok;
    UnreadFile settingsFile_;   // "set"
    UnreadFile extensionFile_;  // "扩展设置.ini"
    // The files of the exit record that hold entries the list does not: each is copied into
    // "自动备份" before it is written over.
    UnreadFile textRecord_;      // "temp.txt"
    UnreadFile databaseRecord_;  // "退出记录数据库.db"
};

}  // namespace tessarin
