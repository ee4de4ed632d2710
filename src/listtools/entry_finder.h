#pragma once
#include <string>
#include <string_view>

#include "core/history_store.h"
#include "core/list_search.h"
#include "core/sound_cues.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"

namespace tessarin {

// The system's find dialog as the finder needs it: modeless, one at a time.
class FindTextDialog {
public:
    FindTextDialog() = default;
    FindTextDialog(const FindTextDialog&) = delete;
    FindTextDialog& operator=(const FindTextDialog&) = delete;
    virtual ~FindTextDialog() = default;
    // Opens the dialog, or brings it to the front when it is open.
    virtual void show() = 0;
    // Closes it without a close notification (the finder resets itself).
    virtual void close() = 0;
};

inline constexpr std::u16string_view kFindNoStartMessage = u"你必须先指定一个开始查找的位置！";
inline constexpr std::u16string_view kFindEmptyMessage = u"查找数据不能为空！";
inline constexpr std::u16string_view kFindLostStartMessage = u"没有指定查找起始位置！";
inline constexpr std::u16string_view kFindNotFoundMessage = u"没有找到指定文本！  ";

struct FinderContext {
    HistoryStore& store;
    MainView& view;
    Dialogs& dialogs;
    SoundCues& cues;
    // Only the rows the list shows are searched while the search box filters it.
    ListSearch& shown;
    FindTextDialog& dialog;
};

// "查找。。。": searches the entries from the current one downwards with the find dialog. The texts
// are compared as they are (UTF-16): with the dialog's match-case option exactly, without it with
// Latin letters in either case. With its whole-word option a text matches only as a whole.
class EntryFinder {
public:
    explicit EntryFinder(FinderContext context) : c_(context) {}

    // The command.
    void open();
    // The dialog's find-next button.
    void findNext(const std::u16string& text, bool matchCase, bool wholeWord);
    // The dialog was closed: the next search starts afresh.
    void closed();

private:
    bool matches(std::u16string_view entry, const std::u16string& text, bool matchCase, bool wholeWord) const;
    void closeDialog();

    FinderContext c_;
    std::u16string last_;
    int step_ = 0;
};

}  // namespace tessarin
