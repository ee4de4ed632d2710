#pragma once
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form_fill_view.h"
#include "platform/job_status_view.h"
#include "platform/main_view.h"
#include "platform/dialogs.h"
#include "platform/popup_menus.h"
#include "win32/windows/main_menus.h"
#include "win32/support/unique_resource.h"
#include "win32/support/window_icons.h"
#include "win32/support/window_class.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

class FindDialogHost;
class MainControls;
class TrayIcon;
class DesktopReturn;
class WindowPlacement;
class SkinPainter;
class MenuHints;
class JobStatusBar;

// Private messages of the main window.
inline constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;

// The main window: the frame that holds the tool row, the history list, the edit box with its two
// buttons, the menu bar and the progress bar, and the tray icon. In form-fill mode it is the small
// stay-on-top panel; it owns the pop-up menus that open over other programs. The frame is made
// first (the system's adapters speak for it); its parts once the App exists.
class MainWindow final : public MainView, public FormFillView, public PopupMenus {
public:
    struct Config {
        std::filesystem::path appFolder;
        bool quitOnDestroy = true;  // false when hosted by a test
        int showCommand = SW_SHOWNORMAL;
    };

    // `closing` puts the program's other windows away once the App has closed.
    MainWindow(Config config, std::function<void()> closing);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The frame, hidden; false on failure. It answers nothing of its own before createParts().
    bool create();
    // The parts, the menu bar and the tray icon, for the App; then shown. `clipboardChanged` hears
    // the viewer chain's news (WM_DRAWCLIPBOARD with its parameters, to pass on down the chain).
    void createParts(App& app, FindDialogHost& findDialog, std::function<void(WPARAM, LPARAM)> clipboardChanged);
    void show();
    // The system menu's "重启动本程序" and the look of the buttons, once the App has started.
    void started();
    HWND hwnd() const { return hwnd_; }
    HWND listView() const;
    HWND searchBox() const;
    // The font of the dialogs and the secondary windows, at the scale of the start.
    HFONT dialogFont() const { return uiFont_.get(); }
    // The main window's place on the desktop (edge hiding).
    WindowPlacement& placement() { return *placement_; }
    // The status line of long commands, along the bottom edge.
    JobStatusView& jobStatus();

    // MainView
    void rowsChanged() override;
    void selectionChanged(int row) override;
    void viewChanged() override;
    void focusList() override;
    bool isMinimized() const override;
    void minimize() override;
    void restore() override;
    std::u16string caption() const override;
    void setCaption(const std::u16string& text) override;
    std::u16string editText() const override;
    void setEditText(const std::u16string& text) override;
    std::u16string editSelection() const override;
    void setListStyle(ListFontStyle style) override;
    void progressShow() override;
    void progressStep() override;
    void progressHide() override;
    void setBusyCursor(bool busy) override;
    std::pair<int, int> windowSize() const override;
    void resizeWindow(int width, int height) override;
    void bringToFront() override;
    void setIcon(const std::filesystem::path& file) override;
    void setTitle(const std::u16string& title) override;
    void showTrayIcon(bool shown) override;
    void fontsChanged() override;
    void skinChanged() override;
    void requestClose() override;

    // FormFillView
    WindowMeasures measures() const override;
    bool isMaximized() const override;
    void restoreFromMaximized() override;
    void showFormFillShape(const WindowShape& shape) override;
    void showNormalShape(const WindowShape& shape) override;
    void setStayOnTop(bool on) override;
    void setEdgeAutoHide(bool on) override;
    void slideIntoEdge() override;
    void hideWindow() override;
    void showWindow() override;
    int listRowAt(Point screen) const override;
    int listRowHeight() const override;

    // PopupMenus
    void showTrayMenu(Point at) override;
    void showQuickPopup(Point at) override;
    int choose(const std::vector<std::u16string>& captions, Point at) override;

private:
    friend MainWindow* windowObject<MainWindow>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<MainWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void layout();
    // The window's place on the desktop (edge hiding, display and DPI changes); true when the
    // message was answered.
    bool onDesktopMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
    void applyShape(const WindowShape& shape, bool formFill);
    void close();

    Config config_;
    std::function<void()> closing_;
    HWND hwnd_ = nullptr;
    // Set by createParts(): until then the frame answers no message of its own.
    App* app_ = nullptr;
    std::function<void(WPARAM, LPARAM)> clipboardChanged_;
    Dialogs* dialogs_ = nullptr;
    FindDialogHost* findDialog_ = nullptr;
    std::unique_ptr<WindowPlacement> placement_;
    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<DesktopReturn> desktopReturn_;
    std::unique_ptr<MainControls> controls_;
    // Skins and colours, and the hints of menu items.
    std::unique_ptr<SkinPainter> skin_;
    std::unique_ptr<MenuHints> menuHints_;
    std::unique_ptr<JobStatusBar> status_;
    // The form-fill panel: its list keeps this height, the edit box takes the rest.
    bool formFillShape_ = false;
    int formListHeight_ = 0;
    // The monitor's scale; the dialog font at the scale of the start (the secondary windows keep
    // it; the window's own controls take one for the monitor's scale when it changes).
    int dpi_ = 96;
    UniqueFont uiFont_;
    WindowIcons icons_;
    int busyDepth_ = 0;
};

}  // namespace tessarin::win
