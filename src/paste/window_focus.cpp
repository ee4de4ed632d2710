/*
 * Focuses the window under the pointer, if any, and stores the foreground caret, leaving
 * caretPoint unchanged when there is none.
 */
#include "paste/window_focus.h"

namespace tessarin {

void FocusWindowUnderCursor(Input& input, Desktop& desktop) {
    const WindowId window = desktop.windowFromPoint(input.cursorPos());
    if (window != 0) desktop.setForegroundWindow(window);
}

bool CaptureCaretPosition(Desktop& desktop, PasteState& paste) {
    const auto caret = desktop.caretPosition();
    if (!caret) return false;
    paste.caretPoint = *caret;
    return true;
}

}  // namespace tessarin
