#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/bookmark_keeper.h"
#include "core/history_store.h"
#include "core/sound_cues.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"

namespace tessarin {

// Bookmarked positions of the history view, in the order they were set, with the label each one
// shows in the "转移到书签" submenu (the first 8 characters of the entry).
class BookmarkList {
public:
    static constexpr std::size_t LabelLength = 8;
    struct Mark {
        int position;
        std::u16string label;
    };

    const std::vector<Mark>& marks() const { return marks_; }
    bool empty() const { return marks_.empty(); }
    int size() const { return static_cast<int>(marks_.size()); }
    bool contains(int position) const;

    void add(int position, std::u16string_view text);
    // An entry moved from `source` to its final position `f` (the others shifted by one).
    void followMove(int source, int f);
    // Every entry moved at once: newPosition[old] is where the entry at `old` went.
    void followPermutation(const std::vector<int>& newPosition);
    // Row `row` was deleted: its bookmark goes, later ones move up, and the labels are taken
    // again from the texts now at the bookmarked positions.
    void rowDeleted(int row, const HistoryStore& store);

    // Empties the list. With the backup request set the list is kept as the backup first (and the
    // request is reset); otherwise the backup is emptied. False when there was nothing to clear.
    bool clear();
    bool backupRequested = false;
    const std::vector<Mark>& backup() const { return backup_; }
    // Drops the list and its backup alike (they belong to an archive that is being replaced).
    void discard() {
        marks_.clear();
        backup_.clear();
        jumpedRow = -1;
    }
    // The set-aside list comes back when the list is empty; labels are taken from the store.
    bool restoreBackup(const HistoryStore& store);

    // The row selected by the last jump is drawn as selected, not as a bookmark, until another
    // row is selected.
    int jumpedRow = -1;

private:
    void relabel(const HistoryStore& store);
    std::vector<Mark> marks_;
    std::vector<Mark> backup_;
};

struct BookmarkContext {
    HistoryStore& store;
    MainView& view;
    Dialogs& dialogs;
    SoundCues& cues;
};

// The bookmark commands: set, clear (asked or silent), jump, the submenu and painting.
class Bookmarks final : public BookmarkKeeper {
public:
    explicit Bookmarks(BookmarkContext context) : c_(context) {}

    BookmarkList list;

    // "设为书签"
    void set();
    // "撤销所有书签": asks first.
    void clearAsked();
    // Other operations clear without asking, sound or backup request change.
    void clearSilently();
    // BookmarkKeeper
    void setAside() override;
    void restoreSetAside() override;
    void discardAll() override {
        list.discard();
        c_.view.rowsChanged();
    }
    // An item of "转移到书签".
    void jump(int k);
    // The captions of the items of "转移到书签" (none in the fixed-entries view, where bookmarks do
    // not apply); item k jumps to bookmark k.
    std::vector<std::u16string> submenuCaptions() const;
    // Whether the list draws `row` as a bookmark (yellow, green-blue text).
    bool painted(int row) const;

    // Another row became selected by the user.
    void selectionMoved(int row) {
        if (row != list.jumpedRow) list.jumpedRow = -1;
    }

private:
    BookmarkContext c_;
};

}  // namespace tessarin
