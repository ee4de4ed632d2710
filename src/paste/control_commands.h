#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/entry_mover.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/main_view.h"

namespace tessarin {

// An entry may hold a control command instead of text: "[[发送]][[KEYWORD]],COUNT" types a key
// COUNT times during continuous paste, "【【停止】】" stops it. Only the send step reads them;
// everywhere else they are ordinary text.
inline constexpr std::u16string_view StopCommand = u"【【停止】】";
inline constexpr std::u16string_view SendPrefix = u"[[发送]]";

struct ControlCommand {
    enum class Kind {
        Text,      // ordinary text: pasted like any other entry
        Stop,      // the stop entry
        Keys,      // type `keys` `count` times (count <= 0 types nothing)
        BadCount,  // a key command whose count is not a number
    };
    Kind kind = Kind::Text;
    std::u16string keys;  // in the key syntax of SendKeys
    long long count = 0;
};

ControlCommand parseControlCommand(std::u16string_view text);

// The text the dialog makes from its drop-down list's text and its count edit.
std::u16string makeControlCommand(std::u16string_view keyWord, std::u16string_view countText);

struct AddCommandContext {
    HistoryStore& store;
    const Options& options;
    PasteState& paste;
    Clipboard& clipboard;
    EventLoop& loop;
    Dialogs& dialogs;
    MainView& view;
    // The list's move routine: the command, captured as the last entry, goes to the row that was
    // selected (entries from there move down one place).
    EntryMover& mover;
};

// The dialog's "确定": the command goes to the clipboard, the clipboard monitor records it as a new
// last entry, and it is then moved to the row that was selected.
class ControlCommandAdder {
public:
    static constexpr int CaptureRounds = 41;
    static constexpr int RoundWaitMs = 200;

    explicit ControlCommandAdder(AddCommandContext context) : c_(context) {}
    void add(std::u16string_view keyWord, std::u16string_view countText);

private:
    AddCommandContext c_;
};

}  // namespace tessarin
