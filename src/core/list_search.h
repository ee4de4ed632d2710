#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_search.h"
#include "core/history_store.h"

namespace tessarin {

// The search box over the list: which rows the list shows while a query is typed (substring,
// Latin letters in either case, Chinese as it stands, over the entries' whole texts). The filter
// is a view of row numbers over the one store, never a copy of entries: the list control shows
// row storeRow(i) as its row i, and every command acts on the store's rows as they are.
class ListSearch {
public:
    explicit ListSearch(const HistoryStore& store) : store_(store) {}
    ListSearch(const ListSearch&) = delete;
    ListSearch& operator=(const ListSearch&) = delete;

    // A new query; an empty one shows every row. A query that narrows the previous one (the
    // previous one occurs in it) reads only the previous hits, as long as the rows are unchanged.
    void setQuery(std::u16string_view query);
    const std::u16string& query() const { return query_; }
    bool active() const { return !query_.empty(); }
    // The rows changed in a way the store's version may not show (a text rewritten through a
    // reference held across a repaint): the next question searches again.
    void storeChanged() { stale_ = true; }

    // The rows the list shows, and the mapping between its rows and the store's.
    int shownCount();
    int storeRow(int shown);  // -1 outside the shown rows
    int shownRow(int row);    // -1 when the filter hides the row
    // The first shown row's store row, -1 when nothing is shown.
    int firstShown() { return storeRow(0); }
    // How many rows the last search read: narrowing reads only the previous hits.
    std::size_t lastSearched() const { return lastSearched_; }

private:
    void refresh();
    void search(const std::vector<int>* within);
    bool matches(const HistoryEntry& entry) const;

    const HistoryStore& store_;
    std::u16string query_;
    TextQuery compiled_;
    std::vector<int> hits_;
    std::uint64_t version_ = 0;
    bool stale_ = true;
    std::size_t lastSearched_ = 0;
};

}  // namespace tessarin
