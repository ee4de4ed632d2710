#pragma once
// What a double-click on an entry does after it has put the entry on the clipboard: paste it into
// the field under the mouse (the form-fill panel, on top), with the mouse-driven continuous paste;
// or, with the window minimised, paste automatically or type the entry as a password.
#include <string>
#include <string_view>

#include "core/clipboard_monitor.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "core/sound_cues.h"
#include "paste/send_step.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/form_fill_view.h"
#include "platform/input.h"
#include "platform/main_view.h"

namespace tessarin {

inline constexpr std::u16string_view kPasswordModeChineseMessage = u"网银、QQ密码输入模式，不支持中文字符";

// The password as typed: without blanks and control characters at either end.
std::u16string_view passwordText(std::u16string_view entry);
// Key syntax that types every character of the text as itself: ^ + % ~ ( ) { } in braces, so that
// none of them presses a modifier, Enter or a group.
std::u16string literalKeys(std::u16string_view text);

struct DoubleClickContext {
    Options& options;
    PasteState& paste;
    HistoryStore& store;
    ClipboardMonitor& monitor;
    MainView& view;
    FormFillView& window;
    Input& input;
    Desktop& desktop;
    EventLoop& loop;
    Dialogs& dialogs;
    SoundCues& cues;
    OneKeyRunControl& oneKeyRun;
};

class DoubleClickPaste {
public:
    static constexpr int FocusWaitMs = 500;
    static constexpr int TabWaitMs = 200;
    static constexpr int PointerWaitMs = 100;
    static constexpr int PointerSearchPixels = 100;
    static constexpr int PasswordWaitMs = 3000;

    explicit DoubleClickPaste(DoubleClickContext context) : c_(context) {}

    // The double-click of the selected row, once activation has handled the folder and address modes.
    void afterDoubleClick();
    // Types the text key by key into the focused window after the wait (password fields that
    // refuse pasting). Refuses, with the message and nothing typed, a text the keyboard cannot type.
    void typePassword(std::u16string_view entry);

private:
    void pasteUnderMouse();
    // The main window kept at a screen edge: it slides in, and the entry goes where the pointer is.
    void pasteFromEdge();
    // After a paste of the mouse-driven run: the field key, the next row (the alarm on the last).
    // True when the last row was reached.
    bool moveToNextField();
    void pointerOntoSelectedRow();
    DoubleClickContext c_;
};

}  // namespace tessarin
