#pragma once
#include <optional>

#include "platform/types.h"

namespace tessarin {

// The windows of the desktop as the paste logic needs them.
class Desktop {
public:
    Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    virtual ~Desktop() = default;

    virtual WindowId foregroundWindow() = 0;
    virtual WindowId windowFromPoint(Point screen) = 0;
    virtual bool setForegroundWindow(WindowId window) = 0;
    // The text caret of the foreground window's thread in screen coordinates (attaching the
    // program's input to that thread while it reads); nothing when there is no caret to read.
    virtual std::optional<Point> caretPosition() = 0;
};

}  // namespace tessarin
