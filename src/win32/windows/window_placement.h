#pragma once
#include <windows.h>

#include "platform/dockable_window.h"

namespace tessarin {
class EdgeHide;
}

namespace tessarin::win {

// The work areas of the monitors, the primary one first.
std::vector<Rect> monitorWorkAreas();

// A top-level window as its edge hiding sees it, and the messages that drive the hiding: the
// user's drag (snapping), moves and sizes by others, menus and modal loops that keep it out, and
// display changes that must not leave it out of reach.
class WindowPlacement final : public DockableWindow {
public:
    explicit WindowPlacement(HWND hwnd) : hwnd_(hwnd) {}

    Rect bounds() const override;
    void moveTo(Point topLeft) override;
    std::vector<Rect> monitors() const override;
    int dpi() const override;
    Point pointer() const override;
    bool busy() const override;
    bool showing() const override;

    // Above every window that is not, or back among the others.
    void setStayOnTop(bool on);
    // Called first by the window procedure. True when the message was answered (`result`).
    bool onMessage(UINT message, WPARAM wparam, LPARAM lparam, EdgeHide& edge, LRESULT& result);

private:
    HWND hwnd_;
    bool menuOpen_ = false;
    bool sizing_ = false;
};

}  // namespace tessarin::win
