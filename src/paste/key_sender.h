#pragma once
#include <string_view>

#include "platform/dialogs.h"
#include "platform/input.h"

namespace tessarin {

// Types keys (the key syntax of parseKeys) into whatever window has the keyboard focus.
// Errors are shown in boxes titled "SendKeys": an invalid key name or a character the layout
// cannot type is skipped and typing goes on; an opening brace without a closing one stops
// typing (the keys before it have been typed, no modifier stays down) and returns false.
// wait: after every key event the program's own waiting keyboard messages are handled, so that
// a key aimed at the program itself is handled before the next one.
bool SendKeys(std::u16string_view keys, bool wait, Input& input, Dialogs& dialogs);

// Ctrl down, V down, V up, Ctrl up, without scan codes.
void RawPaste(Input& input);

}  // namespace tessarin
