#include "shell/window_behaviour.h"

namespace tessarin {

WindowBehaviour::WindowBehaviour(WindowBehaviourContext context)
    : c_(context),
      mainEdge_(context.placement, context.loop),
      toolbar_({context.options, context.toolbarView, context.loop, context.desktop, context.toolbarTargets}) {}

void WindowBehaviour::setStayOnTop(bool on) {
    c_.options.stayOnTop = on;
    c_.window.setStayOnTop(on);
    if (on || !c_.options.mainEdgeHide || c_.paste.formFillActive) return;
    // A window that is not kept on top would slide into the edge behind other windows.
    c_.options.mainEdgeHide = false;
    c_.window.setEdgeAutoHide(false);
}

void WindowBehaviour::setMainEdgeHide(bool on, bool byUser) {
    if (on && byUser) c_.dialogs.message(std::u16string(kMainEdgeHideHint), u"友情提示");
    c_.options.mainEdgeHide = on;
    // Form-fill mode has its own switch for the panel.
    if (c_.paste.formFillActive) return;
    c_.window.setEdgeAutoHide(on);
    if (on != c_.options.stayOnTop) setStayOnTop(on);
}

void WindowBehaviour::setSmallAtStart(bool on) {
    c_.options.smallWindowAtStart = on;
    if (on) c_.dialogs.message(kSmallWindowHint, u"友情提示");
}

void WindowBehaviour::setRememberSize(bool on) {
    c_.options.rememberWindowSize = on;
    if (!on && c_.options.savedWidth > 0 && c_.options.savedHeight > 0) {
        c_.view.resizeWindow(c_.options.savedWidth, c_.options.savedHeight);
        keepReachable();
    }
}

void WindowBehaviour::setTrayIconShown(bool on) {
    c_.options.trayIconShown = on;
    c_.view.showTrayIcon(on);
    if (!on && c_.view.isMinimized()) c_.view.bringToFront();
}

void WindowBehaviour::trayIconClicked() {
    if (!c_.view.isMinimized()) {
        c_.view.minimize();
        // Without the icon there would be no way back but the taskbar button: it stays.
        if (c_.options.trayIconShown) c_.window.hideWindow();
        return;
    }
    // Restored first: a window that went to the tray from its edge comes back out of it.
    c_.view.bringToFront();
    mainEdge_.comeOut();
}

void WindowBehaviour::showMainWindow() {
    trayIconClicked();
    if (c_.view.isMinimized()) trayIconClicked();
}

void WindowBehaviour::startupSizing() {
    const Rect bounds = c_.placement.bounds();
    const Rect screen = monitorFor(bounds, c_.placement.monitors());
    if (const auto size = startupWindowSize({screen.width(), screen.height()}, {bounds.width(), bounds.height()},
                                            c_.placement.dpi(), c_.options.smallWindowAtStart))
        c_.view.resizeWindow(size->width, size->height);
    keepReachable();
}

void WindowBehaviour::keepReachable() {
    // A window in its edge is reachable through its strip; it comes out with the pointer.
    if (mainEdge_.hidden()) return;
    const Rect bounds = c_.placement.bounds();
    const Rect place = reachablePlace(bounds, c_.placement.monitors());
    if (place.width() != bounds.width() || place.height() != bounds.height())
        c_.view.resizeWindow(place.width(), place.height());
    if (place.left != bounds.left || place.top != bounds.top) c_.placement.moveTo({place.left, place.top});
}

}  // namespace tessarin
