/*
 * Holds the floating toolbar's item tables and the logic behind its actions. setShown places the
 * window once, keeps it reachable and shows or hides it. Menu actions that paste into another
 * program first move the toolbar out of the way with the EdgeHide it owns and bring the window
 * under the pointer to the front.
 */
#include "shell/floating_toolbar.h"

namespace tessarin {

namespace {

using enum ToolbarAction;

constexpr ToolbarItem Buttons[] = {
    {ShowOptions, u"选项", u"选项"},
    {Clip, u"剪贴", u"剪贴板历史文本"},
    {MainWindow, u"主窗口", u"显示或隐藏主窗口"},
};
// The empty entry has no caption, which makes it a separator in the drop-down menu.
constexpr ToolbarItem OptionsMenu[] = {
    {LoginMenu, u"打开 自动登录菜单"}, {QuickPopup, u"快捷菜单"}, {EdgeHiding, u"贴边隐藏"},
    {Templates, u"打开分类模板（Alt+D）"}, {}, {Close, u"关闭工具栏"},
};
constexpr ToolbarItem PopupMenu[] = {{Close, u"关闭工具栏"}};

}  // namespace

const WindowItems<ToolbarAction>& toolbarWindowItems() {
    // Order of the parts: menu bar (none), pop-up, tool bar, push buttons (none), drop-down.
    static constexpr WindowItems<ToolbarAction> items{{}, PopupMenu, Buttons, {}, OptionsMenu};
    return items;
}

FloatingToolbar::FloatingToolbar(FloatingToolbarContext context) : c_(context), edge_(context.view, context.loop) {}

void FloatingToolbar::setShown(bool on) {
    c_.options.floatingToolbar = on;
    if (!on) {
        // Brings a toolbar that sits inside its edge back out before hiding it.
        edge_.comeOut();
        c_.view.hide();
        return;
    }
    // Placed before it is shown, so that it appears where it belongs and not first in a corner.
    if (!placed_) {
        placed_ = true;
        const Rect m = monitorFor(c_.view.bounds(), c_.view.monitors());
        // Example: with edgeSpace 3 the toolbar first appears at the monitor's left + 100, top +
        // 1.
        c_.view.moveTo({m.left + StartLeft, m.top + edge_.edgeSpace() - 2});
    }
    // Never left where the user cannot reach it (a monitor that has gone, say).
    c_.view.moveTo([&] {
        const Rect place = reachablePlace(c_.view.bounds(), c_.view.monitors());
        return Point{place.left, place.top};
    }());
    c_.view.show();
}

// Only the edge hiding item carries a check mark.
bool FloatingToolbar::checked(ToolbarAction action) const { return action == EdgeHiding && edge_.autoDock(); }

void FloatingToolbar::run(ToolbarAction action) {
    switch (action) {
    case ShowOptions: break;  // the window drops the menu down
    case Clip: outOfTheWay([this] { c_.targets.openQuickMenu(); }); break;
    case LoginMenu: outOfTheWay([this] { c_.targets.openLoginMenu(); }); break;
    case MainWindow: c_.targets.trayIconClicked(); break;
    case QuickPopup: c_.targets.openQuickPopup(c_.view.pointer()); break;
    case EdgeHiding: edge_.setAutoDock(!edge_.autoDock()); break;
    case Templates: c_.targets.openTemplates(); break;
    case Close: setShown(false); break;
    }
}

template <class F>
void FloatingToolbar::outOfTheWay(F action) {
    if (edge_.autoDock() && edge_.dockEdge() != DockEdge::None) {
        // A docked toolbar is slid into its edge. The wait and the pump of pending events let that
        // happen before the window under the pointer is made foreground; it then stays in the
        // edge.
        edge_.forceHide();
        c_.loop.sleep(OutOfTheWayMs);
        c_.loop.pumpPending();
        frontWindowUnderPointer();
        action();
        return;
    }
    c_.view.hide();
    frontWindowUnderPointer();
    action();
    // Shown again only when the option is still on after the action.
    if (c_.options.floatingToolbar) c_.view.show();
}

void FloatingToolbar::frontWindowUnderPointer() {
    // A windowFromPoint result of 0 means no window, and then the foreground is left alone.
    if (const WindowId under = c_.desktop.windowFromPoint(c_.view.pointer())) c_.desktop.setForegroundWindow(under);
}

}  // namespace tessarin
