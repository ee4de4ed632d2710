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
    // Brings the window to the front. A control inside another window (what windowFromPoint gives
    // over a form's field) brings its top-level window to the front and takes the keyboard focus.
    virtual bool setForegroundWindow(WindowId window) = 0;
    // The text caret of the foreground window's thread in screen coordinates (attaching the
    // program's input to that thread while it reads); nothing when there is no caret to read.
    virtual std::optional<Point> caretPosition() = 0;
    // The primary screen, in pixels.
    virtual Rect screen() = 0;
    // True when the window belongs to a program of higher integrity than this one (run as
    // administrator): the system silently drops the keys this program sends it.
    virtual bool shieldedFromOurInput(WindowId window) = 0;
};

}  // namespace tessarin
