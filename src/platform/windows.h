#pragma once
// Small ports of the secondary windows: what the logic asks of each of them. Each window is its
// own class in the Win32 layer; the logic that decides what it shows lives beside its subsystem.
#include <string>

namespace tessarin {

// The hint box that a click on an entry shows.
class HintWindow {
public:
    HintWindow() = default;
    HintWindow(const HintWindow&) = delete;
    HintWindow& operator=(const HintWindow&) = delete;
    virtual ~HintWindow() = default;
    virtual void show(const std::u16string& text, bool besideMainWindow) = 0;
    virtual void close() = 0;
};

// The property dialog "属性设置".
class PropertyWindow {
public:
    PropertyWindow() = default;
    PropertyWindow(const PropertyWindow&) = delete;
    PropertyWindow& operator=(const PropertyWindow&) = delete;
    virtual ~PropertyWindow() = default;
    // Shows the dialog on a page (0-based); -1 shows the page shown last.
    virtual void show(int page) = 0;
};

// The dialog that adds a control command at the current row.
class ControlCommandWindow {
public:
    ControlCommandWindow() = default;
    ControlCommandWindow(const ControlCommandWindow&) = delete;
    ControlCommandWindow& operator=(const ControlCommandWindow&) = delete;
    virtual ~ControlCommandWindow() = default;
    virtual void show() = 0;
};

}  // namespace tessarin
