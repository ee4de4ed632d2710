#pragma once
#include <string>

#include "core/history_store.h"

namespace tessarin {

// The one step that gives an entry a new text: the text tools, the formatted view's "保存修改"
// and the single-entry view end with it. The list editor serves it, because the dependent state
// (session archive, favourites file) follows every list change the same way.
class EntryRewriter {
public:
    EntryRewriter() = default;
    EntryRewriter(const EntryRewriter&) = delete;
    EntryRewriter& operator=(const EntryRewriter&) = delete;
    virtual ~EntryRewriter() = default;
    // The entry at `row` takes the text and the package (none: the old package no longer
    // matches the text). Its caption, tray caption and check mark follow from the store; the
    // session archive (history view) or the favourites file (fixed view) follow the entry.
    virtual void replaceEntryText(int row, std::u16string text, SharedPackage package = nullptr) = 0;
};

}  // namespace tessarin
