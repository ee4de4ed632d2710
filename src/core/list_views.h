#pragma once

#include "core/app_paths.h"
#include "core/bookmark_keeper.h"
#include "core/file_state.h"
#include "core/history_store.h"
#include "core/list_loader.h"
#include "core/options.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"

namespace tessarin {

struct ViewsContext {
    HistoryStore& store;
    FileState& files;
    MainView& view;
    Dialogs& dialogs;
    ListLoader& loader;
    const AppPaths& paths;
    BookmarkKeeper& bookmarks;
};

// Told when the favourites file did not come into the fixed view completely, before its rows are
// first written over it (the copy's path, or the system's reason, follows).
inline constexpr std::u16string_view kFixedSetAsideMessage = u"固定条目文件未能完整读入，为防止数据丢失，原文件已备份为：\r\n";
inline constexpr std::u16string_view kFixedKeptMessage =
    u"固定条目文件未能完整读入，原文件无法备份，为防止数据丢失，没有写入：\r\n";

// Before the fixed view's rows are written over the favourites file: a file that did not come into
// the list completely is set aside in "自动备份" first. False when it must stay as it is.
bool fixedFileMayBeWritten(FileState& files, const AppPaths& paths, Dialogs& dialogs);

// The two views of the one list: the session's history and the fixed entries.
class ListViews {
public:
    explicit ListViews(ViewsContext context) : c_(context) {}

    // "本次剪切板历史文本总集": rebuild the list from the session archive.
    void showHistory();
    // The history button: remember the fixed selection, rebuild, reselect.
    void showHistoryView();
    // The fixed button: remember the history selection, load the fixed entries. False when the
    // favourites file was refused (told to the user): the list stays in the view it was in.
    bool showFixedView();
    // "切换全部历史文本与固定条目"
    void toggle();
    // "找回已放弃的本次剪切板历史文本记录"
    void recoverDiscardedHistory();

private:
    void selectIfValid(int row);
    ViewsContext c_;
};

}  // namespace tessarin
