#pragma once
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/form_fill_view.h"
#include "platform/main_view.h"
#include "platform/popup_menus.h"
#include "win32/unique_resource.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

struct SystemPorts;
class WinHintWindow;
class PropertyWindowHost;
class ControlCommandWindowHost;
class PictureWindowHost;
class ControlCommandDialog;
class TemplateWindowHost;
class TemplateWindow;
class TranslatorWindow;
class TranslationSettingsWindow;
class FindDialogHost;
class FormattedEditorHost;
class VoiceOptionsWindowHost;
class FormattedViewWindow;
class ViewerWindowHost;
class ViewerReadingBox;
class EntryViewerWindow;
class SearchBox;
class MenuBuilder;
class TrayIcon;
class HistoryListView;
class ToolRow;
class WindowPlacement;
class FloatingToolbarWindow;
class SkinPainter;
class MenuHints;

// Private messages of the main window.
inline constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;
// wParam: a command id (automation and tests run commands with it).
inline constexpr UINT WM_RUN_COMMAND = WM_APP + 2;
// lParam: a pop-up menu to destroy once its command has been handled.
inline constexpr UINT WM_DESTROY_POPUP = WM_APP + 3;

// The main window: the frame that holds the tool row, the history list, the edit box with its two
// buttons, the menu bar and the progress bar, and the tray icon. It is the program's Win32
// composition root: it owns the system's adapters, the secondary windows and the App. In form-fill
// mode it is the small stay-on-top panel; it owns the pop-up menus that open over other programs.
class MainWindow final : public MainView, public FormFillView, public PopupMenus {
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
    // The picture window, once it has been shown (tests drive it).
    PictureWindowHost& pictureWindow() { return *pictureWindow_; }
    // The template window, once the logic has reached it.
    TemplateWindow* templateWindow();
    TranslatorWindow* translatorWindow() { return translatorWindow_.get(); }
    TranslationSettingsWindow* translationSettingsWindow() { return translationSettings_.get(); }
    // The formatted view's window once it exists, the search box and the find dialog (tests).
    FormattedViewWindow* formattedView();
    HWND searchBox() const;
    HWND findDialog() const;
    // The floating toolbar's window once it has been shown (tests).
    HWND floatingToolbar() const;
    // The single-entry viewer's window once it exists (tests).
    EntryViewerWindow* entryViewer();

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
    int choose(const std::vector<std::u16string>& captions, Point at) override;

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT onNotify(NMHDR* header);
    bool onCommand(int id);
    void createParts();
    void createEditBox();
    void createTemplatePicture();
    void applyEditFont();
    void layout();
    // Design pixels (96 dots per inch) on the window's monitor.
    int px(int pixels) const;
    // WM_DPICHANGED: the fonts of the window's own controls are made again for the new scale.
    void rescale(int dpi);
    void showTrayMenuAt(POINT at);
    // The window's place on the desktop (edge hiding, display and DPI changes) and the tray icon's
    // notifications; true when the message was answered.
    bool onDesktopMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
    void showListMenu(POINT at);
    void applyShape(const WindowShape& shape, bool formFill);
    void runCommand(int id);
    void syncButtons();
    void close();
    void addRestartToSystemMenu();
    void chooseFontsAtFirstStart();
    // The menu hints and the skin's messages: true, with the answer, when the skin answered.
    bool lookMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

    Config config_;
    HWND hwnd_ = nullptr;
    std::unique_ptr<SystemPorts> system_;
    std::unique_ptr<WinHintWindow> hint_;
    std::unique_ptr<PropertyWindowHost> propertyWindow_;
    std::unique_ptr<ControlCommandWindowHost> commandWindow_;
    std::unique_ptr<PictureWindowHost> pictureWindow_;
    std::unique_ptr<TemplateWindowHost> templateWindow_;
    std::unique_ptr<TranslatorWindow> translatorWindow_;
    std::unique_ptr<TranslationSettingsWindow> translationSettings_;
    // Text tools: the find dialog and the formatted view.
    std::unique_ptr<FindDialogHost> findDialog_;
    std::unique_ptr<FormattedEditorHost> formattedEditor_;
    // Window behaviour: the main window's place on the desktop and the floating toolbar.
    std::unique_ptr<WindowPlacement> placement_;
    std::unique_ptr<FloatingToolbarWindow> floatingToolbar_;
    std::unique_ptr<VoiceOptionsWindowHost> voiceOptions_;
    // The single-entry viewer.
    std::unique_ptr<ViewerWindowHost> viewerWindow_;
    std::unique_ptr<ViewerReadingBox> readingBox_;
    std::unique_ptr<App> app_;
    std::unique_ptr<MenuBuilder> menus_;
    std::unique_ptr<TrayIcon> tray_;
    std::unique_ptr<ToolRow> tools_;
    std::unique_ptr<HistoryListView> list_;
    std::unique_ptr<SearchBox> search_;
    // Skins and colours, and the hints of menu items.
    std::unique_ptr<SkinPainter> skin_;
    std::unique_ptr<MenuHints> menuHints_;
    HWND memo_ = nullptr;
    HWND addButton_ = nullptr;
    HWND clearButton_ = nullptr;
    HWND progress_ = nullptr;
    HWND passwordBox_ = nullptr;  // CheckBox1 "网银输入模式"
    // The form-fill panel: its list keeps this height, the edit box takes the rest.
    bool formFillShape_ = false;
    int formListHeight_ = 0;
    // The picture "双击打开分类模板" (Image1) beside the tool row.
    HWND templatePicture_ = nullptr;
    HWND templatePictureTip_ = nullptr;
    UniqueIcon templateIcon_;
    // The monitor's scale; the dialog font at the scale of the start (the secondary windows keep
    // it) and, once the window went to a monitor of another scale, its own controls' font.
    int dpi_ = 96;
    UniqueFont uiFont_;
    UniqueFont controlFont_;
    UniqueFont editFont_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    ListFontStyle listStyle_ = ListFontStyle::Normal;
    int busyDepth_ = 0;
};

}  // namespace tessarin::win
