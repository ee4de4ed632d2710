/*
 * Works out which monitor a window belongs to and where it stays reachable, and drives EdgeHide's
 * docking. moving() snaps a drag to an edge and records the dock, the timer's pointerCheck()
 * slides a docked window into its edge or brings it out, and displayChanged() recovers after
 * monitor changes. stored_ holds the window's last rectangle outside the edge, and monitor_ and
 * dock_ hold its monitor and edge. Every move the class makes itself goes through moveWindow, so
 * moved() ignores it.
 */
#include "shell/edge_hide.h"

#include <algorithm>
#include <climits>

namespace tessarin {

namespace {

// Enough of the window to grab it: this much of its top edge on one monitor.
constexpr int GripWidth = 48;
constexpr int GripHeight = 8;

// Area two rectangles share, or 0 when they only touch or are apart; the product is taken in long
// long.
long long overlap(const Rect& a, const Rect& b) {
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared length of the gap between two rectangles, 0 when they touch or overlap. Example: a
// window 30 px left of a monitor and 40 px above it gives 30*30 + 40*40 = 2500.
long long distance(const Rect& a, const Rect& b) {
    const long long dx = std::max({0, b.left - a.right, a.left - b.right});
    const long long dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
    return dx * dx + dy * dy;
}

}  // namespace

bool rectContains(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

Rect monitorFor(const Rect& window, const std::vector<Rect>& monitors) {
    if (monitors.empty()) return window;
    const Rect* best = &monitors.front();
    // Starts at -1 so that the first monitor is taken even when none overlaps; on a tie the
    // earlier monitor stays.
    long long bestOverlap = -1;
    for (const Rect& m : monitors) {
        const long long o = overlap(window, m);
        if (o > bestOverlap) {
            bestOverlap = o;
            best = &m;
        }
    }
    if (bestOverlap > 0) return *best;
    // No monitor overlaps the window: take the one with the smallest squared gap.
    long long nearest = LLONG_MAX;
    for (const Rect& m : monitors) {
        const long long d = distance(window, m);
        if (d < nearest) {
            nearest = d;
            best = &m;
        }
    }
    return *best;
}

Rect reachablePlace(const Rect& window, const std::vector<Rect>& monitors) {
    if (monitors.empty()) return window;
    for (const Rect& m : monitors) {
        // The grabbable strip: the window's full width and at most its top 8 pixels.
        const Rect grip{window.left, window.top, window.right, window.top + std::min(GripHeight, window.height())};
        const int visible = std::min(grip.right, m.right) - std::max(grip.left, m.left);
        // Example: a 300-wide window whose top lies on a monitor and of which 48 px of the strip
        // lie over it stays where it is; a 30-wide window needs all 30 px.
        if (window.top >= m.top && window.top < m.bottom && visible >= std::min(GripWidth, window.width()))
            return window;
    }
    const Rect m = monitorFor(window, monitors);
    const int width = std::min(window.width(), m.width());
    const int height = std::min(window.height(), m.height());
    // Example: on a monitor spanning 0..1920, a 400-wide window at left 2000 goes to left 1520.
    const int left = std::clamp(window.left, m.left, m.right - width);
    const int top = std::clamp(window.top, m.top, m.bottom - height);
    return {left, top, left + width, top + height};
}

EdgeHide::EdgeHide(DockableWindow& window, EventLoop& loop)
    : window_(window), timer_(loop.createTimer(PollMs, [this] { pointerCheck(); })) {}

void EdgeHide::setAutoDock(bool on) {
    if (on == autoDock_) return;
    autoDock_ = on;
    // Turning off brings a hidden window back first; comeOut does nothing for a visible one.
    if (!on) {
        timer_->stop();
        comeOut();
        return;
    }
    // A window that already sits at an edge is docked there.
    updateDock();
    // Records whether the pointer starts inside, so nothing slides in until the pointer has been
    // inside and then leaves.
    pointerInside_ = rectContains(window_.bounds(), window_.pointer());
    timer_->start();
}

std::optional<std::u16string_view> EdgeHide::setEdgeSpace(int pixels) {
    if (pixels < 1 || pixels > 50) return kEdgeSpaceRangeMessage;
    edgeSpace_ = pixels;
    return std::nullopt;
}

std::optional<std::u16string_view> EdgeHide::setValidSpace(int pixels) {
    if (pixels < 5 || pixels > 50) return kValidSpaceRangeMessage;
    validSpace_ = pixels;
    return std::nullopt;
}

// Top wins over left and left over right, so a window in the top-left corner docks at the top.
DockEdge EdgeHide::edgeOf(const Rect& r, const Rect& m) const {
    if (r.top == m.top) return DockEdge::Top;
    if (r.left == m.left) return DockEdge::Left;
    if (r.right == m.right) return DockEdge::Right;
    return DockEdge::None;
}

void EdgeHide::updateDock() {
    stored_ = window_.bounds();
    monitor_ = monitorFor(stored_, window_.monitors());
    dock_ = edgeOf(stored_, monitor_);
}

Rect EdgeHide::moving(const Rect& proposed) {
    Rect r = proposed;
    if (!autoDock_) return r;
    hidden_ = false;
    const Rect m = monitorFor(r, window_.monitors());
    // Snap only while the window comes towards the edge, so that it can be dragged away again.
    if (r.top - m.top < validSpace_ && stored_.top >= r.top) {
        r.bottom -= r.top - m.top;
        r.top = m.top;
    } else if (r.left - m.left < validSpace_ && stored_.left >= r.left) {
        r.right -= r.left - m.left;
        r.left = m.left;
    } else if (m.right - r.right < validSpace_ && r.left >= stored_.left) {
        r.left += m.right - r.right;
        r.right = m.right;
    }
    // The snapped rectangle becomes the new dock and stored place, which the next drag step
    // compares against.
    monitor_ = m;
    dock_ = edgeOf(r, m);
    stored_ = r;
    return r;
}

void EdgeHide::moved() {
    // Minimised windows move to the system's parking place; that is no dock.
    if (selfMoving_ || !autoDock_ || !window_.showing()) return;
    // hidden_ can only be true here for a move not made by moveWindow.
    if (hidden_) {
        // Resized while in the edge: it stays there at its new size.
        slideIn();
        return;
    }
    updateDock();
}

void EdgeHide::pointerCheck() {
    if (!autoDock_ || !window_.showing()) return;
    const bool inside = rectContains(window_.bounds(), window_.pointer());
    if (hidden_) {
        // A hidden window lies almost wholly off the monitor, so the pointer is inside only over
        // the edgeSpace strip.
        if (inside) comeOut();
        pointerInside_ = inside;
        return;
    }
    if (inside) {
        pointerInside_ = true;
        return;
    }
    // Left while the user works with a menu or drags: decided once that is over.
    if (!pointerInside_ || window_.busy()) return;
    pointerInside_ = false;
    // Slides in only when the pointer is also outside the stored place.
    if (dock_ != DockEdge::None && !rectContains(stored_, window_.pointer())) slideIn();
}

void EdgeHide::forceHide() {
    if (!autoDock_ || dock_ == DockEdge::None || hidden_) return;
    slideIn();
    // Cleared so that the pointer must come in again before leaving slides the window back in.
    pointerInside_ = false;
}

void EdgeHide::slideIn() {
    const Rect b = window_.bounds();
    const Rect& m = monitor_;
    hidden_ = true;
    switch (dock_) {
    // Leaves only edgeSpace pixels showing. Example: monitor top 0, edgeSpace 3, height 300 gives
    // top -297, bottom 3.
    case DockEdge::Top: moveWindow({b.left, m.top + edgeSpace_ - b.height()}); break;
    case DockEdge::Left: moveWindow({m.left + edgeSpace_ - b.width(), b.top}); break;
    case DockEdge::Right: moveWindow({m.right - edgeSpace_, b.top}); break;
    // Nothing to slide into, so the window counts as shown.
    case DockEdge::None: hidden_ = false; break;
    }
}

void EdgeHide::comeOut() {
    if (!hidden_) return;
    hidden_ = false;
    const Rect b = window_.bounds();
    const Rect& m = monitor_;
    switch (dock_) {
    case DockEdge::Top: moveWindow({b.left, m.top}); break;
    case DockEdge::Left: moveWindow({m.left, b.top}); break;
    case DockEdge::Right: moveWindow({m.right - b.width(), b.top}); break;
    case DockEdge::None: break;
    }
    // The rectangle it comes out at becomes the one the pointer check and the next drag compare
    // against.
    stored_ = window_.bounds();
}

void EdgeHide::displayChanged() {
    const std::vector<Rect> monitors = window_.monitors();
    if (hidden_) {
        // Back out at the edge of the monitor the window belongs to now.
        monitor_ = monitorFor(window_.bounds(), monitors);
        comeOut();
    }
    const Rect b = window_.bounds();
    const Rect place = reachablePlace(b, monitors);
    if (place.left != b.left || place.top != b.top) moveWindow({place.left, place.top});
    if (autoDock_) updateDock();
}

void EdgeHide::moveWindow(Point topLeft) {
    // moved() returns early while this flag is set, so a move notice raised inside moveTo is not
    // taken for a user's move.
    selfMoving_ = true;
    window_.moveTo(topLeft);
    selfMoving_ = false;
}

}  // namespace tessarin
