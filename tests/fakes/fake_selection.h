#pragma once
// Fakes of selection capture's ports: the mouse hook driven by the test, other programs' text,
// the word pop-up.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/hooks.h"
#include "platform/screen_text.h"

namespace tessarin::fakes {

class FakeMouseHooks final : public MouseHooks {
public:
    bool startMouseHook(std::function<void(const MouseHookEvent&)> onMouse) override {
        ++startCalls;
        if (failStart) return false;
        if (!onMouse_) onMouse_ = std::move(onMouse);
        return true;
    }
    void stopMouseHook() override {
        onMouse_ = nullptr;
        waiting_.clear();
    }
    bool mouseHookRunning() const override { return static_cast<bool>(onMouse_); }
    bool reinstallMouseHook() override {
        ++reinstalls;
        dropped = false;
        return true;
    }
    int reinstalls = 0;
    bool dropped = false;  // the system has let the hook go
    PointerMetrics pointerMetrics() override { return metrics; }
    void watchPointer(bool on) override {
        watching = on;
        if (on) deliver();  // the system's short wait, without the wait
    }

    // The user's mouse: each event goes to the hook as the system reports it. As there, a move
    // waits for the next button event unless the pointer is watched.
    void event(MouseAction action, MouseButton button, int x, int y) {
        if (!onMouse_ || dropped) return;
        waiting_.push_back({action, button, x, y, timeMs, false});
        if (action != MouseAction::Move || watching) deliver();
    }
    void move(int x, int y) { event(MouseAction::Move, MouseButton::None, x, y); }
    void press(MouseButton b, int x, int y) { event(MouseAction::Down, b, x, y); }
    void release(MouseButton b, int x, int y) { event(MouseAction::Up, b, x, y); }
    // A left drag from (x, y) by dx in `steps` moves.
    void drag(int x, int y, int dx, int steps) {
        press(MouseButton::Left, x, y);
        for (int i = 1; i <= steps; ++i) move(x + dx * i / steps, y);
        release(MouseButton::Left, x + dx, y);
    }

    PointerMetrics metrics;
    std::int64_t timeMs = 100000;  // the time stamp of the next event
    bool failStart = false;
    bool watching = false;
    int startCalls = 0;

private:
    void deliver() {
        std::vector<MouseHookEvent> due;
        due.swap(waiting_);
        for (const MouseHookEvent& e : due)
            if (onMouse_) onMouse_(e);
    }

    std::function<void(const MouseHookEvent&)> onMouse_;
    std::vector<MouseHookEvent> waiting_;
};

class FakeScreenText final : public ScreenText {
public:
    std::optional<std::u16string> editSelection(WindowId window) override {
        auto it = selections.find(window);
        if (it == selections.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::u16string> wordAt(Point screen) override {
        ++wordLooks;
        return word;
    }
    bool ownWindow(WindowId window) override { return own.count(window) > 0; }

    std::map<WindowId, std::u16string> selections;  // edit controls with a selection
    std::optional<std::u16string> word;             // what lies under the pointer
    std::set<WindowId> own;
    int wordLooks = 0;
};

class FakeWordPopup final : public WordPopup {
public:
    void show(const std::u16string& t, const std::u16string& text) override {
        title = t;
        shown.push_back(text);
        open = true;
    }
    void close() override { open = false; }
    std::u16string title;
    std::vector<std::u16string> shown;
    bool open = false;
};

class FakeLookupPopup final : public LookupPopup {
public:
    void show(const std::u16string& t, const std::u16string& text) override {
        title = t;
        shown.push_back(text);
        open = true;
    }
    void close() override {
        if (open) ++closed;
        open = false;
    }
    std::u16string title;
    std::vector<std::u16string> shown;
    bool open = false;
    int closed = 0;  // pop-ups closed while still showing
};

}  // namespace tessarin::fakes
