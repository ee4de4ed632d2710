/*
 * Turns the actions from parseKeys into input: each key event gets its scan code here, NumLock
 * toggles and error messages happen in their place in the sequence, and SendKeys returns whether
 * the whole text was parsed.
 */
#include "paste/key_sender.h"

#include "paste/key_syntax.h"

namespace tessarin {
namespace {

constexpr std::u16string_view kTitle = u"SendKeys";

}  // namespace

bool SendKeys(std::u16string_view keys, bool wait, Input& input, Dialogs& dialogs) {
    const ParsedKeys parsed = parseKeys(keys, [&input](char16_t c) { return input.keyForChar(c); });

    // Without wait the keys between two messages go in one batch, so that the user's own typing
    // cannot slip between a modifier and its key.
    std::vector<KeyEvent> batch;
    auto flush = [&] {
        if (!batch.empty()) input.send(batch);
        batch.clear();
    };
    for (const KeyAction& action : parsed.actions) {
        switch (action.kind) {
        case KeyAction::Kind::Key: {
            KeyEvent event = action.key;
            event.scan = input.scanCode(event.vk);
            if (wait) {
                input.send({event});
                input.pumpKeyboardMessages();
            } else {
                batch.push_back(event);
            }
            break;
        }
        case KeyAction::Kind::ToggleNumLock:
            // The batch is sent before a NumLock toggle or an error box, so the key events keep
            // their order relative to these.
            flush();
            input.toggleNumLock();
            if (wait) input.pumpKeyboardMessages();
            break;
        case KeyAction::Kind::Error:
            flush();
            dialogs.message(keyErrorText(action.error), std::u16string(kTitle));
            break;
        }
    }
    flush();
    return parsed.complete;
}

void RawPaste(Input& input) {
    // Scan code 0 and no extended flag on all four events, which go in one send call.
    input.send({
        {vk::Control, 0, false, false},
        {vk::V, 0, false, false},
        {vk::V, 0, true, false},
        {vk::Control, 0, true, false},
    });
}

}  // namespace tessarin
