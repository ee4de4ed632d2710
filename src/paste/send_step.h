#pragma once
#include <functional>
#include <string>

#include "core/clipboard_monitor.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "core/sound_cues.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/input.h"
#include "platform/main_view.h"

namespace tessarin {

// Stops the one-key paste run (the keyboard dispatcher runs it).
class OneKeyRunControl {
public:
    OneKeyRunControl() = default;
    OneKeyRunControl(const OneKeyRunControl&) = delete;
    OneKeyRunControl& operator=(const OneKeyRunControl&) = delete;
    virtual ~OneKeyRunControl() = default;
    virtual void stopOneKeyRun() = 0;
};

struct SendContext {
    HistoryStore& store;
    const Options& options;
    PasteState& paste;
    ClipboardMonitor& monitor;
    Clipboard& clipboard;
    EventLoop& loop;
    Input& input;
    Dialogs& dialogs;
    SoundCues& cues;
    MainView& view;
    OneKeyRunControl& oneKeyRun;
};

// The wrap applies when the right-boundary wrap is on and the counter has just reached a
// multiple of the column count.
bool wrapApplies(const Options& options, const PasteState& paste);

// A new step confirmed in the option dialog. A step outside 0..50 becomes 1. When the selected
// row is not the paste position (a paste has just advanced it), the position is re-based on the
// new step, so the next paste lands where the new step says.
void applyPasteStep(Options& options, PasteState& paste, int selectedRow, int newStep);

// The key that moves the target to the next field: Tab, Right arrow or Enter.
void SendTabKeyOnce(SendContext& c);
// The keys that go to the start of the next line: Enter; Enter + Home; Down + Home.
void LineStartKeys(SendContext& c);

// Puts what is to be pasted on the clipboard: the entry's clipboard package when formatted paste
// is on and it has one, otherwise the text. The change is marked as the program's own. False when
// another program held the clipboard (nothing changed, and the next change is not marked).
bool PasteText(SendContext& c, const std::u16string& text, int row);

// One step of continuous paste (paste the entry at the paste position, or type the control
// command it holds, move the target to the next field, advance) or of continuous copy (copy the
// target's field and move on). The caller has checked, in continuous paste, that the paste
// position is a row of the list.
class SendStepper {
public:
    explicit SendStepper(SendContext context) : c_(context) {}
    // Stops a running one-key paste run (a stop entry ends it).

    void SendStep();
    SendContext& context() { return c_; }

private:
    void copyStep();
    void pasteStep();
    void afterPaste();
    SendContext c_;
};

}  // namespace tessarin
