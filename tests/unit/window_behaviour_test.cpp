// How windows sit on the desktop: the edge hiding state machine over a fake desktop on the virtual
// clock, the window kept reachable, the start-up size, the switches of stay-on-top and edge hiding
// with form-fill mode, the tray icon, and the floating toolbar's buttons.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "app_test_base.h"
#include "fakes/fake_desktop_windows.h"
#include "fakes/fake_event_loop.h"
#include "paste/double_click_paste.h"
#include "shell/edge_hide.h"
#include "shell/window_sizing.h"

namespace tessarin {
namespace {

using fakes::FakeDockableWindow;
using fakes::FakeEventLoop;

// A 400 x 300 window on a 1280 x 1024 screen, edge hiding on.
class EdgeHideTest : public ::testing::Test {
protected:
    // Starts the window at (200, 200)-(600, 500), clear of every edge, with snapping and hiding
    // already switched on so each test only turns off what it checks.
    EdgeHideTest() {
        window.rect = {200, 200, 600, 500};
        edge.setAutoDock(true);
    }
    // The user drags the window so that its top-left corner would be at (x, y).
    Rect dragTo(int x, int y) {
        // Keeps the window's current width and height, lets moving() adjust the proposed place,
        // stores the result in the fake and only then reports moved(), the same order as a real
        // drag. The returned rectangle is what the test compares.
        const Rect r = edge.moving({x, y, x + window.rect.width(), y + window.rect.height()});
        window.rect = r;
        edge.moved();
        return r;
    }
    // Advances the virtual clock by EdgeHide::PollMs so the poll timer can run and see the new
    // pointer position; the hidden state is only updated by these polls.
    void pointerAt(int x, int y) {
        window.mouse = {x, y};
        loop.runFor(EdgeHide::PollMs);
    }

