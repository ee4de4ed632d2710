/*
 * Holds the list's rows, the session archive and the discarded texts, with the selection, check
 * anchor and view kind. Changes to the rows or their order bump version_. The archive takes every
 * capture, even in the fixed view. Entries are copied as text and package handles.
 */
#include "core/history_store.h"

#include <algorithm>

namespace tessarin {

HistoryStore::HistoryStore() {
    // The list starts with the single hint row, not empty.
    rows_.reserve(Slots);
    archive_.reserve(Slots);
    rows_.push_back({makeText(std::u16string(StartHint)), nullptr, false});
}

std::vector<const SharedText*> HistoryStore::rowTexts() const {
    std::vector<const SharedText*> texts;
    // The pointers point into rows_, and any change to it invalidates them.
    texts.reserve(rows_.size());
    for (const HistoryEntry& e : rows_) texts.push_back(&e.text);
    return texts;
}

std::u16string_view HistoryStore::captionOf(std::u16string_view text) {
    // For example, a 400-unit text gives its first 150 UTF-16 units, and a shorter one is returned
    // whole.
    return text.substr(0, std::min(text.size(), CaptionLength));
}

int HistoryStore::rowOf(const SharedText& text, int hint) const {
    // The hint is checked first, so a row that has not moved is found without a scan. Otherwise
    // the first row holding the same handle wins.
    if (!text) return -1;
    if (hint >= 0 && hint < count() && rows_[static_cast<std::size_t>(hint)].text == text) return hint;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].text == text) return static_cast<int>(i);
    return -1;
}

std::u16string_view HistoryStore::caption(int row) const {
    return captionOf(text(row));
}

std::u16string HistoryStore::trayCaption(std::u16string_view text, bool multiColumn) {
    // For example, a 30-unit text stays whole in a single column, but in several columns it gives
    // 11 units plus "...".
    if (!multiColumn)
        return text.size() > TrayTextLength ? std::u16string(text.substr(0, TrayTextLength)) + u"..." : std::u16string(text);
    std::u16string_view t = text.substr(0, std::min(text.size(), TrayTextLength));
    if (t.size() > TrayCaptionWidth) return std::u16string(t.substr(0, TrayCaptionWidth)) + u"...";
    return std::u16string(t);
}

void HistoryStore::select(int row) {
    selected_ = (row >= 0 && row < count()) ? row : -1;
}

int HistoryStore::recordCapture(SharedText text, SharedPackage package) {
    archive_.push_back({text, package});
    // The archive changed while the rows may not have, so the mirror flag is dropped.
    archiveMirrors_ = false;
    if (fixedViewShown()) {
        // In the fixed view the saved history index is the capture's position in the archive.
        savedHistoryIndex = static_cast<int>(archive_.size()) - 1;
        return -1;
    }
    const int row = count();
    rows_.push_back({std::move(text), std::move(package), false});
    ++version_;
    selected_ = row;
    savedHistoryIndex = row;
    return row;
}

void HistoryStore::clearRows() {
    rows_.clear();
    ++version_;
    archiveMirrors_ = false;
    selected_ = -1;
}

void HistoryStore::refreshSessionArchive() {
    archive_.clear();
    for (const HistoryEntry& e : rows_) archive_.push_back({e.text, e.package});
    archiveMirrors_ = true;
}

void HistoryStore::rebuildFromArchive() {
    rows_.clear();
    ++version_;
    selected_ = -1;
    for (const ArchivedEntry& a : archive_) rows_.push_back({a.text, a.package, false});
    archiveMirrors_ = true;
}

void HistoryStore::setArchiveAsideAndRefresh() {
    // This runs only when the list and the archive differ in length. An empty archive keeps the
    // earlier discarded texts.
    if (count() != static_cast<int>(archive_.size())) {
        if (!archive_.empty()) {
            discarded_.clear();
            for (const ArchivedEntry& a : archive_) discarded_.push_back(a.text);
            discardedValid_ = true;
        }
        refreshSessionArchive();
    }
}

void HistoryStore::restoreDiscardedIntoArchive() {
    archive_.clear();
    // discarded_ stays, so this can be repeated.
    for (const SharedText& t : discarded_) archive_.push_back({t, nullptr});
    archiveMirrors_ = false;
}

void HistoryStore::setChecked(int row, bool checked) {
    if (row >= 0 && row < count()) rows_[static_cast<std::size_t>(row)].checked = checked;
}

void HistoryStore::checkAll(bool checked) {
    for (HistoryEntry& e : rows_) e.checked = checked;
}

void HistoryStore::invertChecks() {
    for (HistoryEntry& e : rows_) e.checked = !e.checked;
}

void HistoryStore::checkBoxClicked(int row, bool rangeFlag) {
    if (row < 0 || row >= count()) return;
    const bool nowChecked = rows_[static_cast<std::size_t>(row)].checked;
    if (!rangeFlag) {
        // Without the range flag the click sets the anchor: the row when it became checked, else
        // 0.
        anchor_ = nowChecked ? row : 0;
        return;
    }
    if (!nowChecked) return;
    // For example, with anchor 3, checking row 7 checks rows 3 to 7. Unchecking with the flag
    // changes nothing, and the bounds keep an anchor beyond a shortened list in range.
    const int from = std::min(anchor_, row), to = std::max(anchor_, row);
    for (int i = std::max(from, 0); i <= to && i < count(); ++i) rows_[static_cast<std::size_t>(i)].checked = true;
}

}  // namespace tessarin
