/*
 * Declares the Win32 desktop port: foreground and hit windows, bringing a window forward, the
 * caret, screen size and elevation shielding.
 */
#pragma once
#include "platform/desktop.h"

namespace tessarin::win {

class WinDesktop final : public Desktop {
public:
    WindowId foregroundWindow() override;
    WindowId windowFromPoint(Point screen) override;
    bool setForegroundWindow(WindowId window) override;
    std::optional<Point> caretPosition() override;
    Rect screen() override;
    bool shieldedFromOurInput(WindowId window) override;
};

}  // namespace tessarin::win