    // The loop and the window are declared before `edge` so they are constructed first; EdgeHide
    // is given both in its initialiser, and moving these lines below it would pass it objects not
    // yet built.
    FakeEventLoop loop;
    FakeDockableWindow window;
    EdgeHide edge{window, loop};
};

// Worked numbers on the 1280-wide screen with a 400-wide window: x = 874 puts the right side at
// 1274, 6 px short of 1280, so it snaps to 880..1280. At (3, 4) both the top and the left are in
// reach; only the top is taken, and the left stays at 3.
TEST_F(EdgeHideTest, DraggedNearAnEdgeTheWindowSnapsToIt) {
    struct Case {
        const char* what;
        int x, y;
        Rect expected;
        DockEdge edge;
    };
    const Case cases[] = {
        {"5 px from the top", 300, 5, {300, 0, 700, 300}, DockEdge::Top},
        {"9 px from the left", 9, 300, {0, 300, 400, 600}, DockEdge::Left},
        {"10 px from the left: out of reach", 10, 300, {10, 300, 410, 600}, DockEdge::None},
        {"6 px from the right", 874, 300, {880, 300, 1280, 600}, DockEdge::Right},
        {"top wins over left", 3, 4, {3, 0, 403, 300}, DockEdge::Top},
        {"in the middle", 400, 400, {400, 400, 800, 700}, DockEdge::None},
    };
    for (const Case& c : cases) {
        // Each case starts from a window in the middle, reported with moved(), so the dock state
        // left by the previous case does not change how this drag is treated.
        window.rect = {500, 500, 900, 800};
        edge.moved();
        const Rect r = dragTo(c.x, c.y);
        // The four coordinates are compared together as arrays, so a failure shows every side of
        // both rectangles.
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                  (std::array{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << c.what;
        EXPECT_EQ(edge.dockEdge(), c.edge) << c.what;
    }
}

// Once docked at the top, a drag that moves the window down is not pulled back even at y = 4,
// inside the snap reach, and the dock edge is cleared.
TEST_F(EdgeHideTest, DraggedAwayFromTheTopItDoesNotSnapBack) {
    dragTo(300, 5);
    ASSERT_EQ(window.rect.top, 0);
    // Moving down through the snap zone: the window follows the mouse.
    EXPECT_EQ(dragTo(300, 4).top, 4);
    EXPECT_EQ(dragTo(300, 8).top, 8);
    EXPECT_EQ(edge.dockEdge(), DockEdge::None);
}

// With auto dock off, y = 5 is kept as it is, and even a window placed exactly at the top does not
// slide in when the pointer leaves it.
TEST_F(EdgeHideTest, WithoutAutoDockNothingSnapsOrHides) {
    edge.setAutoDock(false);
    EXPECT_EQ(dragTo(300, 5).top, 5);
    window.rect = {300, 0, 700, 300};
    edge.moved();
    pointerAt(400, 100);
    pointerAt(400, 600);
    EXPECT_EQ(window.rect.top, 0);
    EXPECT_FALSE(edge.hidden());
}

// Worked numbers with the default 3-pixel strip: docked at the top, the 300-high window hides at
// top 3 - 300 = -297, bottom 3; docked left, the 400-wide window hides at left -397, right 3;
// docked right, at left 1280 - 3 = 1277. Each onStrip point lies inside that strip.
TEST_F(EdgeHideTest, DockedWindowSlidesInWhenThePointerLeavesAndComesOutOnTheStrip) {
    struct Case {
        const char* what;
        Point dragTo;
        Point inside, outside, onStrip;
        Rect hiddenRect, shownRect;
    };
    const Case cases[] = {
        // Top: 3 pixels of the window's bottom stay at the top of the screen.
        {"top", {300, 5}, {400, 100}, {400, 600}, {500, 1}, {300, 3 - 300, 700, 3}, {300, 0, 700, 300}},
        {"left", {5, 300}, {100, 400}, {700, 400}, {1, 400}, {3 - 400, 300, 3, 600}, {0, 300, 400, 600}},
        {"right", {876, 300}, {1000, 400}, {500, 400}, {1279, 400}, {1277, 300, 1677, 600}, {880, 300, 1280, 600}},
    };
    for (const Case& c : cases) {
        window.rect = {500, 500, 900, 800};
        edge.moved();
        dragTo(c.dragTo.x, c.dragTo.y);
        // The pointer is first over the window and then away from it, so a poll sees it leave.
        pointerAt(c.inside.x, c.inside.y);
        EXPECT_FALSE(edge.hidden()) << c.what;
        pointerAt(c.outside.x, c.outside.y);
        EXPECT_TRUE(edge.hidden()) << c.what;
        EXPECT_EQ((std::array{window.rect.left, window.rect.top, window.rect.right, window.rect.bottom}),
                  (std::array{c.hiddenRect.left, c.hiddenRect.top, c.hiddenRect.right, c.hiddenRect.bottom}))
            << c.what;
        // Elsewhere on the screen it stays in the edge.
        pointerAt(640, 512);
        // A pointer elsewhere on the screen, not on the strip, does not bring the window out.
        EXPECT_TRUE(edge.hidden()) << c.what;
        // A pointer on the visible strip brings the window back to the docked place it had before
        // hiding.
        pointerAt(c.onStrip.x, c.onStrip.y);
        EXPECT_FALSE(edge.hidden()) << c.what;
        EXPECT_EQ((std::array{window.rect.left, window.rect.top, window.rect.right, window.rect.bottom}),
                  (std::array{c.shownRect.left, c.shownRect.top, c.shownRect.right, c.shownRect.bottom}))
            << c.what;
        // Out again once the pointer has been on it and leaves.
        pointerAt(c.inside.x, c.inside.y);
        pointerAt(c.outside.x, c.outside.y);
        EXPECT_TRUE(edge.hidden()) << c.what;
        // Brings the window out again before the next case resets its place.
        pointerAt(c.onStrip.x, c.onStrip.y);
    }
}

// The setters return no value on success and the range message otherwise: edge space takes 1 to
// 50, valid space 5 to 50. Rejected values leave the earlier ones standing: edge space stays at
// the 10 set here, valid space at its starting 10. With edge space 10 the top-docked window hides
// with its bottom at 10.
TEST_F(EdgeHideTest, EdgeSpaceIsTheStripLeftVisible) {
    EXPECT_EQ(edge.setEdgeSpace(10), std::nullopt);
    dragTo(300, 5);
    pointerAt(400, 100);
    pointerAt(400, 600);
    EXPECT_EQ(window.rect.bottom, 10);
    EXPECT_EQ(edge.setEdgeSpace(0), kEdgeSpaceRangeMessage);
    EXPECT_EQ(edge.setEdgeSpace(51), kEdgeSpaceRangeMessage);
    EXPECT_EQ(edge.setValidSpace(4), kValidSpaceRangeMessage);
    EXPECT_EQ(edge.setValidSpace(51), kValidSpaceRangeMessage);
    EXPECT_EQ(edge.edgeSpace(), 10);
    EXPECT_EQ(edge.validSpace(), 10);
    EXPECT_EQ(std::u16string(kEdgeSpaceRangeMessage), u"请填写1-50以内的数字");
    EXPECT_EQ(std::u16string(kValidSpaceRangeMessage), u"请填写5-50以内的数字");
}

// With valid space 30, a window 29 px from the top snaps and one 30 px away does not, matching the
// default case where 9 px snaps and 10 px does not.
TEST_F(EdgeHideTest, ValidSpaceIsTheReachOfTheSnap) {
    ASSERT_EQ(edge.setValidSpace(30), std::nullopt);
    EXPECT_EQ(dragTo(300, 29).top, 0);
    window.rect = {500, 500, 900, 800};
    edge.moved();
    EXPECT_EQ(dragTo(300, 30).top, 30);
}

// A window that never docked stays where it is however far the pointer goes and however long the
// clock runs.
TEST_F(EdgeHideTest, AWindowNotDockedNeverHides) {
    dragTo(300, 300);
    pointerAt(400, 400);
    pointerAt(1200, 1000);
    loop.runFor(2000);
    EXPECT_FALSE(edge.hidden());
    EXPECT_EQ(window.rect.top, 300);
}

// While the fake reports the user busy with the window, hiding waits even after a full second with
// the pointer away.
TEST_F(EdgeHideTest, NotWhileTheUserIsBusyWithTheWindow) {
    dragTo(300, 5);
    pointerAt(400, 100);
    // A menu of the window is open below it.
    window.userBusy = true;
    pointerAt(400, 600);
    loop.runFor(1000);
    EXPECT_FALSE(edge.hidden());
    // Once the menu has closed, the pointer that is still away sends it into the edge.
    window.userBusy = false;
    // A single poll after the menu closes is enough, since the pointer is still away.
    loop.runFor(EdgeHide::PollMs);
    EXPECT_TRUE(edge.hidden());
}

// forceHide() hides at once regardless of the pointer; the bottom at 3 is the default strip.
TEST_F(EdgeHideTest, ForcedHideWorksWithThePointerOnTheWindow) {
    dragTo(300, 5);
    pointerAt(400, 100);
    edge.forceHide();
    EXPECT_TRUE(edge.hidden());
    EXPECT_EQ(window.rect.bottom, 3);
    // The pointer that is still there brings it out at the next look.
    pointerAt(400, 1);
    EXPECT_FALSE(edge.hidden());
}

// Turning auto dock off while hidden shows the window at its docked place, left 0, rather than
// leaving it out of reach.
TEST_F(EdgeHideTest, SwitchingAutoDockOffBringsAHiddenWindowOut) {
    dragTo(5, 300);
    pointerAt(100, 400);
    pointerAt(700, 400);
    ASSERT_TRUE(edge.hidden());
    edge.setAutoDock(false);
    EXPECT_FALSE(edge.hidden());
    EXPECT_EQ(window.rect.left, 0);
}

TEST_F(EdgeHideTest, ResizedWhileHiddenItStaysInTheEdge) {
    dragTo(300, 5);
    pointerAt(400, 100);
    pointerAt(400, 600);
    // A resize to 500 high while hidden, followed by moved(), keeps only the 3-pixel strip
    // showing: the bottom stays at 3 rather than moving to the new height.
    window.resize(400, 500);
    edge.moved();
    EXPECT_EQ(window.rect.bottom, 3);
}

// The second monitor spans x 1280..3200. x = 3200 - 400 - 4 leaves the right side 4 px short of
// 3200, so it snaps there, and hiding leaves 3200 - 3 = 3197 as the left side.
TEST_F(EdgeHideTest, OnASecondMonitorTheWindowDocksAtThatMonitorsEdges) {
    window.screens = {{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
    dragTo(3200 - 400 - 4, 300);
    EXPECT_EQ(edge.dockEdge(), DockEdge::Right);
    EXPECT_EQ(window.rect.right, 3200);
    pointerAt(3000, 400);
    pointerAt(2000, 400);
    EXPECT_EQ(window.rect.left, 3197);
}

TEST_F(EdgeHideTest, AfterADisplayChangeAHiddenWindowComesBackOntoAMonitor) {
    window.screens = {{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
    // This drag puts the right side exactly on 3200, the second monitor's right edge.
    dragTo(3200 - 400, 300);
    pointerAt(3000, 400);
    pointerAt(2000, 400);
    ASSERT_TRUE(edge.hidden());
    // The second monitor is unplugged.
    window.screens = {{0, 0, 1280, 1024}};
    // After the second monitor goes, displayChanged() shows the window on the remaining 1280-wide
    // monitor at 880..1280 with its top kept at 300, still docked at the right.
    edge.displayChanged();
    EXPECT_FALSE(edge.hidden());
    EXPECT_EQ((std::array{window.rect.left, window.rect.top, window.rect.right, window.rect.bottom}),
              (std::array{880, 300, 1280, 600}));
    // It docks at the remaining monitor's right edge and hides there.
    EXPECT_EQ(edge.dockEdge(), DockEdge::Right);
    pointerAt(1000, 400);
    pointerAt(500, 400);
    EXPECT_EQ(window.rect.left, 1277);
}

// Worked numbers: the 400-wide window on the unplugged monitor moves to the right side of the
// first, 880..1280; the one far below keeps its height and ends with its bottom at 1024, top 724;
// a window only 20 px of whose top is on screen is pulled fully onto it; one larger than the
// monitor is cut to the monitor.
TEST(ReachablePlace, AWindowOutsideEveryMonitorComesBackOntoTheNearest) {
    const std::vector<Rect> two{{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
    struct Case {
        const char* what;
        Rect window;
        std::vector<Rect> monitors;
        Rect expected;
    };
    const Case cases[] = {
        {"inside: unchanged", {100, 100, 500, 400}, two, {100, 100, 500, 400}},
        {"half off the left, top reachable", {-300, 100, 100, 400}, two, {-300, 100, 100, 400}},
        {"on the unplugged monitor", {2000, 200, 2400, 500}, {{0, 0, 1280, 1024}}, {880, 200, 1280, 500}},
        {"far below", {100, 5000, 500, 5300}, two, {100, 724, 500, 1024}},
        {"title above the screen", {100, -200, 500, 100}, two, {100, 0, 500, 300}},
        {"only 20 px of the top on screen", {1260, 100, 1660, 400}, {{0, 0, 1280, 1024}}, {880, 100, 1280, 400}},
        {"larger than the monitor", {-50, -50, 2000, 1500}, {{0, 0, 1280, 1024}}, {0, 0, 1280, 1024}},
        {"on the second monitor", {2000, 200, 2400, 500}, two, {2000, 200, 2400, 500}},
    };
    for (const Case& c : cases) {
        const Rect r = reachablePlace(c.window, c.monitors);
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                  (std::array{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << c.what;
    }
}

// No value means the design size is kept. Per the case comment, 2560x1600 at 192 dpi counts as
// 1280x800 in design units, so the dpi changes which screen cases apply.
TEST(StartupWindowSize, GrowsWithTheScreenUnlessTheSmallWindowIsAsked) {
    struct Case {
        const char* what;
        Size screen, window;
        int dpi;
        bool small;
        std::optional<Size> expected;
    };
    const Case cases[] = {
        {"1280x1024, small on: design size kept", {1280, 1024}, {800, 600}, 96, true, std::nullopt},
        {"1280x1024, small off: 600 high becomes 1024", {1280, 1024}, {800, 600}, 96, false, Size{1280, 1024}},
        {"1280x1024, small off, smaller window", {1280, 1024}, {640, 480}, 96, false, Size{1024, 819}},
        {"800x600: not larger", {800, 600}, {700, 500}, 96, false, std::nullopt},
        {"800x601: larger", {800, 601}, {400, 300}, 96, false, Size{400, 300}},
        {"1000x700, small on but narrower than 1024", {1000, 700}, {400, 300}, 96, true, Size{500, 350}},
        {"grown beyond the screen: cut to it", {1280, 1024}, {900, 640}, 96, false, Size{1280, 1024}},
        // 2560x1600 at 200 % is 1280x800 in design units.
        {"200 %, small on", {2560, 1600}, {1600, 1200}, 192, true, std::nullopt},
        {"200 %, small off", {2560, 1600}, {1000, 900}, 192, false, Size{1600, 1200}},
        {"1600x1200 at 200 % is 800x600", {1600, 1200}, {1000, 900}, 192, false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(startupWindowSize(c.screen, c.window, c.dpi, c.small), c.expected) << c.what;
}

// Pixels are value * dpi / 96 rounded to nearest, away from zero: 30 at 120 dpi is 37.5, giving
// 38, and 7 at 168 is 12.25, giving 12. Font height is the negated value * dpi / 72: 9 at 96 dpi
// is 12, giving -12, and 14 at an unknown dpi of 0 is 18.67 at 96, giving -19.
TEST(DpiScaling, DesignPixelsAndFontSizesFollowTheMonitorsScale) {
    struct Case {
        const char* what;
        int value;
        int dpi;
        int pixels;
        int fontHeight;
    };
    const Case cases[] = {
        {"100 %: unchanged", 30, 96, 30, -40},
        {"125 %: 37.5 rounds up", 30, 120, 38, -50},
        {"150 %", 72, 144, 108, -144},
        {"175 %: 12.25 rounds down", 7, 168, 12, -16},
        {"200 %", 9, 192, 18, -24},
        {"a 9 point font at 96 dpi is 12 pixels high", 9, 96, 9, -12},
        {"an unknown scale counts as 100 %", 14, 0, 14, -19},
        {"negative offsets round away from zero", -3, 120, -4, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaledForDpi(c.value, c.dpi), c.pixels) << c.what;
        EXPECT_EQ(fontHeightForDpi(c.value, c.dpi), c.fontHeight) << c.what;
    }
}

// The secondary windows open centred on the main window, their title bar on its monitor.
TEST(CentredOnOwner, MiddleOfTheOwnerButNeverAboveOrLeftOfItsMonitor) {
    // Worked numbers: owner 100..900 x 100..700 has its centre at (500, 400), so a 400x300 window
    // goes to (300, 250). An owner centred at y 0 would put a 300-high window at -150, clamped to
    // 0; with the task bar at the top the place is clamped to the work area's top, 40.
    struct Case {
        const char* what;
        Rect owner;
        Size size;
        Rect work;
        Point at;
    };
    const Case cases[] = {
        {"inside", {100, 100, 900, 700}, {400, 300}, {0, 0, 1920, 1040}, {300, 250}},
        {"larger than the owner", {100, 100, 300, 200}, {400, 300}, {0, 0, 1920, 1040}, {0, 0}},
        {"owner near the top: kept on the monitor", {200, -50, 400, 50}, {100, 300}, {0, 0, 1920, 1040}, {250, 0}},
        {"a monitor left of the main one", {-1500, 100, -700, 700}, {400, 300}, {-1920, 0, 0, 1040}, {-1300, 250}},
        {"a monitor with the task bar at the top", {0, 40, 200, 140}, {300, 200}, {0, 40, 1920, 1080}, {0, 40}},
    };
    for (const Case& c : cases) EXPECT_EQ(centredOn(c.owner, c.size, c.work), c.at) << c.what;
}

// Even a 10-pixel-high screen gets one row per column.
TEST(TrayRows, RowsPerColumnFollowTheScreenHeight) {
    EXPECT_EQ(trayRowsPerColumn(1040), 51);
    EXPECT_EQ(trayRowsPerColumn(1024), 50);
    EXPECT_EQ(trayRowsPerColumn(10), 1);
}

// The App's switches over the fakes.
class WindowOptionsTest : public apptest::AppFixture {
protected:
    // Runs a command by its name, the same path a menu item takes.
    bool run(const char* name) { return app->commands().run(name); }
    bool checked(const char* name) { return app->commands().find(name)->isChecked(); }
};

// The menu item and the button are two names for one option: running either flips the form-fill
// window's topmost state and the check mark of the other.
TEST_F(WindowOptionsTest, StayOnTopAndItsButtonAreOneSwitch) {
    ASSERT_FALSE(app->options().stayOnTop);
    run("menutop");
    EXPECT_TRUE(formFillWindow.topmost);
    EXPECT_TRUE(checked("speedcuangkouzui"));
    run("speedcuangkouzui");
    EXPECT_FALSE(formFillWindow.topmost);
    EXPECT_FALSE(checked("menutop"));
    EXPECT_EQ(app->commands().find("menutop")->caption, u"(窗口保持最前面)");
}

// Switching edge hiding on shows the hint dialog and also turns stay-on-top on; the dialog count
// of 2 at the end shows the hint comes again at the second switching on, while switching off shows
// none.
TEST_F(WindowOptionsTest, EdgeHidingTurnsStayOnTopOnAndStayOnTopOffEndsIt) {
    run("zucuangtitiebianyincang");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"友情提示");
    EXPECT_EQ(dialogs.shown[0].text, kMainEdgeHideHint);
    EXPECT_TRUE(formFillWindow.edgeHide);
    EXPECT_TRUE(formFillWindow.topmost);
    EXPECT_TRUE(checked("menutop"));
    // Stay-on-top off: the edge hiding goes with it.
    run("menutop");
    EXPECT_FALSE(formFillWindow.topmost);
    EXPECT_FALSE(formFillWindow.edgeHide);
    EXPECT_FALSE(checked("zucuangtitiebianyincang"));
    // And the other way: edge hiding off takes stay-on-top with it.
    run("zucuangtitiebianyincang");
    run("zucuangtitiebianyincang");
    EXPECT_FALSE(formFillWindow.topmost);
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

// Form-fill mode applies its own edge option, here off, and keeps the panel on top; leaving the
// mode restores the main option, which brings stay-on-top back only when main edge hiding was on.
TEST_F(WindowOptionsTest, FormFillModeUsesItsOwnEdgeOptionAndGivesTheMainOneBack) {
    struct Case {
        bool mainEdgeHide;
        bool edgeAfter, topmostAfter;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, true}}) {
        // Toggles the main option only when it differs from the case, so each case starts from the
        // intended state.
        if (c.mainEdgeHide != app->options().mainEdgeHide) run("zucuangtitiebianyincang");
        app->options().fillModeEdgeHide = false;
        run("menutianbiao");
        EXPECT_FALSE(formFillWindow.edgeHide) << c.mainEdgeHide;
        EXPECT_TRUE(formFillWindow.topmost);
        // The main option switched inside the mode does not touch the panel.
        run("zucuangtitiebianyincang");
        run("zucuangtitiebianyincang");
        EXPECT_FALSE(formFillWindow.edgeHide);
        run("menutianbiao");
        EXPECT_EQ(formFillWindow.edgeHide, c.edgeAfter) << c.mainEdgeHide;
        EXPECT_EQ(formFillWindow.topmost, c.topmostAfter) << c.mainEdgeHide;
    }
}

TEST_F(WindowOptionsTest, DoubleClickWithTheWindowAtTheEdgeSlidesItInAndPastesUnderThePointer) {
    // The sound file is created first so played() can report whether the auto-paste sound ran.
    touch(dir / u"音效" / u"自动粘贴.wav");
    run("zucuangtitiebianyincang");
    copy(u"entry");
    struct Case {
        bool autoPaste;
        int slides;
        bool pasted;
    };
    // With paste after double-click off nothing slides or pastes; with it on the window slides
    // into the edge once, the sound plays and input is sent, after at least two focus waits on the
    // virtual clock.
    for (const Case c : {Case{false, 0, false}, Case{true, 1, true}}) {
        app->options().pasteAfterDoubleClick = c.autoPaste;
        formFillWindow.slides = 0;
        input.clear();
        sound.played.clear();
        app->listRowSelected(0);
        const auto start = loop.nowMs();
        app->listDoubleClicked();
        loop.runPending();
        EXPECT_EQ(formFillWindow.slides, c.slides) << c.autoPaste;
        EXPECT_EQ(played(u"自动粘贴.wav"), c.pasted) << c.autoPaste;
        EXPECT_EQ(!input.sent().empty(), c.pasted) << c.autoPaste;
        if (c.pasted) {
            EXPECT_GE(loop.nowMs() - start, 2 * DoubleClickPaste::FocusWaitMs);
        }
        // Neither minimised nor hidden: the window stays in its edge.
        EXPECT_FALSE(view.minimized);
        EXPECT_FALSE(formFillWindow.hidden);
    }
}

// With the small window option on the 800x600 view is kept; switching it off makes the next
// startupSizing() grow the view to 1280x1024. Switching it back on shows the resolution hint.
TEST_F(WindowOptionsTest, StartupSizingFollowsTheScreenAndTheSmallWindowOption) {
    mainWindowPlacement.rect = {0, 0, 800, 600};
    view.size = {800, 600};
    app->windowBehaviour().startupSizing();
    EXPECT_EQ(view.size, (std::pair{800, 600}));
    run("qidongcuangkouweixiao");
    EXPECT_FALSE(app->options().smallWindowAtStart);
    app->windowBehaviour().startupSizing();
    EXPECT_EQ(view.size, (std::pair{1280, 1024}));
    run("qidongcuangkouweixiao");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text,
              u"启动时主窗口较小，只支持1024*768（含） 以上屏幕分辨率，如果是1024*768以下分辨率，该设置将无效！");
    EXPECT_EQ(dialogs.shown.back().title, u"友情提示");
}

// Left 480 and top 424 are 1280 - 800 and 1024 - 600: the 800x600 window is placed against the
// right and bottom of a 1280x1024 monitor.
TEST_F(WindowOptionsTest, AWindowStartingOutsideEveryMonitorIsBroughtBack) {
    mainWindowPlacement.rect = {3000, 2000, 3800, 2600};
    app->windowBehaviour().startupSizing();
    EXPECT_EQ(mainWindowPlacement.rect.left, 480);
    EXPECT_EQ(mainWindowPlacement.rect.top, 424);
}

// Turning the remember option off applies the recorded 640x480; turning it back on leaves the
// current size alone.
TEST_F(WindowOptionsTest, RememberSizeOffGivesTheWindowTheRecordedSize) {
    app->options().rememberWindowSize = true;
    app->options().savedWidth = 640;
    app->options().savedHeight = 480;
    view.size = {900, 700};
    run("jiyicuangtidaxiao");
    EXPECT_FALSE(app->options().rememberWindowSize);
    EXPECT_EQ(view.size, (std::pair{640, 480}));
    view.size = {900, 700};
    run("jiyicuangtidaxiao");
    EXPECT_EQ(view.size, (std::pair{900, 700}));
}

TEST_F(WindowOptionsTest, TrayIconClickHidesInTheTrayAndBringsBack) {
    // On a window that is shown, this command hides it into the tray and brings it out again, so
    // it ends not minimised.
    run("N288");  // "显示主窗体" on a shown window: into the tray, then out again at once
    EXPECT_FALSE(view.minimized);
    app->windowBehaviour().trayIconClicked();
    EXPECT_TRUE(view.minimized);
    EXPECT_TRUE(formFillWindow.hidden);
    app->windowBehaviour().trayIconClicked();
    EXPECT_FALSE(view.minimized);
    // Without the icon a window in the tray could not be reached: it comes back when the icon goes.
    app->windowBehaviour().trayIconClicked();
    // Hiding the tray icon while the window sits in the tray brings the window back, since the
    // icon was its only way out.
    run("xiansituopan");
    EXPECT_FALSE(view.trayShown);
    EXPECT_FALSE(view.minimized);
    // ... and a click then only minimises to the taskbar.
    formFillWindow.hidden = false;
    app->windowBehaviour().trayIconClicked();
    EXPECT_TRUE(view.minimized);
    EXPECT_FALSE(formFillWindow.hidden);
}

// With tray columns on, both entries are cut to 11 characters plus "..."; with them off the 30 CJK
// characters are kept whole and the 51 letters are cut to 50 plus "...".
TEST_F(WindowOptionsTest, TrayCaptionsFollowTheColumnOption) {
    copy(std::u16string(30, u'字'));
    copy(std::u16string(51, u'a'));
    auto captions = [&] {
        std::vector<std::u16string> out;
        for (const DynamicItem& item : app->dynamicItems(DynamicMenu::TrayEntries, 100)) out.push_back(item.caption);
        return out;
    };
    ASSERT_TRUE(app->options().trayMenuColumns);
    EXPECT_EQ(captions(), (std::vector<std::u16string>{std::u16string(11, u'字') + u"...", std::u16string(11, u'a') + u"..."}));
    run("tuopancaidanduoliexiansi");
    EXPECT_FALSE(app->options().trayMenuColumns);
    EXPECT_EQ(captions(), (std::vector<std::u16string>{std::u16string(30, u'字'), std::u16string(50, u'a') + u"..."}));
}

TEST_F(WindowOptionsTest, FloatingToolbarOpensAtTheTopAndItsButtonsReachTheMenus) {
    // Per the inline note, the toolbar opens with its top at edge space minus 2, and shownAt
    // having a single entry shows it is first shown already at that place.
    run("kaiqigongjulan");
    EXPECT_TRUE(floatingToolbar.visible);
    EXPECT_EQ(floatingToolbar.window.rect.left, 100);
    EXPECT_EQ(floatingToolbar.window.rect.top, 1);  // EdgeSpace - 2
    // It appears there, not first in the corner of the screen.
    EXPECT_EQ(floatingToolbar.shownAt, (std::vector<Point>{{100, 1}}));
    FloatingToolbar& toolbar = app->windowBehaviour().toolbar();
    // "剪贴": the toolbar steps aside, the window under the pointer comes to the front, the quick
    // menu opens, and the toolbar is back.
    floatingToolbar.window.mouse = {150, 10};
    desktop.windowAt = [](Point) -> WindowId { return 777; };
    int shownDuringMenu = -1;
    popups.onTrayMenu = [&] { shownDuringMenu = floatingToolbar.visible ? 1 : 0; };
    // Clip hides the toolbar while the tray menu is open, brings the window under the pointer,
    // 777, to the front, and shows the toolbar again afterwards.
    toolbar.run(ToolbarAction::Clip);
    ASSERT_EQ(popups.trayMenus.size(), 1u);
    EXPECT_EQ(shownDuringMenu, 0);
    EXPECT_EQ(desktop.foreground, 777u);
    EXPECT_TRUE(floatingToolbar.visible);
    // "快捷菜单" opens the quick pop-up menu (not the tray menu) at the pointer; "打开微软翻译主界面"
    // shows the translator; "主窗口" is the tray icon's click.
    toolbar.run(ToolbarAction::QuickPopup);
    EXPECT_EQ(popups.trayMenus.size(), 1u);
    EXPECT_EQ(popups.quickPopups, (std::vector<Point>{{150, 10}}));
    toolbar.run(ToolbarAction::Translator);
    EXPECT_TRUE(translatorWindow.shown);
    toolbar.run(ToolbarAction::MainWindow);
    EXPECT_TRUE(view.minimized);
    // "关闭工具栏" unchecks the switch.
    toolbar.run(ToolbarAction::Close);
    EXPECT_FALSE(floatingToolbar.visible);
    EXPECT_FALSE(checked("kaiqigongjulan"));
}

TEST_F(WindowOptionsTest, DockedToolbarSlidesInBeforeTheQuickMenu) {
    run("kaiqigongjulan");
    FloatingToolbar& toolbar = app->windowBehaviour().toolbar();
    // The edge-hiding button flips the toolbar's own EdgeHide, separate from the main window's.
    toolbar.run(ToolbarAction::EdgeHiding);
    EXPECT_TRUE(toolbar.checked(ToolbarAction::EdgeHiding));
    // It sits at the top already (top 1 is within reach of the edge once dragged there).
    const Rect r = toolbar.edge().moving(floatingToolbar.window.rect);
    floatingToolbar.window.rect = r;
    ASSERT_EQ(toolbar.edge().dockEdge(), DockEdge::Top);
    floatingToolbar.window.mouse = {150, 10};
    bool hiddenDuringMenu = false;
    popups.onTrayMenu = [&] { hiddenDuringMenu = toolbar.edge().hidden(); };
    const auto before = loop.nowMs();
    // With the toolbar docked, Clip slides it into the edge before the menu opens, after waiting
    // at least OutOfTheWayMs on the virtual clock, and leaves it hidden with its bottom at 3.
    toolbar.run(ToolbarAction::Clip);
    EXPECT_TRUE(hiddenDuringMenu);
    EXPECT_GE(loop.nowMs() - before, FloatingToolbar::OutOfTheWayMs);
    EXPECT_EQ(floatingToolbar.window.rect.bottom, 3);
}

}  // namespace
}  // namespace tessarin
