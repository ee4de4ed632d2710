/*
 * Turns the hook's mouse events into selection gestures. A left press starts a count at the press
 * point, each later move raises it and notes when the pointer leaves the drag area, and a button
 * release decides from that state whether a Copy or Capture outcome is returned. Middle-button
 * capture also depends on a selection left by an earlier drag.
 */
#include "language/selection_gestures.h"

#include <cstdlib>

namespace tessarin {

void SelectionGestures::reset() {
    count_ = 0;
    moved_ = selectionMade_ = false;
}

// Half the drag size each way: with dragWidth 4, a press at x 100 and a move to x 103 gives 3 > 2,
// so outside.
bool SelectionGestures::outsideDragArea(int x, int y) const {
    return std::abs(x - pressAt_.x) > metrics_.dragWidth / 2 || std::abs(y - pressAt_.y) > metrics_.dragHeight / 2;
}

GestureOutcome SelectionGestures::event(const MouseHookEvent& e, SelectionFeature feature, bool middleMode) {
    if (feature == SelectionFeature::None) return {};
    const Point at{e.x, e.y};
    switch (e.action) {
    case MouseAction::Move:
        if (count_ > 0) {
            // Falling back to 1000 keeps a very long drag above DragMoves, so it still counts as a
            // drag.
            if (++count_ > CountLimit) count_ = CountFallback;
            if (!moved_ && outsideDragArea(e.x, e.y)) moved_ = true;
        }
        return {};
    case MouseAction::Down:
        if (e.button != MouseButton::Left) return {};
        count_ = 1;
        moved_ = false;
        pressAt_ = at;
        return {};
    case MouseAction::Up:
        break;
    }

    const bool left = e.button == MouseButton::Left;
    GestureOutcome outcome;
    if (feature == SelectionFeature::Copy) {
        if (dragged()) outcome = {GestureOutcome::Kind::Copy, at, false};
    } else {
        const bool middle = e.button == MouseButton::Middle && middleMode;
        if (dragged() || (middle && selectionMade_)) {
            // After a drag this is true; after a middle click it is false, so a second middle
            // click needs a new drag.
            selectionMade_ = !middle;  // a middle click uses the selection up
            outcome = {GestureOutcome::Kind::Capture, at, middle};
        }
    }
    // A left release ends the attempt even without an outcome; a middle release with no outcome
    // keeps the count and press point.
    if (outcome.kind != GestureOutcome::Kind::None || left) {
        count_ = 0;
        moved_ = false;
    }
    return outcome;
}

}  // namespace tessarin
