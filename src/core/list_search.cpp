/*
 * Filters the store's rows with a compiled TextQuery. hits_ holds the matching store row indices
 * in ascending order, and shownRow and storeRow translate between shown positions and store rows
 * through it. Results are recomputed lazily whenever the store's version has moved or stale_ is
 * set. A query that narrows the previous one searches only the previous hits.
 */
#include "core/list_search.h"

#include <algorithm>

#include "base/prefetch.h"

namespace tessarin {

void ListSearch::setQuery(std::u16string_view query) {
    TextQuery next(query);
    // An empty query turns the filter off and frees the memory of the hits.
    if (next.empty()) {
        query_.clear();
        compiled_ = TextQuery();
        hits_.clear();
        hits_.shrink_to_fit();
        return;
    }
    // narrows is tested against the old compiled query before it is replaced, and only when the
    // old hits are current for this version of the store.
    const bool narrowing = active() && !stale_ && version_ == store_.version() && next.narrows(compiled_);
    query_ = std::u16string(query);
    compiled_ = std::move(next);
    if (narrowing) {
        // The previous hits are moved out so that search can refill hits_ while reading them.
        const std::vector<int> previous = std::move(hits_);
        search(&previous);
    } else {
        search(nullptr);
    }
}

bool ListSearch::matches(const HistoryEntry& entry) const {
    // A line of a loaded list is searched in its UTF-8 form when the query allows it, so that a
    // search does not decode the whole list.
    if (entry.text.hasUtf8() && compiled_.asciiOnly()) return compiled_.matchesUtf8(entry.text.utf8());
    return compiled_.matches(*entry.text);
}

void ListSearch::search(const std::vector<int>* within) {
    const std::vector<HistoryEntry>& rows = store_.rows();
    hits_.clear();
    // Texts lie scattered in memory: ask for them some rows ahead.
    constexpr std::size_t Ahead = 8;
    // The previous hits are ascending and are visited in order, so the new hits stay ascending.
    if (within) {
        for (std::size_t k = 0; k < within->size(); ++k) {
            if (k + Ahead < within->size()) rows[static_cast<std::size_t>((*within)[k + Ahead])].text.prefetchObject();
            const int row = (*within)[k];
            if (matches(rows[static_cast<std::size_t>(row)])) hits_.push_back(row);
        }
        lastSearched_ = within->size();
    } else {
        // Each row's text object is prefetched 16 rows ahead, and its first 256 bytes 8 rows
        // ahead.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i + 2 * Ahead < rows.size()) rows[i + 2 * Ahead].text.prefetchObject();
            if (i + Ahead < rows.size()) rows[i + Ahead].text.prefetchHead(256);
            if (matches(rows[i])) hits_.push_back(static_cast<int>(i));
        }
        lastSearched_ = rows.size();
    }
    version_ = store_.version();
    stale_ = false;
}

void ListSearch::refresh() {
    if (active() && (stale_ || version_ != store_.version())) search(nullptr);
}

int ListSearch::shownCount() {
    if (!active()) return store_.count();
    refresh();
    return static_cast<int>(hits_.size());
}

int ListSearch::storeRow(int shown) {
    // shownCount also refreshes stale hits before any index is read.
    if (shown < 0 || shown >= shownCount()) return -1;
    return active() ? hits_[static_cast<std::size_t>(shown)] : shown;
}

int ListSearch::shownRow(int row) {
    if (row < 0 || row >= store_.count()) return -1;
    if (!active()) return row;
    refresh();
    // The binary search relies on hits_ being ascending.
    const auto at = std::lower_bound(hits_.begin(), hits_.end(), row);
    return at != hits_.end() && *at == row ? static_cast<int>(at - hits_.begin()) : -1;
}

}  // namespace tessarin
