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

// The two views of the one list: the session's history and the fixed entries.
class ListViews {
public:
    explicit ListViews(ViewsContext context) : c_(context) {}

    // "本次剪切板历史文本总集": rebuild the list from the session archive.
    void showHistory();
    // The history button: remember the fixed selection, rebuild, reselect.
    void showHistoryView();
    // The fixed button: remember the history selection, load the fixed entries.
    void showFixedView();
    // "切换全部历史文本与固定条目"
    void toggle();
    // "找回已放弃的本次剪切板历史文本记录"
    void recoverDiscardedHistory();

private:
    void selectIfValid(int row);
    ViewsContext c_;
};

}  // namespace tessarin
