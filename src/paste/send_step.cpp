/*
 * Drives one step of continuous paste or continuous copy with injected keys. SendStep picks
 * copyStep or pasteStep from the options. pasteStep selects the row at the paste position, runs it
 * as a control command or puts it on the clipboard through PasteText and sends Ctrl+V. afterPaste
 * then moves the target to its next field or line and advances the position by the step.
 * pasteCounter in PasteState counts the fields done and decides the wrap; stop and bad-count
 * commands reset it to zero.
 */
#include "paste/send_step.h"

#include "core/clip_package.h"
#include "paste/control_commands.h"
#include "paste/key_sender.h"

namespace tessarin {

namespace {
// Pause after each key of the two-key line-start actions.
constexpr int LineStartWaitMs = 200;
constexpr int CommandKeyWaitMs = 50;
}  // namespace

// With 3 columns, counts 3 and 6 wrap and 4 does not. With 0 columns nothing wraps, and a counter
// of 0 never wraps because it is below the column count.
bool wrapApplies(const Options& options, const PasteState& paste) {
    const int columns = options.rightColumns;
    return options.wrapAtRightEdge && columns > 0 && paste.pasteCounter >= columns &&
           paste.pasteCounter % columns == 0;
}

void applyPasteStep(Options& options, PasteState& paste, int selectedRow, int newStep) {
    // A step of 0 is kept, so the position stays on the same row.
    if (newStep < 0 || newStep > 50) newStep = 1;
    // Position 7, old step 2, new step 5: the position becomes 10.
    if (selectedRow != paste.pastePosition) paste.pastePosition += newStep - options.pasteStep;
    options.pasteStep = newStep;
}

void SendTabKeyOnce(SendContext& c) {
    switch (c.options.tabKey) {
    case 0: SendKeys(u"\t", false, c.input, c.dialogs); break;
    case 1: SendKeys(u"{RIGHT}", false, c.input, c.dialogs); break;
    default: SendKeys(u"\r", false, c.input, c.dialogs); break;
    }
}

void LineStartKeys(SendContext& c) {
    switch (c.options.lineStartAction) {
    case 0: SendKeys(u"\r", false, c.input, c.dialogs); break;
    case 1:
        SendKeys(u"\r", false, c.input, c.dialogs);
        c.loop.sleep(LineStartWaitMs);
        SendKeys(u"{HOME}", false, c.input, c.dialogs);
        c.loop.sleep(LineStartWaitMs);
        break;
    case 2:
        SendKeys(u"{DOWN}", false, c.input, c.dialogs);
        c.loop.sleep(LineStartWaitMs);
        SendKeys(u"{HOME}", false, c.input, c.dialogs);
        c.loop.sleep(LineStartWaitMs);
        break;
    default: break;
    }
}

// The formatted path reports true whatever the restore did. Empty text, a row outside the list or
// an entry without a package falls through to plain text.
bool PasteText(SendContext& c, const std::u16string& text, int row) {
    if (!text.empty() && c.options.formattedPaste && row >= 0 && row < c.store.count() &&
        c.store.at(row).hasPackage()) {
        auto own = c.monitor.ownChange(text);
        restorePackage(c.clipboard, c.loop, *c.store.at(row).package);
        own.succeeded();
        return true;
    }
    return c.monitor.putOwnText(text);
}

void SendStepper::SendStep() {
    if (c_.paste.cyclePause) return;
    // The column count and line-start action are read from the options at every step.
    if (c_.options.continuousCopy)
        copyStep();
    else
        pasteStep();
}

void SendStepper::copyStep() {
    c_.monitor.forceNextCapture();
    SendKeys(u"^c", false, c_.input, c_.dialogs);
    c_.paste.pasteCounter += 1;
    if (!c_.options.autoTab) return;
    if (wrapApplies(c_.options, c_.paste)) {
        LineStartKeys(c_);
        return;
    }
    for (int i = 0; i < c_.options.pasteStep; ++i) SendTabKeyOnce(c_);
}

void SendStepper::pasteStep() {
    const int row = c_.paste.pastePosition;
    c_.store.select(row);
    c_.view.selectionChanged(c_.store.selected());
    if (c_.store.selected() < 0) return;  // the caller guarantees a row; nothing to paste otherwise
    const std::u16string text = c_.store.text(row);

    if (text.empty()) {
        // An empty entry clears the clipboard when it can be opened. The Opened closes it at the
        // end of this if.
        if (const auto opened = c_.clipboard.tryOpen()) c_.clipboard.empty();
    }

    const ControlCommand command = parseControlCommand(text);
    switch (command.kind) {
    case ControlCommand::Kind::Stop:
        // Reset, so the next wrap counts from the stop.
        c_.paste.pasteCounter = 0;
        c_.cues.play(u"报警.wav");
        if (c_.options.oneKeyRun && !c_.options.continuousCopy) {
            c_.oneKeyRun.stopOneKeyRun();
            c_.paste.pasteCounter = 0;
        }
        return;
    case ControlCommand::Kind::BadCount:
        c_.dialogs.message(u"特殊控制命令字符串数据出错！");
        c_.paste.pasteCounter = 0;
        return;
    case ControlCommand::Kind::Keys:
        // Each of the count repetitions lets waiting messages run and pauses 50 ms. The counter is
        // not advanced.
        for (long long i = 0; i < command.count; ++i) {
            SendKeys(command.keys, false, c_.input, c_.dialogs);
            c_.loop.pumpPending();
            c_.loop.sleep(CommandKeyWaitMs);
        }
        break;
    case ControlCommand::Kind::Text:
        PasteText(c_, text, row);
        SendKeys(u"^v", false, c_.input, c_.dialogs);
        // Only text pastes count toward the wrap.
        c_.paste.pasteCounter += 1;
        break;
    }
    afterPaste();
}

void SendStepper::afterPaste() {
    if (c_.options.autoTab) {
        // In continuous paste the tab key goes once, whatever the step is.
        if (wrapApplies(c_.options, c_.paste))
            LineStartKeys(c_);
        else
            SendTabKeyOnce(c_);
    }
    c_.cues.play(c_.options.pasteStep != 0 ? u"按键.wav" : u"粘贴.wav");
    // With step 0 the position stays, so the same entry pastes again.
    c_.paste.pastePosition += c_.options.pasteStep;
}

}  // namespace tessarin
