#pragma once
// The floating toolbar "浮动工具栏": a small stay-on-top strip with the clipboard history (the
// quick menu), the main window, and a menu "选项" of the paste helpers. It has its own edge
// hiding; before it opens a menu over another program it gets out of the way, so that the window
// under the mouse pointer is in front again when the menu's choice is pasted.
#include <memory>
#include <span>

#include "core/options.h"
#include "platform/desktop.h"
#include "platform/dockable_window.h"
#include "platform/event_loop.h"
#include "platform/window_items.h"
#include "shell/edge_hide.h"

namespace tessarin {

enum class ToolbarAction {
    ShowOptions,  // 选项 (drops its menu down)
    Clip,         // 剪贴: the quick menu
    MainWindow,   // 主窗口: as a click on the tray icon
    LoginMenu,    // 打开 自动登录菜单
    QuickPopup,   // 快捷菜单
    EdgeHiding,   // 贴边隐藏
    Templates,    // 打开分类模板（Alt+D）
    Close,        // 关闭工具栏
};
inline constexpr int ToolbarActionCount = static_cast<int>(ToolbarAction::Close) + 1;

using ToolbarItem = ItemDef<ToolbarAction>;

// The buttons left to right (their row is the tool bar), the menu "选项" that its button drops
// down, and the toolbar's own pop-up menu.
const WindowItems<ToolbarAction>& toolbarWindowItems();

inline constexpr char16_t kToolbarCaption[] = u"浮动工具栏";

// The toolbar window: a dockable window that can be shown and hidden. It is made hidden when it is
// first placed or shown; before that its bounds are empty at the origin.
class FloatingToolbarView : public DockableWindow {
public:
    virtual void show() = 0;
    virtual void hide() = 0;
};

// What the toolbar's buttons reach in the rest of the program.
class ToolbarTargets {
public:
    ToolbarTargets() = default;
    ToolbarTargets(const ToolbarTargets&) = delete;
    ToolbarTargets& operator=(const ToolbarTargets&) = delete;
    virtual ~ToolbarTargets() = default;
    virtual void openQuickMenu() = 0;
    virtual void openLoginMenu() = 0;
    virtual void openQuickPopup(Point at) = 0;
    virtual void openTemplates() = 0;
    virtual void trayIconClicked() = 0;
};

struct FloatingToolbarContext {
    Options& options;
    FloatingToolbarView& view;
    EventLoop& loop;
    Desktop& desktop;
    ToolbarTargets& targets;
};

class FloatingToolbar {
public:
    // How long the slid-in toolbar waits before the window under the pointer is brought forward.
    static constexpr int OutOfTheWayMs = 500;
    // Where it first appears: left 100, top EdgeSpace - 2.
    static constexpr int StartLeft = 100;

    explicit FloatingToolbar(FloatingToolbarContext context);

    // "开启 浮动工具栏" and its twins.
    void setShown(bool on);
    bool shown() const { return c_.options.floatingToolbar; }
    void run(ToolbarAction action);
    bool checked(ToolbarAction action) const;
    EdgeHide& edge() { return edge_; }

private:
    // Runs a menu that pastes into another program, with the toolbar out of the way meanwhile.
    template <class F>
    void outOfTheWay(F action);
    void frontWindowUnderPointer();

    FloatingToolbarContext c_;
    EdgeHide edge_;
    bool placed_ = false;
};

}  // namespace tessarin
