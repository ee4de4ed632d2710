/*
 * After a double-click on a history row, puts that row into another window by one of three routes
 * chosen from the options. The routes are: a paste from the edge-hidden main window, a paste into
 * the field under the mouse in fill mode, or, after minimizing, a plain paste or the entry typed
 * key by key as a password. Sleeps on the event loop give the target window time to take focus
 * before keys are sent. Fill mode can also send a key after the paste, select the next row and
 * move the pointer onto it, so the next double-click lands there.
 */
#include "paste/double_click_paste.h"

#include "base/secret.h"
#include "base/text.h"
#include "paste/key_sender.h"
#include "paste/typing_target.h"
#include "paste/window_focus.h"

namespace tessarin {

// The password is the entry with its surrounding blanks trimmed.
std::u16string_view passwordText(std::u16string_view entry) { return trimBlanks(entry); }

// Braces the characters that SendKeys reads as syntax: "a+b(1)" gives "a{+}b{(}1{)}". Three units
// per character is the largest possible growth.
std::u16string literalKeys(std::u16string_view text) {
    std::u16string keys;
    keys.reserve(text.size() * 3);
    for (const char16_t c : text) {
        switch (c) {
        case u'^': case u'+': case u'%': case u'~': case u'(': case u')': case u'{': case u'}':
            keys += u'{';
            keys += c;
            keys += u'}';
            break;
        default:
            keys += c;
            break;
        }
    }
    return keys;
}

void DoubleClickPaste::afterDoubleClick() {
    const int row = c_.store.selected();
    // A selection outside the list does nothing.
    if (row < 0 || row >= c_.store.count()) return;
    const Options& o = c_.options;
    if (o.stayOnTop) {
        // With the window on top, edge hiding and no form filling, only the
        // paste-after-double-click option acts.
        if (!c_.paste.formFillActive && o.mainEdgeHide) {
            if (o.pasteAfterDoubleClick) pasteFromEdge();
            return;
        }
        // The panel beside the form (or any window kept on top): the entry goes into the field
        // under the mouse pointer, which the window uncovers by hiding.
        if (o.fillModeDoubleClickPaste) pasteUnderMouse();
        return;
    }
    // While form filling, a window that is not on top does nothing.
    if (c_.paste.formFillActive) return;
    c_.view.minimize();
    if (o.pasteAfterDoubleClick) {
        c_.loop.sleep(FocusWaitMs);
        RawPaste(c_.input);
        c_.cues.play(u"自动粘贴.wav");
    } else if (o.passwordMode) {
        typePassword(c_.store.text(row));
    }
}

void DoubleClickPaste::pasteFromEdge() {
    c_.window.slideIntoEdge();
    c_.loop.sleep(FocusWaitMs);
    c_.loop.pumpPending();
    FocusWindowUnderCursor(c_.input, c_.desktop);
    c_.loop.sleep(FocusWaitMs);
    SendKeys(u"^v", false, c_.input, c_.dialogs);
    c_.cues.play(u"自动粘贴.wav");
}

void DoubleClickPaste::pasteUnderMouse() {
    c_.window.hideWindow();
    c_.loop.pumpPending();
    FocusWindowUnderCursor(c_.input, c_.desktop);
    c_.loop.sleep(FocusWaitMs);
    SendKeys(u"^v", false, c_.input, c_.dialogs);
    // lastRow is true only when moving down found no next row; the alarm then stands in for the
    // fill-mode cue.
    const bool movesDown = c_.options.fillModePasteMovesDown;
    const bool lastRow = movesDown && moveToNextField();
    if (!lastRow) c_.cues.play(u"填表模式双击后自动粘贴.wav");
    c_.window.showWindow();
    if (movesDown) pointerOntoSelectedRow();
}

bool DoubleClickPaste::moveToNextField() {
    // The pasted entries must not come back as captures.
    if (c_.options.monitoring) {
        // Monitoring is switched off and the view refreshed before the keys are sent.
        c_.monitor.setMonitoring(false);
        c_.view.viewChanged();
        c_.cues.play(u"双击粘贴后自动下移一条并跳格.wav");
    }
    c_.loop.sleep(TabWaitMs);
    // Option 2 sends TAB, 3 sends Right and 4 sends Enter; any other value sends nothing.
    switch (c_.options.fillModeKeyAfterPaste) {
    case 2: SendKeys(u"\t", false, c_.input, c_.dialogs); break;
    case 3: SendKeys(u"{RIGHT}", false, c_.input, c_.dialogs); break;
    case 4: SendKeys(u"\r", false, c_.input, c_.dialogs); break;
    default: break;  // "不要跳格"
    }
    const int row = c_.store.selected();
    // At or past the last row the selection stays put, the alarm plays, and a one-key run is
    // stopped unless continuous copy is on.
    if (row >= c_.store.count() - 1) {
        c_.cues.play(u"报警.wav");
        if (c_.options.oneKeyRun && !c_.options.continuousCopy) c_.oneKeyRun.stopOneKeyRun();
        return true;
    }
    c_.store.select(row + 1);
    c_.view.selectionChanged(row + 1);
    // The paste position follows the selection to the next row.
    c_.paste.pastePosition = row + 1;
    return false;
}

void DoubleClickPaste::pointerOntoSelectedRow() {
    // The next double-click, without moving the mouse, then hits the next row.
    c_.loop.sleep(PointerWaitMs);
    const Point start = c_.input.cursorPos();
    const int target = c_.store.selected();
    // Scans down from the pointer, one pixel at a time, for the selected row. If that row is
    // already under the pointer, the pointer stays. Otherwise the pointer goes half a row below
    // the first pixel found, e.g. found at dy 7 with an 18-pixel row gives y + 16.
    for (int dy = 0; dy <= PointerSearchPixels; ++dy) {
        if (c_.window.listRowAt({start.x, start.y + dy}) != target) continue;
        if (dy > 0) c_.input.setCursorPos({start.x, start.y + dy + c_.window.listRowHeight() / 2});
        return;
    }
}

void DoubleClickPaste::typePassword(std::u16string_view entry) {
    const std::u16string_view text = passwordText(entry);
    if (text.empty()) return;
    for (const char16_t c : text) {
        // Every character must have a key before any is typed; the first one without a key
        // restores the window, shows the message and types nothing.
        if (!c_.input.keyForChar(c)) {
            c_.view.restore();
            c_.dialogs.message(std::u16string(kPasswordModeChineseMessage));
            return;
        }
    }
    // Meanwhile the user clicks into the password field.
    c_.loop.sleep(PasswordWaitMs);
    // Character by character, each only while that window is still in front: a password never
    // goes on into a window that came up meanwhile.
    TypingTarget target(c_.desktop, c_.loop, c_.dialogs, c_.desktop.foregroundWindow());
    for (const char16_t c : text) {
        if (!target.ready()) {
            target.tellWhyStopped();
            return;
        }
        // Each character is escaped on its own so that a syntax character types literally.
        std::u16string keys = literalKeys(std::u16string_view(&c, 1));
        SendKeys(keys, true, c_.input, c_.dialogs);
        // The key buffer of each character is wiped as soon as it has been sent.
        wipe(keys);
    }
    c_.cues.play(u"自动粘贴.wav");
}

}  // namespace tessarin
