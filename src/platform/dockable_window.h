#pragma once
#include <vector>

#include "platform/types.h"

namespace tessarin {

// A top-level window as the edge hiding and the start-up placement see it: where it is, the
// monitors it can be on, and the mouse pointer. Rectangles are in screen pixels.
class DockableWindow {
public:
    DockableWindow() = default;
    DockableWindow(const DockableWindow&) = delete;
    DockableWindow& operator=(const DockableWindow&) = delete;
    virtual ~DockableWindow() = default;

    virtual Rect bounds() const = 0;
    virtual void moveTo(Point topLeft) = 0;
    // The work area (the monitor without the taskbar) of every monitor, the primary one first.
    virtual std::vector<Rect> monitors() const = 0;
    // Dots per inch of the monitor the window is on (96 at 100 %).
    virtual int dpi() const = 0;
    virtual Point pointer() const = 0;
    // The user is busy with the window (one of its menus is open, it is being moved or sized, a
    // mouse button is held on it): it must not slide away now.
    virtual bool busy() const = 0;
    // Shown and not minimised.
    virtual bool showing() const = 0;
};

}  // namespace tessarin
