#pragma once
// How the main window sits on the desktop: stay-on-top, its edge hiding outside form-fill mode,
// its size at start, the tray icon and its click, and the floating toolbar.
#include <string_view>

#include "core/options.h"
#include "core/paste_state.h"
#include "platform/dialogs.h"
#include "platform/dockable_window.h"
#include "platform/event_loop.h"
#include "platform/form_fill_view.h"
#include "platform/main_view.h"
#include "shell/edge_hide.h"
#include "shell/floating_toolbar.h"
#include "shell/window_sizing.h"

namespace tessarin {

inline constexpr std::u16string_view kMainEdgeHideHint =
    u"开启主窗体贴边自动隐藏时（当非填表模式时），支持自动粘贴（如果【双击条目后自动粘贴】有效），并且自动打开 "
    u"【窗口保持在最前】，如果【窗口在最前】选项被关闭，则自动关闭【主窗体贴边自动隐藏】，该设置不能保存";

struct WindowBehaviourContext {
    Options& options;
    PasteState& paste;
    MainView& view;
    FormFillView& window;
    DockableWindow& placement;
    FloatingToolbarView& toolbarView;
    EventLoop& loop;
    Desktop& desktop;
    Dialogs& dialogs;
    ToolbarTargets& toolbarTargets;
};

class WindowBehaviour {
public:
    explicit WindowBehaviour(WindowBehaviourContext context);

    // "(窗口保持最前面)" and its tool button. Off also ends the edge hiding outside form-fill mode.
    void setStayOnTop(bool on);
    // "主窗体贴边时自动隐藏（当非填表模式时）": stay-on-top follows it. `byUser` shows the hint.
    void setMainEdgeHide(bool on, bool byUser);
    // "启动时主窗口为较小": on shows the hint.
    void setSmallAtStart(bool on);
    // "记忆窗体大小有效": off gives the window the size the settings recorded.
    void setRememberSize(bool on);
    // "程序是否显示在系统托盘上": the icon comes and goes; a window hidden in the tray comes back
    // when its icon goes.
    void setTrayIconShown(bool on);
    // A click on the tray icon (and the toolbar's "主窗口"): to the tray, or back in front.
    void trayIconClicked();
    // "显示主窗体": the same, once more when the window is still minimised.
    void showMainWindow();

    // Start-up: the window's size for the screen ("窗体启动缩放"), on a monitor the user can reach.
    void startupSizing();
    // After the first showing (saved sizes applied) and after display changes: back onto a monitor.
    void keepReachable();

    EdgeHide& mainEdge() { return mainEdge_; }
    FloatingToolbar& toolbar() { return toolbar_; }

private:
    WindowBehaviourContext c_;
    EdgeHide mainEdge_;
    FloatingToolbar toolbar_;
};

}  // namespace tessarin
