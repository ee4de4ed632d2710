#pragma once
// A fake desktop for the windows that slide into screen edges: monitors, a window's rectangle that
// follows its moves, and a mouse pointer the test puts where it likes.
#include <vector>

#include "platform/dockable_window.h"
#include "shell/floating_toolbar.h"

namespace tessarin::fakes {

class FakeDockableWindow : public DockableWindow {
public:
    Rect bounds() const override { return rect; }
    void moveTo(Point p) override {
        rect = {p.x, p.y, p.x + rect.width(), p.y + rect.height()};
        ++moves;
    }
    std::vector<Rect> monitors() const override { return screens; }
    int dpi() const override { return dotsPerInch; }
    Point pointer() const override { return mouse; }
    bool busy() const override { return userBusy; }
    bool showing() const override { return visible; }

    void resize(int width, int height) { rect = {rect.left, rect.top, rect.left + width, rect.top + height}; }

    Rect rect{100, 100, 900, 700};
    // Not a braced list: GCC 12 at -O3 warns that its temporary array may be used uninitialized.
    std::vector<Rect> screens = std::vector<Rect>(1, Rect{0, 0, 1280, 1024});
    int dotsPerInch = 96;
    Point mouse{5000, 5000};
    bool userBusy = false;
    bool visible = true;
    int moves = 0;
};

class FakeFloatingToolbarView final : public FloatingToolbarView {
public:
    Rect bounds() const override { return window.bounds(); }
    void moveTo(Point p) override { window.moveTo(p); }
    std::vector<Rect> monitors() const override { return window.monitors(); }
    int dpi() const override { return window.dpi(); }
    Point pointer() const override { return window.pointer(); }
    bool busy() const override { return window.busy(); }
    bool showing() const override { return visible; }
    void show() override {
        if (!visible) shownAt.push_back({window.rect.left, window.rect.top});
        visible = true;
        ++shows;
    }
    void hide() override { visible = false; }

    FakeFloatingToolbarView() { window.rect = {0, 0, 200, 26}; }

    FakeDockableWindow window;
    bool visible = false;
    int shows = 0;
    // Where the toolbar was each time it appeared.
    std::vector<Point> shownAt;
};

}  // namespace tessarin::fakes
