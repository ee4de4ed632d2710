#pragma once
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/main_view.h"

namespace tessarin {
class WinInput;
}

namespace tessarin::win {

class WinClipboard;
class WinViewerChain;
class WinEventLoop;
class WinSound;
class WinDialogs;
class WinCodepage;
class MenuBuilder;
class WinShell;
class WinHintWindow;
class PropertyDialog;
class WinTextCompare;
class WinKeyboardHooks;
class WinDesktop;
class ControlCommandDialog;

// Private messages of the main window.
inline constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;
// wParam: index of a command in the command table (automation and tests).
inline constexpr UINT WM_RUN_COMMAND = WM_APP + 2;

// The main window: the history list (a virtual list view with check boxes reading the store), the
// edit box, the tool row, the menu bar, the progress bar and the tray icon. It owns the Win32
// adapters and the App.
class MainWindow final : public MainView {
public:
    struct Config {
        std::filesystem::path appFolder;
        bool quitOnDestroy = true;  // false when hosted by a test
        int showCommand = SW_SHOWNORMAL;
    };

    explicit MainWindow(Config config);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window and the program's objects and joins the viewer chain. False on failure.
    bool create();
    HWND hwnd() const { return hwnd_; }
    HWND listView() const { return list_; }
    App& app() { return *app_; }
    // The control command dialog, once it has been shown (tests drive it).
    ControlCommandDialog* controlCommandDialog() { return commandDialog_.get(); }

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

    static std::filesystem::path executableFolder();

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK listProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT listMessage(HWND, UINT, WPARAM, LPARAM);
    LRESULT onNotify(NMHDR* header);
    void createControls();
    void addToolButton(const char* command, const wchar_t* caption, DWORD style);
    void layout();
    void addTrayIcon();
    void removeTrayIcon();
    void showTrayMenu();
    void showListMenu(POINT at);
    void runCommand(const std::string& id);
    void showControlCommandDialog();
    void syncButtons();
    void onListSelection(int row);
    // Start-up and shut-down: the lifecycle's window-side hooks, the system-menu item.
    void connectLifecycle();
    void applyIcon(const std::filesystem::path& file);
    void applyTitle(const std::u16string& title);
    void setTrayShown(bool shown);

    Config config_;
    HWND hwnd_ = nullptr;
    HWND list_ = nullptr;
    HWND memo_ = nullptr;
    HWND progress_ = nullptr;
    HWND addButton_ = nullptr;
    HWND clearButton_ = nullptr;
    struct ToolButton {
        HWND hwnd;
        std::string command;
    };
    std::vector<ToolButton> toolButtons_;
    HFONT listFont_ = nullptr;
    HFONT uiFont_ = nullptr;
    HICON icon_ = nullptr;
    UINT taskbarCreated_ = 0;
    bool trayAdded_ = false;
    bool settingSelection_ = false;
    bool shiftRange_ = false;
    int busyDepth_ = 0;

    std::unique_ptr<WinClipboard> clipboard_;
    std::unique_ptr<WinViewerChain> chain_;
    std::unique_ptr<WinEventLoop> loop_;
    std::unique_ptr<WinSound> sound_;
    std::unique_ptr<WinDialogs> dialogs_;
    std::unique_ptr<WinCodepage> codepage_;
    // Keyboard and desktop ports of the paste automation (declared before the App, which uses them).
    std::unique_ptr<WinInput> input_;
    std::unique_ptr<WinKeyboardHooks> hooks_;
    std::unique_ptr<WinDesktop> desktop_;
    std::unique_ptr<App> app_;
    std::unique_ptr<ControlCommandDialog> commandDialog_;
    std::unique_ptr<MenuBuilder> menus_;

    // Entry activation: the shell, the hint box, the hover frame and the same-row click.
    void paintFrame(int row, COLORREF colour);
    void applyFrame(int erase, int draw);
    std::unique_ptr<WinShell> shell_;
    std::unique_ptr<WinHintWindow> hint_;
    bool clickActivated_ = false;
    std::unique_ptr<PropertyDialog> propertyDialog_;
    // List editing: the spin button, dragging a row inside the list, bookmark painting.
    void createListEditControls();
    bool listEditMessage(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT paintListItem(NMHDR* header);  // an item's custom-draw notification
    std::unique_ptr<WinTextCompare> textCompare_;
    HWND spin_ = nullptr;
    bool dragging_ = false;
};

}  // namespace tessarin::win
