#pragma once
#include "platform/hooks.h"
#include "platform/types.h"

namespace tessarin {

// The selection features; at most one is on.
enum class SelectionFeature { None, Copy, Read, Translate };

// What a mouse event completed.
struct GestureOutcome {
    enum class Kind { None, Copy, Capture };
    Kind kind = Kind::None;
    Point at;             // where the button was released
    bool middle = false;  // the middle button asked for the translator
    bool operator==(const GestureOutcome&) const = default;
};

// The mouse gestures that select text in another program: a drag with the left button (more than
// four moves, and beyond the system's drag distance, so that a click that jitters is no drag), and
// in the reading and translating features the middle button after such a drag. A double-click is
// no gesture: it opens things as often as it selects a word, and the Ctrl+C a gesture sends would
// interrupt the program running in a console. Pure state over the hook's events.
class SelectionGestures {
public:
    static constexpr int DragMoves = 5;                 // a count above this is a drag
    static constexpr int CountLimit = 2100000000;       // the count falls back to 1000 above this
    static constexpr int CountFallback = 1000;

    explicit SelectionGestures(PointerMetrics metrics = {}) : metrics_(metrics) {}
    void setMetrics(PointerMetrics metrics) { metrics_ = metrics; }

    // middleMode: "划词微软翻译允许中键模式（鼠标选择+中键）".
    GestureOutcome event(const MouseHookEvent& e, SelectionFeature feature, bool middleMode);

    int dragCount() const { return count_; }
    bool selectionMade() const { return selectionMade_; }
    // A new feature starts without a gesture under way.
    void reset();
    void endDrag() { count_ = 0; }

private:
    bool dragged() const { return count_ > DragMoves && moved_; }
    bool outsideDragArea(int x, int y) const;

    PointerMetrics metrics_;
    int count_ = 0;
    bool moved_ = false;       // the pointer left the drag area of the press
    bool selectionMade_ = false;
    Point pressAt_;
};

}  // namespace tessarin
