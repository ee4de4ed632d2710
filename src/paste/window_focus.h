#pragma once
#include "core/paste_state.h"
#include "platform/desktop.h"
#include "platform/input.h"

namespace tessarin {

// Makes the window under the mouse pointer the foreground window (before a paste that a mouse
// action in the program's own window started).
void FocusWindowUnderCursor(Input& input, Desktop& desktop);

// Reads the text caret of the foreground window into CaretPoint; false (and CaretPoint kept) when
// there is none to read.
bool CaptureCaretPosition(Desktop& desktop, PasteState& paste);

}  // namespace tessarin
