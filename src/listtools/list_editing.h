#pragma once
#include <functional>
#include <vector>
#include <string>

#include "core/app_paths.h"
#include "core/clipboard_monitor.h"
#include "core/entry_mover.h"
#include "core/entry_rewriter.h"
#include "core/file_state.h"
#include "core/fixed_entry_file.h"
#include "core/history_store.h"
#include "core/list_views.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "listtools/bookmarks.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/main_view.h"
#include "platform/text_compare.h"

namespace tessarin {

struct ListEditContext {
    HistoryStore& store;
    FileState& files;
    MainView& view;
    Dialogs& dialogs;
    EventLoop& loop;
    Clipboard& clipboard;
    ClipboardMonitor& monitor;
    SoundCues& cues;
    const Codepage& codepage;
    const AppPaths& paths;
    const Options& options;
    ListViews& views;
    Bookmarks& bookmarks;
    FixedEntryFile& fixedEntries;
    // Case-insensitive, locale-aware comparison for "自动排序".
    const TextCompare& textCompare;
};

// The operations that change the order or the membership of the list's entries. Entries move as
// whole HistoryEntry values, so text, package and check mark cannot part. Every change ends in the
// same order: session archive (history view), fixed-entries file (fixed view), bookmarks (history
// view).
class ListEditor final : public EntryMover, public EntryRewriter {
public:
    static constexpr int SeparatorLength = 90;
    // The insert operations wait this many rounds of 200 ms for the monitor to capture the text.
    static constexpr int CaptureWaitRounds = 41;
    static constexpr int CaptureWaitMs = 200;

    explicit ListEditor(ListEditContext context);


    // Takes the entry at `source` out and puts it before the entry that stood at `d` (the end when
    // d equals the count). The moved entry arrives unchecked. False when the arguments are out of
    // range.
    bool moveEntry(int source, int d) override;

    void moveUp();           // 上一个
    void moveDown();         // 下一个
    void moveToTop();        // 顶部
    void moveToBottom();     // 底
    void moveCheckedToTop();     // 全部移到 顶
    void moveCheckedToBottom();  // 全部移到 底
    // A drop on row `target` (-1: not on an entry) of a drag that started in the list.
    void dropOn(int target);
    void deleteOne();        // 单项删除
    void deleteUnchecked();  // 部分删除_保留勾
    void clearList();        // 全部删除（清空列表框）
    void sort();             // 自动排序
    void insertSeparator();  // 添加一条分割线
    void insertSelection();  // 在此处插入下方编辑框所选择的文本
    void scrollToLast();     // 列表框滚动到最后一行

    // ReplaceEntryText: the one rewrite step of the text tools and the formatted view.
    void replaceEntryText(int row, std::u16string text, SharedPackage package = nullptr) override;
    // The entries at `order` (old positions, in their new order; the others go) become the list:
    // the filters and the reversal by content. The selected entry stays selected when it stays;
    // bookmarks are cleared silently. In the fixed view the favourites file follows only when
    // asked (the reversal leaves it to the list's save command).
    void keepEntries(const std::vector<int>& order, bool fixedFileFollows);

    static std::u16string separatorText() { return std::u16string(SeparatorLength, u'='); }

private:
    // The dependent state after a change: archive, fixed-entries file. Bookmarks are the caller's.
    // `sameEdit` repeats the edit on the archive when it held the list before the edit.
    void afterChange(bool archiveMirrored, const std::function<void(std::vector<ArchivedEntry>&)>& sameEdit);
    bool archiveMirrorsList() const;
    void moveCheckedBlock(bool toTop);
    void saveFixedEntries();
    bool fixedFileIsTarget() const;
    void insertText(std::u16string text);
    // Waits for the monitor to capture `text` as the last row; true when it did.
    bool waitForCapture(const std::u16string& text);
    void selectAndShow(int row);

    ListEditContext c_;
};

}  // namespace tessarin
