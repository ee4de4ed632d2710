#pragma once
// The favourites: texts kept in "固定条目\固定条目.txt", apart from the history. They are the
// file menu's first nine items, the texts of Alt+1..Alt+9 and the list's fixed view.
#include <array>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/file_commands.h"
#include "core/file_state.h"
#include "core/fixed_entry_file.h"
#include "core/history_store.h"
#include "core/list_views.h"
#include "core/paste_state.h"
#include "core/sound_cues.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"

namespace tessarin {

inline constexpr std::u16string_view kFixedMissingMessage = u"出错！文件不存在：";
inline constexpr std::u16string_view kFixedUnknownFormatMessage =
    u"出错！固定条目文件为未知格式，无法导入，请将文件转存为ANSI,Unicode,UTF-8格式中的一种";
inline constexpr std::u16string_view kFixedTooManyMessage = u"固定条目数太多，超过最大数";
inline constexpr std::u16string_view kFixedToUtf8Message = u"为了方便保存，固定条目（收藏夹）文件格式将转为utf-8 ";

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
};

class FixedEntries final : public FixedEntryFile {
public:
    static constexpr int Capacity = 2048;
    static constexpr int MenuItems = 9;
    static constexpr std::size_t MenuTextLength = 50;

    explicit FixedEntries(FixedEntriesContext context) : c_(context) {}

    // Reads the file into positions 1..count (higher positions keep what an earlier load or
    // addition put there). False when the file is missing or of an unknown kind (told to the user).
    bool load();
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

private:
    bool fileIsUtf8() const;
    void appendToFile(const std::u16string& text);
    void store(const std::u16string& text);

    FixedEntriesContext c_;
    std::array<std::u16string, Capacity + 1> texts_{};
    int count_ = 0;
};

}  // namespace tessarin
