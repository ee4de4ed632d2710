#pragma once
#include <windows.h>

#include <filesystem>
#include <memory>

#include "win32/support/later.h"
#include "win32/windows/main_window.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

struct SystemPorts;
class WinHintWindow;
class PropertyDialog;
class ControlCommandDialog;
class PictureWindowFrame;
class TemplateWindow;
class TranslatorWindow;
class TranslationSettingsWindow;
class FindDialogHost;
class FormattedViewWindow;
class FloatingToolbarWindow;
class VoiceOptionsWindow;
class EntryViewerWindow;
class ViewerReadingBox;

// The Win32 program: the main window's frame, the system's adapters, the secondary windows and
// the App, made in that order (each takes the ones before it) and put away in the reverse. Each
// secondary window gets the feature object it serves; the App gets them all as its ports.
class Program {
public:
    using Config = MainWindow::Config;

    explicit Program(Config config);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Makes the windows and the App, shows the main window and joins the viewer chain. False on
    // failure.
    bool create();

    App& app() { return *app_; }
    MainWindow& mainWindow() { return *main_; }
    HWND hwnd() const { return main_ ? main_->hwnd() : nullptr; }
    // The secondary windows (automation and tests drive them); their window handles stay null
    // until they have been shown.
    PropertyDialog& propertyDialog() { return *propertyDialog_; }
    ControlCommandDialog& controlCommandDialog() { return *commandDialog_; }
    PictureWindowFrame& pictureWindow() { return *pictureWindow_; }
    TemplateWindow& templateWindow() { return *templateWindow_; }
    TranslatorWindow& translatorWindow() { return *translatorWindow_; }
    TranslationSettingsWindow& translationSettingsWindow() { return *translationSettings_; }
    FormattedViewWindow& formattedView() { return *formattedView_; }
    FindDialogHost& findDialog() { return *findDialog_; }
    FloatingToolbarWindow& floatingToolbar() { return *floatingToolbar_; }
    EntryViewerWindow& entryViewer() { return *viewerWindow_; }

    // The folder of the running executable: the program's AppFolder.
    static std::filesystem::path executableFolder();

private:
    // A feature object of the App, for a window made before the App.
    template <typename T>
    Later<T> fromApp(T& (App::*feature)()) {
        return Later<T>([this, feature]() -> T& { return ((*app_).*feature)(); });
    }
    void createWindows();
    void createApp();
    // The main window has closed the App: the windows it does not own go out of sight.
    void closing();

    Config config_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<SystemPorts> system_;
    std::unique_ptr<WinHintWindow> hint_;
    std::unique_ptr<PropertyDialog> propertyDialog_;
    std::unique_ptr<ControlCommandDialog> commandDialog_;
    std::unique_ptr<PictureWindowFrame> pictureWindow_;
    std::unique_ptr<TemplateWindow> templateWindow_;
    std::unique_ptr<TranslatorWindow> translatorWindow_;
    std::unique_ptr<TranslationSettingsWindow> translationSettings_;
    // Text tools: the find dialog and the formatted view.
    std::unique_ptr<FindDialogHost> findDialog_;
    std::unique_ptr<FormattedViewWindow> formattedView_;
    std::unique_ptr<FloatingToolbarWindow> floatingToolbar_;
    std::unique_ptr<VoiceOptionsWindow> voiceOptions_;
    // The single-entry viewer; its text box is the speech reader's reading box.
    std::unique_ptr<EntryViewerWindow> viewerWindow_;
    std::unique_ptr<ViewerReadingBox> readingBox_;
    std::unique_ptr<App> app_;
};

}  // namespace tessarin::win
