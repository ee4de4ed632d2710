// Window behaviour: stay on top, the main window's edge hiding, the start-up size, the tray icon
// and its menu, and the floating toolbar.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

// menutop and speedcuangkouzui drive the same option. Both flip o.stayOnTop through setStayOnTop
// and share the onTop state lambda, so their ticks always agree.
void App::addWindowCommands() {
    Options& o = options_;
    WindowBehaviour& w = windowBehaviour_;
    const auto onTop = [&o] { return o.stayOnTop; };
    commands_.add(menutop, checkItem(u"(窗口保持最前面)", [&w, &o] { w.setStayOnTop(!o.stayOnTop); }, onTop));
    commands_.add(speedcuangkouzui, checkItem(u"窗口在最前", [&w, &o] { w.setStayOnTop(!o.stayOnTop); }, onTop)
                                        .tip(u"窗口在最前"));
    commands_.add(zucuangtitiebianyincang,
                  checkItem(u"主窗体贴边时自动隐藏（当非填表模式时）",
                            [&w, &o] { w.setMainEdgeHide(!o.mainEdgeHide, true); }, [&o] { return o.mainEdgeHide; }));
    commands_.add(qidongcuangkouweixiao, checkItem(u"启动时主窗口为较小", [&w, &o] { w.setSmallAtStart(!o.smallWindowAtStart); },
                                                   [&o] { return o.smallWindowAtStart; }));
    commands_.add(jiyicuangtidaxiao, checkItem(u"记忆窗体大小有效", [&w, &o] { w.setRememberSize(!o.rememberWindowSize); },
                                               [&o] { return o.rememberWindowSize; }));
    commands_.add(xiansituopan, checkItem(u"程序是否显示在系统托盘上（任务栏右侧）",
                                          [&w, &o] { w.setTrayIconShown(!o.trayIconShown); },
                                          [&o] { return o.trayIconShown; }));
    // optionSwitch binds trayMenuColumns directly, with no WindowBehaviour call, unlike the other
    // switches here.
    commands_.add(tuopancaidanduoliexiansi, optionSwitch(u"任务栏托盘菜单使用多列方式显示", &Options::trayMenuColumns));
    // The toolbar is switched through the object returned by w.toolbar(), while the tick is read
    // from o.floatingToolbar.
    commands_.add(kaiqigongjulan, checkItem(u"开启 浮动工具栏", [&w, &o] { w.toolbar().setShown(!o.floatingToolbar); },
                                            [&o] { return o.floatingToolbar; }));
    commands_.add(N288, action(u"显示主窗体", [&w] { w.showMainWindow(); }));
}

// The floating toolbar's buttons.
void App::openQuickMenu() { quickMenu_.open(); }

void App::openLoginMenu() { loginMenu_.show(); }

// The point is passed as given to ports_.popups.
void App::openQuickPopup(Point at) { ports_.popups.showQuickPopup(at); }

void App::openTranslator() { translator_.show(); }

// This goes through the command table rather than calling templates_.show() directly, so it runs
// whatever is registered under dakaifenleimoban.
void App::openTemplates() { commands_.run(dakaifenleimoban); }

void App::trayIconClicked() { windowBehaviour_.trayIconClicked(); }

}  // namespace tessarin
