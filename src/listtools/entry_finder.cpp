/*
 * Searches the entries downward from the selected one for the find dialog, skipping rows hidden by
 * the search box and selecting the first hit. last_ and step_ carry state between presses of
 * find-next and are reset when the dialog closes.
 */
#include "listtools/entry_finder.h"

#include "base/text_search.h"

namespace tessarin {

void EntryFinder::open() {
    if (c_.store.empty()) return;
    const int row = c_.store.selected();
    if (row < 0 || row >= c_.store.count()) {
        c_.dialogs.message(std::u16string(kFindNoStartMessage), u"出错");
        return;
    }
    c_.dialog.show();
}

void EntryFinder::closed() {
    step_ = 0;
    last_.clear();
}

void EntryFinder::closeDialog() {
    c_.dialog.close();
    closed();
}

bool EntryFinder::matches(std::u16string_view entry, const std::u16string& text, bool matchCase,
                          bool wholeWord) const {
    // Whole word compares the whole entry with the text: with both options on, "ab" matches only
    // an entry that is exactly "ab".
    if (matchCase) return wholeWord ? entry == text : entry.find(text) != std::u16string_view::npos;
    if (wholeWord) return entry.size() == text.size() && foldCase(entry) == foldCase(text);
    return TextQuery(text).matches(entry);
}

void EntryFinder::findNext(const std::u16string& text, bool matchCase, bool wholeWord) {
    if (text.empty()) {
        c_.dialogs.message(std::u16string(kFindEmptyMessage), u"出错");
        closeDialog();
        return;
    }
    // A new text starts the search at the current row itself (step 0), and after a hit step 1
    // starts it below that row. From row 4, a hit at 7 makes the next press start at 8.
    if (text != last_) {
        step_ = 0;
        last_ = text;
    }
    const int current = c_.store.selected();
    if (current < 0 || current >= c_.store.count()) {
        c_.dialogs.message(std::u16string(kFindLostStartMessage), u"出错");
        closeDialog();
        return;
    }
    const TextQuery query(text);
    for (int row = current + step_; row < c_.store.count(); ++row) {
        if (c_.shown.shownRow(row) < 0) continue;
        const std::u16string& entry = c_.store.text(row);
        const bool hit = matchCase || wholeWord ? matches(entry, text, matchCase, wholeWord) : query.matches(entry);
        if (!hit) continue;
        c_.store.select(row);
        c_.view.selectionChanged(row);
        step_ = 1;
        c_.cues.play(u"查找成功.wav");
        return;
    }
    // The search does not wrap around to the top.
    closeDialog();
    c_.dialogs.message(std::u16string(kFindNotFoundMessage) + text);
}

}  // namespace tessarin
