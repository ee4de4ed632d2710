#pragma once
#include <string>
#include <string_view>

#include "core/history_store.h"

namespace tessarin {

// The entry a window was opened on is no longer in the list (deleted, moved to another list,
// rewritten by another command): the edit is not written over another entry. It stays on the
// clipboard, where the monitor records it as a new entry.
inline constexpr std::u16string_view kEntryGoneMessage =
    u"打开查看的那条文本已不在当前列表中（已被删除、改写或列表已更换），修改没有写入其他条目。\r\n"
    u"修改后的内容已复制到剪切板。";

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
