/*
 * Keeps bookmarks as row positions with short labels, and turns the menu commands into changes to
 * that list, the store's selection and the view. BookmarkList does the bookkeeping: moves,
 * permutations and deletions shift the positions, and relabel reads the texts back from
 * HistoryStore. Bookmarks adds the checks for the fixed-entries view and for rows out of range,
 * plus sounds and dialogs. Setting aside takes two steps: backupRequested makes the next clear
 * keep the list, and restoreBackup brings it back only into an empty list.
 */
#include "listtools/bookmarks.h"

#include <algorithm>

#include "base/text.h"

namespace tessarin {

namespace {
std::u16string labelOf(std::u16string_view text) {
    return std::u16string(text.substr(0, std::min(text.size(), BookmarkList::LabelLength)));
}
}  // namespace

bool BookmarkList::contains(int position) const {
    return std::any_of(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.position == position; });
}

void BookmarkList::add(int position, std::u16string_view text) { marks_.push_back({position, labelOf(text)}); }

// With source 2 and f 5, the mark at 2 goes to 5 and marks at 3..5 go to 2..4. With source 5 and f
// 2, marks at 2..4 go to 3..5.
void BookmarkList::followMove(int source, int f) {
    for (Mark& m : marks_) {
        int& b = m.position;
        if (b == source)
            b = f;
        else if (source < b && b <= f)
            --b;
        else if (f <= b && b < source)
            ++b;
    }
}

void BookmarkList::followPermutation(const std::vector<int>& newPosition) {
    // Positions outside the table keep their value.
    for (Mark& m : marks_)
        if (m.position >= 0 && m.position < static_cast<int>(newPosition.size()))
            m.position = newPosition[static_cast<std::size_t>(m.position)];
}

void BookmarkList::rowDeleted(int row, const HistoryStore& store) {
    // Erasing must come before shifting: if shifted first, the mark below would land on row and be
    // erased with it.
    std::erase_if(marks_, [&](const Mark& m) { return m.position == row; });
    for (Mark& m : marks_)
        if (m.position > row) --m.position;
    relabel(store);
}

void BookmarkList::relabel(const HistoryStore& store) {
    for (Mark& m : marks_)
        if (m.position >= 0 && m.position < store.count()) m.label = labelOf(store.text(m.position));
}

bool BookmarkList::clear() {
    if (marks_.empty()) return false;
    // The request holds for one clear only. An empty list returns above without using it, so the
    // request waits for the next non-empty clear.
    if (backupRequested) {
        backup_ = marks_;
        backupRequested = false;
    } else {
        backup_.clear();
    }
    marks_.clear();
    jumpedRow = -1;
    return true;
}

bool BookmarkList::restoreBackup(const HistoryStore& store) {
    if (!marks_.empty() || backup_.empty()) return false;
    marks_ = std::move(backup_);
    // A moved-from vector is left unspecified, so it is emptied explicitly.
    backup_.clear();
    relabel(store);
    return true;
}

// --- commands ---

void Bookmarks::set() {
    HistoryStore& store = c_.store;
    const int row = store.selected();
    if (row < 0) return;
    if (store.fixedViewShown()) {
        c_.dialogs.message(u"固定条目（收藏夹）不支持书签！", u"出错");
        return;
    }
    if (list.contains(row)) return;
    if (store.count() != static_cast<int>(store.archive().size())) {
        // The list shows an opened file: it becomes the session's list, so bookmarks set aside
        // for the former archive no longer apply.
        list.discard();
        store.setArchiveAsideAndRefresh();
    }
    list.add(row, store.text(row));
    c_.view.rowsChanged();
    c_.cues.play(u"设为书签.wav");
}

void Bookmarks::clearAsked() {
    if (list.empty()) return;
    if (c_.store.fixedViewShown()) return;
    if (!c_.dialogs.confirm(u"你确信撤销所有书签吗?", u"撤销所有书签确认")) {
        c_.view.rowsChanged();
        return;
    }
    list.clear();
    c_.view.rowsChanged();
    c_.cues.play(u"撤销所有书签.wav");
}

void Bookmarks::clearSilently() {
    if (list.clear()) c_.view.rowsChanged();
}

void Bookmarks::jump(int k) {
    if (k < 0 || k >= list.size()) return;
    const int row = list.marks()[static_cast<std::size_t>(k)].position;
    if (row < 0 || row >= c_.store.count()) return;
    // When the row is already selected, a deselection is reported first, so the view sees a change
    // to that row.
    if (c_.store.selected() == row) c_.view.selectionChanged(-1);
    // Set before the selection so that painted() draws the target as selected. selectionMoved
    // keeps it while the same row stays selected.
    list.jumpedRow = row;
    c_.store.select(row);
    c_.view.selectionChanged(row);
    c_.view.rowsChanged();
}

std::vector<std::u16string> Bookmarks::submenuCaptions() const {
    std::vector<std::u16string> captions;
    if (c_.store.fixedViewShown()) return captions;
    const auto& marks = list.marks();
    captions.reserve(marks.size());
    // Captions count from 0, for example "0--" followed by the label, and the number is the index
    // jump() takes.
    for (std::size_t k = 0; k < marks.size(); ++k) captions.push_back(toU16(static_cast<int>(k)) + u"--" + marks[k].label);
    return captions;
}

bool Bookmarks::painted(int row) const {
    if (c_.store.fixedViewShown() || row < 0 || row >= c_.store.count()) return false;
    if (row == list.jumpedRow && row == c_.store.selected()) return false;
    return list.contains(row);
}

void Bookmarks::setAside() {
    list.backupRequested = true;
    // When the list is empty, nothing is cleared now and the request stays set for the next clear.
    if (!list.empty()) clearSilently();
}

void Bookmarks::restoreSetAside() {
    if (list.restoreBackup(c_.store)) c_.view.rowsChanged();
}

}  // namespace tessarin
