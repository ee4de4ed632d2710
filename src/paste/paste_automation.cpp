/*
 * Builds the three paste parts from one shared context and owns them. The keyboard dispatcher is
 * created first, because the send stepper is handed a reference to it.
 */
#include "paste/paste_automation.h"

namespace tessarin {

// Order matters: *dispatcher_ must exist before SendContext takes it. Members are destroyed in
// reverse, so the stepper goes before the dispatcher it refers to.
PasteAutomation::PasteAutomation(PasteAutomationContext c) : c_(c) {
    dispatcher_ = std::make_unique<KeyboardDispatcher>(DispatcherContext{
        c.options, c.paste, c.store, c.monitor, c.loop, c.cues, c.dialogs, c.view, c.hooks, c.targets, c.desktop});
    sender_ = std::make_unique<SendStepper>(SendContext{c.store, c.options, c.paste, c.monitor, c.clipboard,
                                                        c.loop, c.input, c.dialogs, c.cues, c.view, *dispatcher_});
    adder_ = std::make_unique<ControlCommandAdder>(
        AddCommandContext{c.store, c.options, c.paste, c.clipboard, c.loop, c.dialogs, c.view, c.mover});
}

PasteAutomation::~PasteAutomation() = default;

}  // namespace tessarin
