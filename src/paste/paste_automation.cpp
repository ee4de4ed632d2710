#include "paste/paste_automation.h"

namespace tessarin {

namespace {

class InertInput final : public Input {
public:
    std::optional<CharKey> keyForChar(char16_t) override { return std::nullopt; }
    std::uint16_t scanCode(std::uint16_t) override { return 0; }
    void send(const std::vector<KeyEvent>&) override {}
    void toggleNumLock() override {}
    void pumpKeyboardMessages() override {}
    Point cursorPos() override { return {}; }
};

// Without keyboard access there is nothing to start and so nothing that fails: no key arrives.
class InertHooks final : public KeyboardHooks {
public:
    bool startKeyboardHook(std::function<void(const KeyHookEvent&)>) override { return running_ = true; }
    bool keyboardHookRunning() const override { return running_; }
    bool installBlockingHook(std::function<bool(const LowLevelKeyEvent&)>) override { return blocking_ = true; }
    void removeBlockingHook() override { blocking_ = false; }
    bool blockingHookInstalled() const override { return blocking_; }

private:
    bool running_ = false;
    bool blocking_ = false;
};

class InertDesktop final : public Desktop {
public:
    WindowId foregroundWindow() override { return 0; }
    WindowId windowFromPoint(Point) override { return 0; }
    bool setForegroundWindow(WindowId) override { return false; }
    std::optional<Point> caretPosition() override { return std::nullopt; }
};

}  // namespace

PasteAutomation::PasteAutomation(PasteAutomationContext c) {
    if (!c.input) nullInput_ = std::make_unique<InertInput>();
    if (!c.hooks) nullHooks_ = std::make_unique<InertHooks>();
    if (!c.desktop) nullDesktop_ = std::make_unique<InertDesktop>();
    input_ = c.input ? c.input : nullInput_.get();
    hooks_ = c.hooks ? c.hooks : nullHooks_.get();
    desktop_ = c.desktop ? c.desktop : nullDesktop_.get();

    sender_ = std::make_unique<SendStepper>(SendContext{c.store, c.options, c.paste, c.monitor.flags, c.clipboard,
                                                        c.loop, *input_, c.dialogs, c.cues, c.view});
    dispatcher_ = std::make_unique<KeyboardDispatcher>(
        DispatcherContext{c.options, c.paste, c.store, c.monitor.flags, c.loop, c.cues, c.dialogs, c.view, *hooks_});
    adder_ = std::make_unique<ControlCommandAdder>(
        AddCommandContext{c.store, c.options, c.paste, c.clipboard, c.loop, c.dialogs, c.view});

    dispatcher_->sendStep = [this] { sender_->SendStep(); };
    sender_->stopOneKeyRun = [this] { dispatcher_->stopOneKeyRun(); };
}

PasteAutomation::~PasteAutomation() = default;

}  // namespace tessarin
