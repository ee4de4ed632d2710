#pragma once
// Edge hiding of a top-level window (the main window and the floating toolbar each have one):
// dragged close to the top, left or right edge of its monitor the window snaps to it; with
// automatic docking on it then slides into that edge when the mouse pointer leaves it, leaving a
// strip of `edgeSpace` pixels, and comes out when the pointer returns to the strip.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dockable_window.h"
#include "platform/event_loop.h"

namespace tessarin {

enum class DockEdge { None = 0, Top = 1, Left = 2, Right = 3 };

inline constexpr std::u16string_view kEdgeSpaceRangeMessage = u"请填写1-50以内的数字";
inline constexpr std::u16string_view kValidSpaceRangeMessage = u"请填写5-50以内的数字";

bool rectContains(const Rect& r, Point p);
// The monitor a window belongs to: the one it overlaps most, else the nearest one.
Rect monitorFor(const Rect& window, const std::vector<Rect>& monitors);
// Where a window must go so that the user can reach it: unchanged while its top edge lies on a
// monitor with enough of it visible to be grabbed; otherwise moved (and shrunk, when larger) onto
// the monitor it belongs to.
Rect reachablePlace(const Rect& window, const std::vector<Rect>& monitors);

class EdgeHide {
public:
    // How often the pointer is looked at while the window is docked.
    static constexpr int PollMs = 100;
    static constexpr int DefaultEdgeSpace = 3;
    static constexpr int DefaultValidSpace = 10;

    EdgeHide(DockableWindow& window, EventLoop& loop);
    EdgeHide(const EdgeHide&) = delete;
    EdgeHide& operator=(const EdgeHide&) = delete;

    // AutoDock. Off brings a hidden window out.
    void setAutoDock(bool on);
    bool autoDock() const { return autoDock_; }
    // 1..50 and 5..50; a value outside gives the message and changes nothing.
    std::optional<std::u16string_view> setEdgeSpace(int pixels);
    std::optional<std::u16string_view> setValidSpace(int pixels);
    int edgeSpace() const { return edgeSpace_; }
    int validSpace() const { return validSpace_; }

    // The user drags the window: the rectangle it will take, snapped to an edge within reach.
    Rect moving(const Rect& proposed);
    // The window was moved or sized by other means (the program, the system).
    void moved();
    // The pointer check (the timer's tick; tests call it on the virtual clock).
    void pointerCheck();
    // Slides the docked window into its edge now, even with the pointer on it (the callers that
    // get the window out of the way before they paste).
    void forceHide();
    // Brings a hidden window out.
    void comeOut();
    // Monitors were added, removed or changed resolution: a hidden window comes out, and a
    // window left outside every monitor comes back onto one.
    void displayChanged();

    DockEdge dockEdge() const { return dock_; }
    bool hidden() const { return hidden_; }

private:
    void slideIn();
    void moveWindow(Point topLeft);
    DockEdge edgeOf(const Rect& r, const Rect& monitor) const;
    void updateDock();

    DockableWindow& window_;
    std::unique_ptr<Timer> timer_;
    bool autoDock_ = false;
    int edgeSpace_ = DefaultEdgeSpace;
    int validSpace_ = DefaultValidSpace;
    DockEdge dock_ = DockEdge::None;
    Rect stored_;
    Rect monitor_;
    bool hidden_ = false;
    bool pointerInside_ = false;
    bool selfMoving_ = false;
};

}  // namespace tessarin
