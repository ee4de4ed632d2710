#pragma once
#include <filesystem>
#include <optional>

#include "core/bookmark_keeper.h"
#include "core/entry_file.h"
#include "core/file_state.h"
#include "core/history_store.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/main_view.h"

namespace tessarin {

// How much of a file reached the list: all of it; nothing (refused: unreadable, of an unknown
// kind or damaged UTF-8); the part before an end-of-file byte 0x1A that has more bytes after it;
// the first entries up to the list's capacity; every entry, but not every byte (EntryReader::exact).
enum class LoadResult { Complete, Refused, CutShort, OverCapacity, Inexact };

struct LoaderContext {
    HistoryStore& store;
    FileState& files;
    MainView& view;
    Dialogs& dialogs;
    EventLoop& loop;
    const Codepage& codepage;
    BookmarkKeeper& bookmarks;
};

// Loads entry files into the list: detects the encoding, reads, and adds the entries one by one
// with progress, letting the message loop run on long files (a capture that arrives meanwhile
// becomes the next row).
class ListLoader {
public:
    static constexpr std::u16string_view TooManyMessage = u"文本太多>100000，装不下,建议立刻清空或部分删除";
    static constexpr std::u16string_view UndecodableMessage = u"出错！文件不是有效的UTF-8文本，无法导入：";

    explicit ListLoader(LoaderContext context) : c_(context) {}

    // The list is about to be replaced by another: the bookmarks of the replaced list are set aside.
    void replacingList() { c_.bookmarks.setAside(); }

    // Reads the whole file and detects its encoding. Nothing when it cannot be read, is of an
    // unknown kind or is damaged UTF-8; the user has been told why. The list is not touched.
    std::optional<EntryReader> readEntries(const std::filesystem::path& path);

    // "Open": detect and read. Refused when nothing was loaded (the list is as it was); errors are
    // shown to the user. The file is read completely before the list is touched. How much of it
    // came in is kept in the file state (`listFile`).
    LoadResult load(const std::filesystem::path& path);
    // The same; false when nothing was loaded.
    bool open(const std::filesystem::path& path) { return load(path) != LoadResult::Refused; }

    // Replaces the list with the entries `next` hands out, one at a time (false at the end), with
    // the progress display, the capacity rule and the recent files of a loaded file. For readers
    // that have read their source completely: the list is replaced whatever `next` yields.
    // OverCapacity when entries were left out, else Complete. AtOnce fills the list without
    // progress and without letting the message loop run: nothing else can act on the list until it
    // is whole (the exit record at start), and the list is drawn once.
    enum class Filling { WithProgress, AtOnce };
    using NextEntry = std::function<bool(SharedText& text, SharedPackage& package)>;
    LoadResult replaceList(const std::filesystem::path& path, const NextEntry& next,
                           Filling filling = Filling::WithProgress);

    // Appends a path to the recent files unless it is there already or the menu is full.
    void registerRecent(const std::filesystem::path& path);

    // After the last entry of a file that came in up to its end: Complete, CutShort or Inexact.
    static LoadResult readCompletely(const EntryReader& reader);

private:
    template <class Next>
    LoadResult fillList(const std::filesystem::path& path, Next&& next, Filling filling);

    LoaderContext c_;
};

}  // namespace tessarin
