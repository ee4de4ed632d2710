#pragma once
#include "platform/types.h"

namespace tessarin {

// Position and counters of continuous paste and copy. The step, tab key and wrap settings live
// in Options; these live only in memory.
struct PasteState {
    int pastePosition = 0;
    int pasteCounter = 0;
    bool cyclePause = false;
    // Form-fill mode is on: the main window is the small panel beside the form.
    bool formFillActive = false;
    // Screen point of the text caret, as last read for the quick menu.
    Point caretPoint{};
};

}  // namespace tessarin
