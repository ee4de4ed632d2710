#pragma once
#include <memory>

#include "core/clipboard_monitor.h"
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
    // Missing ports (a host without keyboard access) are replaced by inert ones.
    Input* input = nullptr;
    KeyboardHooks* hooks = nullptr;
    Desktop* desktop = nullptr;
};

// Continuous paste and copy put together: the send step, the keyboard dispatcher with its one-key
// run and blocking hook, and the adding of control commands.
class PasteAutomation {
public:
    explicit PasteAutomation(PasteAutomationContext context);
    ~PasteAutomation();
    PasteAutomation(const PasteAutomation&) = delete;
    PasteAutomation& operator=(const PasteAutomation&) = delete;

    Input& input() { return *input_; }
    KeyboardHooks& hooks() { return *hooks_; }
    Desktop& desktop() { return *desktop_; }

    SendStepper& sender() { return *sender_; }
    KeyboardDispatcher& dispatcher() { return *dispatcher_; }
    ControlCommandAdder& commandAdder() { return *adder_; }

private:
    std::unique_ptr<Input> nullInput_;
    std::unique_ptr<KeyboardHooks> nullHooks_;
    std::unique_ptr<Desktop> nullDesktop_;
    Input* input_;
    KeyboardHooks* hooks_;
    Desktop* desktop_;
    std::unique_ptr<SendStepper> sender_;
    std::unique_ptr<KeyboardDispatcher> dispatcher_;
    std::unique_ptr<ControlCommandAdder> adder_;
};

}  // namespace tessarin
