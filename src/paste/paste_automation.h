#pragma once
#include <memory>

#include "core/clipboard_monitor.h"
#include "core/entry_mover.h"
#include "paste/control_commands.h"
#include "paste/dispatcher.h"
#include "paste/send_step.h"
#include "platform/desktop.h"
#include "platform/hooks.h"
#include "platform/input.h"

namespace tessarin {

struct PasteAutomationContext {
    HistoryStore& store;
    Options& options;
    PasteState& paste;
    ClipboardMonitor& monitor;
    Clipboard& clipboard;
    EventLoop& loop;
    Dialogs& dialogs;
    SoundCues& cues;
    MainView& view;
    Input& input;
    KeyboardHooks& hooks;
    Desktop& desktop;
    HookKeyTargets& targets;
    EntryMover& mover;
};

// Continuous paste and copy put together: the keyboard dispatcher with its one-key run and
// blocking hook, the send step that one hotkey press performs, and the adding of control commands.
class PasteAutomation {
public:
    explicit PasteAutomation(PasteAutomationContext context);
    ~PasteAutomation();
    PasteAutomation(const PasteAutomation&) = delete;
    PasteAutomation& operator=(const PasteAutomation&) = delete;

    Input& input() { return c_.input; }
    KeyboardHooks& hooks() { return c_.hooks; }
    Desktop& desktop() { return c_.desktop; }
    KeyboardDispatcher& dispatcher() { return *dispatcher_; }
    SendStepper& sender() { return *sender_; }
    ControlCommandAdder& commandAdder() { return *adder_; }

private:
    PasteAutomationContext c_;
    std::unique_ptr<KeyboardDispatcher> dispatcher_;
    std::unique_ptr<SendStepper> sender_;
    std::unique_ptr<ControlCommandAdder> adder_;
};

}  // namespace tessarin
