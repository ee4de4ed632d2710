#pragma once
// The favourites: texts kept in "固定条目\固定条目.txt", apart from the history. They are the
// file menu's first nine items, the texts of Alt+1..Alt+9 and the list's fixed view. At exit the
// file is copied into a rotation of ten backups.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/clipboard_monitor.h"
#include "core/file_commands.h"
#include "core/file_state.h"
#include "core/fixed_entry_file.h"
#include "core/history_store.h"
#include "core/list_views.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "core/shared_text.h"
#include "core/sound_cues.h"
#include "paste/send_step.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"
#include "platform/shell.h"

namespace tessarin {

inline constexpr std::u16string_view kFixedMissingMessage = u"出错！文件不存在：";
inline constexpr std::u16string_view kFixedUnknownFormatMessage =
    u"出错！固定条目文件为未知格式，无法导入，请将文件转存为ANSI,Unicode,UTF-8格式中的一种";
inline constexpr std::u16string_view kFixedTooManyMessage = u"固定条目数太多，超过最大数";
// Another program holds the file open without sharing it: start-up goes on, and the file is read
// again when the favourites are next used (the path and the system's reason follow the text).
inline constexpr std::u16string_view kFixedUnreadableMessage =
    u"出错！固定条目文件现在无法读取（可能正被其他程序占用），用到时将再次读取：";
inline constexpr std::u16string_view kFixedToUtf8Message = u"为了方便保存，固定条目（收藏夹）文件格式将转为utf-8 ";
inline constexpr std::u16string_view kFixedBackupHint =
    u"软件退出后将自动备份固定条目.txt在【自动备份】文件夹下，保留最近十个版本，若满十个则所有旧备份丢进废弃箱，"
    u"【自动备份】文件夹下的所有内容可全部删除，你自己常清理一下！";
inline constexpr std::u16string_view kFixedBackupFailedMessage = u"自动备份过程出错！";

// Backup slot n (1..10) of the favourites file: "自动备份\固定条目备份_n.txt".
std::filesystem::path fixedBackupSlot(const AppPaths& paths, int n);
// "自动备份\废弃箱", where a full rotation goes.
std::filesystem::path fixedBackupWaste(const AppPaths& paths);
// Copies the favourites file into the lowest free slot; when slot 10 exists, all ten move to the
// waste folder first and the copy starts again at slot 1. Returns the slot written. Throws
// std::filesystem::filesystem_error when a file cannot be copied or moved.
std::filesystem::path rotateFixedBackup(const AppPaths& paths);

struct FixedEntriesContext {
    HistoryStore& store;
    FileState& files;
    PasteState& paste;
    ListViews& views;
    FileCommands& fileCommands;
    MainView& view;
    Dialogs& dialogs;
    SoundCues& cues;
    const Codepage& codepage;
    const AppPaths& paths;
    const Options& options;
    Clipboard& clipboard;
    ClipboardMonitor& monitor;
    Shell& shell;
};

class FixedEntries final : public FixedEntryFile {
public:
    static constexpr int Capacity = 2048;
    static constexpr int MenuItems = 9;
    static constexpr std::size_t MenuTextLength = 50;
    static constexpr int ShortcutPasteWaitMs = 300;

    explicit FixedEntries(FixedEntriesContext context) : c_(context) {}

    // Reads the file into positions 1..count (higher positions keep what an earlier load or
    // addition put there). False when the file is missing, cannot be read or is of an unknown kind
    // (told to the user).
    bool load();
    // When the last read failed because the file could not be read, reads it again without a
    // word (a menu that opens). False when the favourites are still not read.
    bool readAgainIfUnread();
    // FixedEntryFile
    void reload() override { load(); }
    void addSelectedEntry() override;

    int count() const { return count_; }
    // Position 1..Capacity; empty when nothing was ever put there.
    const std::u16string& text(int position) const;
    // The captions of the menu "固定条目（仅含前九个）": entry N's first 50 characters and
    // "    （alt+N）".
    std::vector<std::u16string> menuCaptions() const;
    // Adds a text at the end of the file, and to the fixed view when it is shown.
    void add(const std::u16string& text);

    // An item N of the menu: entry N on the clipboard (the window goes unless it is kept on top).
    void putOnClipboard(int position);
    // Alt+N: entry N pasted into the focused window through the paste routine of continuous paste.
    void pasteShortcut(int position, SendContext& send);
    // "重新调入固定条目.txt": the fixed view shows the file, and the menu and shortcuts follow it.
    void reloadIntoList();
    // The backup at exit (when "自动备份固定条目有效" is on); a failure is told, closing goes on.
    void backupAtExit();
    // "编辑 固定条目文件" and "编辑文件".
    void editFile();
    // "自动备份 文件夹"
    void openBackupFolder();

private:
    bool fileIsUtf8() const;
    void appendToFile(const std::u16string& text);
    void store(const std::u16string& text);

    // `tell`: a missing or unreadable file is told (the file's content is always told).
    bool read(bool tell);
    // The same, telling why it failed (an action of the user needs the favourites).
    bool readAgainOrTell();

    FixedEntriesContext c_;
    std::array<SharedText, Capacity + 1> texts_{};
    int count_ = 0;
    // The last read could not read the file: positions and the menu do not follow it.
    bool unread_ = false;
};

}  // namespace tessarin
