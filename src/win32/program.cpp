/*
 * Assembles the Win32 program in a fixed order: the main window first, then the system adapters
 * that need its handle, then the secondary windows that need both, and last the App, which takes
 * all of them as its ports. Windows made before the App reach their feature objects through Later
 * wrappers that look at app_ only when called. create then runs the lifecycle's start-up steps and
 * stops wherever a box gave the user the chance to close the window. The destructor takes the
 * parts down in the reverse order.
 */
#include "win32/program.h"

#include "app/app.h"
#include "win32/adapters/system_ports.h"
#include "win32/adapters/win_version.h"
#include "win32/support/unique_resource.h"
#include "win32/windows/control_command_dialog.h"
#include "win32/windows/entry_viewer_window.h"
#include "win32/windows/find_dialog.h"
#include "win32/windows/floating_toolbar_window.h"
#include "win32/windows/formatted_view_window.h"
#include "win32/windows/hint_window.h"
#include "win32/windows/picture_window.h"
#include "win32/windows/property_dialog.h"
#include "win32/windows/template_window.h"
#include "win32/windows/translation_settings_window.h"
#include "win32/windows/translator_window.h"
#include "win32/windows/voice_options_window.h"
#include "win32/windows/window_placement.h"

namespace tessarin::win {

namespace {

// True when EnumFontFamiliesExW reports at least one font with this face name in any character
// set.
bool fontInstalled(const wchar_t* face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    WindowDC dc(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        dc.get(), &lf, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) -> int {
            *reinterpret_cast<bool*>(p) = true;
            // The callback sets the flag passed through lParam and returns 0, which ends the
            // enumeration at the first match.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The first start picks the best installed fonts for the list and the edit box.
void chooseFontsAtFirstStart(Options& options) {
    // The list font takes the first of the two faces that is installed. When neither is installed,
    // or when the edit face is missing, the options keep what they had.
    for (const wchar_t* face : {L"楷体_GB2312", L"楷体"})
        if (fontInstalled(face)) {
            options.listFontName = reinterpret_cast<const char16_t*>(face);
            break;
        }
    if (fontInstalled(L"微软雅黑")) options.editFontName = u"微软雅黑";
}

}  // namespace

Program::Program(Config config) : config_(std::move(config)) {}

Program::~Program() {
    // A program put away without closing must still leave the viewer chain, or the viewers after
    // it stop hearing of clipboard changes.
    if (hwnd() && app_) app_->shutdown();
    // These windows are reset before the main window and the App that they reach through Later.
    propertyDialog_.reset();
    commandDialog_.reset();
    pictureWindow_.reset();
    floatingToolbar_.reset();
    // The frame's parts reach the App to the last: the frame goes first.
    main_.reset();
    app_.reset();
}

std::filesystem::path Program::executableFolder() {
    // 32768 wide characters covers the longest extended path. GetModuleFileNameW returns the
    // length without the terminator, so resize trims the unused tail, and a return of 0 gives an
    // empty path.
    std::wstring buffer(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    return std::filesystem::path(buffer).parent_path();
}

bool Program::create() {
    // The closing callback runs when the main window closes the App; see closing.
    main_ = std::make_unique<MainWindow>(config_, [this] { closing(); });
    if (!main_->create()) return false;
    // The title callback can run before createApp, so while app_ is still null it falls back to a
    // fixed title.
    system_ = std::make_unique<SystemPorts>(main_->hwnd(),
                                            [this] { return app_ ? app_->options().windowTitle : u"Tessarin17.0"; });
    createWindows();
    createApp();

    Lifecycle& lifecycle = app_->lifecycle();
    // The system's name is handed to the lifecycle before beforeJoin runs.
    lifecycle.windowsNameText = windowsNameOfSystem();
    lifecycle.beforeJoin();
    // Each start-up step may show a box, and a close while it is up takes the window: start-up
    // ends there.
    const auto gone = [this] { return !IsWindow(main_->hwnd()); };
    if (gone()) return false;
    // On a first start the fonts are chosen before the parts are created and before applySettings
    // runs.
    if (lifecycle.firstStart) chooseFontsAtFirstStart(app_->options());
    app_->windowBehaviour().startupSizing();
    // For as long as the monitor handles a clipboard change, the callback keeps a Hearing of the
    // viewer chain alive, built from the message's wparam and lparam.
    main_->createParts(*app_, *findDialog_, [this](WPARAM wparam, LPARAM lparam) {
        const WinViewerChain::Hearing hearing(system_->chain, wparam, lparam);
        app_->monitor().onDrawClipboard();
    });
    main_->show();
    app_->start();
    // start, like firstShow below, can show boxes, so each is followed by the same check.
    if (gone()) return false;
    main_->started();
    lifecycle.applySettings();
    app_->refreshSettingCaptions();
    lifecycle.firstShow();
    if (gone()) return false;
    // The window is the form-fill panel again when it was one at exit; after the first showing,
    // which gives the normal window its remembered size.
    if (app_->options().formFillMode) app_->formFill().enter();
    // keepReachable and viewChanged run last, after any switch to form-fill mode has changed the
    // window.
    app_->windowBehaviour().keepReachable();
    main_->viewChanged();
    return true;
}

void Program::createWindows() {
    // Each window is made against the main window's handle and dialog font; hint_ and every window
    // below must exist before createApp takes them as ports.
    const HWND owner = main_->hwnd();
    const HFONT font = main_->dialogFont();
    Dialogs& dialogs = system_->dialogs;
    hint_ = std::make_unique<WinHintWindow>(owner);
    // The App does not exist yet. Each Later resolves app_ only when the window calls it, so no
    // window may use its feature before createApp has run.
    propertyDialog_ = std::make_unique<PropertyDialog>(Later<App>([this]() -> App& { return *app_; }), dialogs, owner);
    commandDialog_ = std::make_unique<ControlCommandDialog>(
        Later<ControlCommandAdder>([this]() -> ControlCommandAdder& { return app_->pasteAutomation().commandAdder(); }),
        dialogs, owner, font);
    pictureWindow_ = std::make_unique<PictureWindowFrame>(fromApp(&App::pictureCapture), dialogs, owner, font);
    templateWindow_ = std::make_unique<TemplateWindow>(fromApp(&App::templates), dialogs);
    translatorWindow_ = std::make_unique<TranslatorWindow>(fromApp(&App::translator), dialogs);
    translationSettings_ =
        std::make_unique<TranslationSettingsWindow>(fromApp(&App::translationSettings), dialogs, owner, font);
    findDialog_ = std::make_unique<FindDialogHost>(fromApp(&App::finder), dialogs, owner);
    formattedView_ = std::make_unique<FormattedViewWindow>(fromApp(&App::formattedView), dialogs, owner);
    floatingToolbar_ = std::make_unique<FloatingToolbarWindow>(
        Later<FloatingToolbar>([this]() -> FloatingToolbar& { return app_->windowBehaviour().toolbar(); }), dialogs);
    voiceOptions_ = std::make_unique<VoiceOptionsWindow>(fromApp(&App::voiceOptions), dialogs, owner, font);
    viewerWindow_ = std::make_unique<EntryViewerWindow>(
        EntryViewerWindow::Features{fromApp(&App::viewer), fromApp(&App::commands),
                                    Later<const Options>([this]() -> const Options& { return app_->options(); })},
        dialogs, system_->codepage, owner);
    // The reading box is built on the viewer window, so it is made after it.
    readingBox_ = std::make_unique<ViewerReadingBox>(*viewerWindow_);
}

void Program::createApp() {
    SystemPorts& s = *system_;
    MainWindow& main = *main_;
    // The designated initializers must follow the order in which Ports declares its fields. The
    // main window serves as several ports at once (view, popups, form-fill window), and two more
    // come from its placement and job status.
    app_ = std::make_unique<App>(Ports{.clipboard = s.clipboard,
                                       .chain = s.chain,
                                       .loop = s.loop,
                                       .sound = s.sound,
                                       .dialogs = s.dialogs,
                                       .codepage = s.codepage,
                                       .shell = s.shell,
                                       .input = s.input,
                                       .hooks = s.hooks,
                                       .desktop = s.desktop,
                                       .textCompare = s.textCompare,
                                       .view = main,
                                       .hintWindow = *hint_,
                                       .propertyWindow = *propertyDialog_,
                                       .controlCommandWindow = *commandDialog_,
                                       .workbooks = s.workbooks,
                                       .hotkeys = s.globalHotkeys,
                                       .popups = main,
                                       .protection = s.protection,
                                       .formFillWindow = main,
                                       .pictures = s.pictures,
                                       .registry = s.registry,
                                       .systemWindows = s.systemWindows,
                                       .pictureWindow = *pictureWindow_,
                                       .templateWindow = *templateWindow_,
                                       .background = s.background,
                                       .findDialog = *findDialog_,
                                       .formattedEditor = *formattedView_,
                                       .mouseHooks = s.mouseHooks,
                                       .screenText = s.screenText,
                                       .wordPopup = s.wordPopup,
                                       .lookupPopup = s.lookupPopup,
                                       .mainWindowPlacement = main.placement(),
                                       .floatingToolbar = *floatingToolbar_,
                                       .speech = s.speech,
                                       .waveVolume = s.waveVolume,
                                       .readingBox = *readingBox_,
                                       .voiceOptionsWindow = *voiceOptions_,
                                       .translatorWindow = *translatorWindow_,
                                       .http = s.http,
                                       .timeOfDay = s.timeOfDay,
                                       .viewerWindow = *viewerWindow_,
                                       .fileMapping = s.fileMapping,
                                       .translationSettingsWindow = *translationSettings_,
                                       .jobStatusWindow = main.jobStatus()},
                                 AppPaths{config_.appFolder});
}

void Program::closing() {
    // The template window is not owned by the main window: it goes out of sight now, and with
    // the App.
    if (templateWindow_->hwnd()) templateWindow_->hide();
}

}  // namespace tessarin::win
