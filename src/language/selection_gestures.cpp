#include "language/selection_gestures.h"

#include <cstdlib>

namespace tessarin {

void SelectionGestures::reset() {
    count_ = 0;
    moved_ = doubleClick_ = selectionMade_ = lastPressKnown_ = false;
}

bool SelectionGestures::outsideDragArea(int x, int y) const {
    return std::abs(x - pressAt_.x) > metrics_.dragWidth / 2 || std::abs(y - pressAt_.y) > metrics_.dragHeight / 2;
}

GestureOutcome SelectionGestures::event(const MouseHookEvent& e, SelectionFeature feature, bool middleMode) {
    if (feature == SelectionFeature::None) return {};
    const Point at{e.x, e.y};
    switch (e.action) {
    case MouseAction::Move:
        if (count_ > 0) {
            if (++count_ > CountLimit) count_ = CountFallback;
            if (!moved_ && outsideDragArea(e.x, e.y)) moved_ = true;
        }
        return {};
    case MouseAction::Down:
        if (e.button != MouseButton::Left) return {};
        count_ = 1;
        moved_ = false;
        pressAt_ = at;
        // The second press of a double-click comes soon after the first and close to it; a third
        // press starts counting again, so a triple-click is not taken twice.
        doubleClick_ = lastPressKnown_ && e.timeMs - lastPressMs_ <= metrics_.doubleClickMs &&
                       std::abs(e.x - lastPressAt_.x) <= metrics_.doubleClickWidth / 2 &&
                       std::abs(e.y - lastPressAt_.y) <= metrics_.doubleClickHeight / 2;
        lastPressKnown_ = !doubleClick_;
        lastPressAt_ = at;
        lastPressMs_ = e.timeMs;
        return {};
    case MouseAction::Up:
        break;
    }

    const bool left = e.button == MouseButton::Left;
    const bool doubleSelection = left && doubleClick_;
    GestureOutcome outcome;
    if (feature == SelectionFeature::Copy) {
        if (dragged() || doubleSelection) outcome = {GestureOutcome::Kind::Copy, at, false};
    } else {
        const bool middle = e.button == MouseButton::Middle && middleMode;
        if (dragged() || doubleSelection || (middle && selectionMade_)) {
            selectionMade_ = !middle;  // a middle click uses the selection up
            outcome = {GestureOutcome::Kind::Capture, at, middle};
        }
    }
    if (outcome.kind != GestureOutcome::Kind::None || left) {
        count_ = 0;
        moved_ = false;
    }
    if (left) doubleClick_ = false;
    return outcome;
}

}  // namespace tessarin
