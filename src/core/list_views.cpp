/*
 * Switches the one list between the session history and the fixed entries, both drawn through the
 * same store, file state and view. Before a view is left, its selected row is saved in the store;
 * after the other view is built, that view's saved row is selected again if it still exists. Each
 * switch first sets the store's kind and tells the view, then replaces the rows, then reports the
 * new rows. Recovering discarded history drops the bookmarks, restores the archive and rebuilds
 * the history view.
 */
#include "core/list_views.h"

namespace tessarin {

void ListViews::showHistory() {
    // The kind is set before the view is told, so the view already sees the history kind when it
    // redraws.
    c_.store.setKind(ListKind::History);
    c_.files.currentFile.clear();
    c_.files.saveFile.clear();
    c_.view.viewChanged();
    c_.store.rebuildFromArchive();
    c_.view.rowsChanged();
    // The selection is cleared here because the rebuilt rows no longer match the old selection;
    // showHistoryView selects a row again afterwards.
    c_.view.selectionChanged(-1);
    c_.bookmarks.restoreSetAside();
}

void ListViews::selectIfValid(int row) {
    // A saved row can be out of range once the rows change, and then nothing is selected.
    if (!c_.store.empty() && row >= 0 && row < c_.store.count()) {
        c_.store.select(row);
        c_.view.selectionChanged(row);
    }
}

void ListViews::showHistoryView() {
    // The fixed view's row is saved before showHistory replaces the rows it points into.
    c_.store.savedFixedIndex = c_.store.selected();
    showHistory();
    selectIfValid(c_.store.savedHistoryIndex);
}

bool fixedFileMayBeWritten(FileState& files, const AppPaths& paths, Dialogs& dialogs) {
    return setAsideIfUnread(files.listFile, paths.fixedEntriesFile(), paths.backupFolder(), localTimeNow(), dialogs,
                            kFixedSetAsideMessage, kFixedKeptMessage);
}

bool ListViews::showFixedView() {
    BusyCursor busy(c_.view);
    // The current kind is kept so that a refused load can put it back.
    const ListKind kind = c_.store.kind();
    // This is recorded before loading, so it is overwritten even when the load is refused.
    c_.store.savedHistoryIndex = c_.store.selected();
    c_.store.setKind(ListKind::Fixed);
    c_.view.viewChanged();
    const auto file = c_.paths.fixedEntriesFile();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (c_.loader.load(file) == LoadResult::Refused) {
            // The list still holds what it held: shown as the favourites, the next edit would
            // write it over their file.
            c_.store.setKind(kind);
            c_.view.viewChanged();
            return false;
        }
    } else {
        // No favourites yet: an empty list that saves to the fixed-entries file.
        c_.store.clearRows();
        c_.files.saveFile = file;
        c_.files.saveTarget = file;
        c_.files.listFile.read(true);
        c_.view.rowsChanged();
    }
    // Both branches that reach this line leave the fixed-entries file as the current file.
    c_.files.currentFile = file;
    selectIfValid(c_.store.savedFixedIndex);
    return true;
}

void ListViews::toggle() {
    // Any refusal from showFixedView has already been told to the user, so its result is not
    // needed here.
    if (c_.store.fixedViewShown())
        showHistoryView();
    else
        showFixedView();
}

void ListViews::recoverDiscardedHistory() {
    if (!c_.store.discardedAvailable()) {
        c_.dialogs.message(u"没有任何已放弃的历史记录，无法找回！", u"出错");
        return;
    }
    if (!c_.dialogs.confirm(u"当你打开一个新文件并且设置了书签，就会放弃原历史记录，这将找回已放弃的历史记录以替代当前记录，不可逆转！你确信吗？",
                            u"找回已放弃的历史记录"))
        return;
    // The bookmarks are discarded before the archive is replaced and the history is rebuilt from
    // it.
    c_.bookmarks.discardAll();
    c_.store.restoreDiscardedIntoArchive();
    showHistory();
}

}  // namespace tessarin
