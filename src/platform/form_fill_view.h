#pragma once
#include "platform/types.h"

namespace tessarin {

// The measures of the main window that form-fill mode works with: the whole window, the list, and
// the panel that holds the list (its width and its place in the window's client area).
struct WindowMeasures {
    int windowWidth = 0;
    int windowHeight = 0;
    int listHeight = 0;
    int panelWidth = 0;
    int panelLeft = 0;
    int panelTop = 0;
    bool operator==(const WindowMeasures&) const = default;
};

// A shape of the main window: its size and the height of its list (the edit box takes the rest).
struct WindowShape {
    int width = 0;
    int height = 0;
    int listHeight = 0;
    bool operator==(const WindowShape&) const = default;
};

// What form-fill mode asks of the main window: the small stay-on-top panel and back, hiding while
// a double-click pastes, and the rows under the mouse pointer.
class FormFillView {
public:
    FormFillView() = default;
    FormFillView(const FormFillView&) = delete;
    FormFillView& operator=(const FormFillView&) = delete;
    virtual ~FormFillView() = default;

    virtual WindowMeasures measures() const = 0;
    virtual bool isMaximized() const = 0;
    virtual void restoreFromMaximized() = 0;
    // The panel: this size, without a maximise button, the list at the shape's height.
    virtual void showFormFillShape(const WindowShape& shape) = 0;
    // The normal window of this size again; the list takes what the other parts leave.
    virtual void showNormalShape(const WindowShape& shape) = 0;
    virtual void setStayOnTop(bool on) = 0;
    // Slides into the screen edge it is docked at when the mouse pointer leaves it.
    virtual void setEdgeAutoHide(bool on) = 0;
    // Slides the window into the edge it is docked at now, the pointer on it or not.
    virtual void slideIntoEdge() = 0;
    virtual void hideWindow() = 0;
    virtual void showWindow() = 0;
    // The list row under a screen point (-1: none) and the height of a row.
    virtual int listRowAt(Point screen) const = 0;
    virtual int listRowHeight() const = 0;
};

}  // namespace tessarin
