#pragma once
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/main_view.h"
#include "win32/unique_resource.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

struct SystemPorts;
class WinHintWindow;
class PropertyWindowHost;
class ControlCommandWindowHost;
class ControlCommandDialog;
class FindDialogHost;
class FormattedEditorHost;
class FormattedViewWindow;
class SearchBox;
class MenuBuilder;
class TrayIcon;
class HistoryListView;
class ToolRow;

// Private messages of the main window.
inline constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;
// wParam: a command id (automation and tests run commands with it).
inline constexpr UINT WM_RUN_COMMAND = WM_APP + 2;
// lParam: a pop-up menu to destroy once its command has been handled.
inline constexpr UINT WM_DESTROY_POPUP = WM_APP + 3;

// The main window: the frame that holds the tool row, the history list, the edit box with its two
// buttons, the menu bar and the progress bar, and the tray icon. It is the program's Win32
// composition root: it owns the system's adapters, the secondary windows and the App.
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
    HWND listView() const;
    App& app() { return *app_; }
    // The control command dialog, once it has been shown (tests drive it).
    ControlCommandDialog* controlCommandDialog();
    // The formatted view's window once it exists, the search box and the find dialog (tests).
    FormattedViewWindow* formattedView();
    HWND searchBox() const;
    HWND findDialog() const;

    static std::filesystem::path executableFolder();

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
    void requestClose() override;

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT onNotify(NMHDR* header);
    bool onCommand(int id);
    void createParts();
    void createEditBox();
    void applyEditFont();
    void layout();
    void showTrayMenu();
    void showListMenu(POINT at);
    void runCommand(int id);
    void syncButtons();
    void close();
    void addRestartToSystemMenu();
    void chooseFontsAtFirstStart();

    Config config_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<SystemPorts> system_;
    std::unique_ptr<WinHintWindow> hint_;
    std::unique_ptr<PropertyWindowHost> propertyWindow_;
    std::unique_ptr<ControlCommandWindowHost> commandWindow_;
    // Text tools: the find dialog and the formatted view.
    std::unique_ptr<FindDialogHost> findDialog_;
    std::unique_ptr<FormattedEditorHost> formattedEditor_;
    std::unique_ptr<App> app_;
    std::unique_ptr<MenuBuilder> menus_;
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<ToolRow> tools_;
    std::unique_ptr<HistoryListView> list_;
    std::unique_ptr<SearchBox> search_;
    HWND memo_ = nullptr;
    HWND addButton_ = nullptr;
    HWND clearButton_ = nullptr;
    HWND progress_ = nullptr;
    UniqueFont uiFont_;
    UniqueFont editFont_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    ListFontStyle listStyle_ = ListFontStyle::Normal;
    int busyDepth_ = 0;
};

}  // namespace tessarin::win
