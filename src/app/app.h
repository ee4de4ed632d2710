#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/menus.h"
#include "core/activation.h"
#include "core/app_paths.h"
#include "core/clipboard_monitor.h"
#include "core/database_commands.h"
#include "core/file_commands.h"
#include "core/file_state.h"
#include "core/language_links.h"
#include "core/history_store.h"
#include "core/job_status.h"
#include "core/list_job.h"
#include "core/lifecycle.h"
#include "core/list_loader.h"
#include "core/skins.h"
#include "core/list_views.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "core/property_dialog_logic.h"
#include "core/sound_cues.h"
#include "core/list_search.h"
#include "listtools/bookmarks.h"
#include "listtools/encryption_commands.h"
#include "listtools/entry_finder.h"
#include "listtools/formatted_view.h"
#include "listtools/list_editing.h"
#include "listtools/picture_capture.h"
#include "listtools/spreadsheet_import.h"
#include "listtools/text_tools.h"
#include "language/entry_viewer.h"
#include "paste/dispatcher.h"
#include "paste/double_click_paste.h"
#include "paste/fixed_entries.h"
#include "paste/form_fill.h"
#include "paste/login_menu.h"
#include "paste/paste_automation.h"
#include "paste/quick_menu.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/data_protection.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/form_fill_view.h"
#include "platform/hooks.h"
#include "platform/global_hotkeys.h"
#include "platform/input.h"
#include "platform/job_status_view.h"
#include "platform/main_view.h"
#include "platform/popup_menus.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/spreadsheet.h"
#include "platform/pictures.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/system_windows.h"
#include "platform/text_compare.h"
#include "platform/windows.h"
#include "shell/clipboard_guard.h"
#include "shell/folder_menus.h"
#include "shell/system_tweaks.h"
#include "shell/window_behaviour.h"
#include "platform/background.h"
#include "templates/templates.h"
#include "language/screen_word_capture.h"
#include "language/selection_capture.h"
#include "platform/screen_text.h"
#include "language/speech_reader.h"
#include "language/voice_options.h"
#include "language/voice_options_view.h"
#include "platform/speech.h"
#include "language/offline_dictionary.h"
#include "language/translation_settings.h"
#include "language/translator.h"
#include "platform/file_mapping.h"
#include "platform/http.h"
#include "platform/time_of_day.h"

namespace tessarin {

// Everything the program's logic reaches outside itself: the system and its windows.
struct Ports {
    Clipboard& clipboard;
    ViewerChain& chain;
    EventLoop& loop;
    Sound& sound;
    Dialogs& dialogs;
    const Codepage& codepage;
    Shell& shell;
    Input& input;
    KeyboardHooks& hooks;
    Desktop& desktop;
    const TextCompare& textCompare;
    // The windows.
    MainView& view;
    HintWindow& hintWindow;
    PropertyWindow& propertyWindow;
    ControlCommandWindow& controlCommandWindow;
    // The spreadsheet program that reads legacy (.xls) workbooks.
    LegacyWorkbooks& workbooks;
    // Favourites, form-fill mode, the quick menu and the auto-login menu.
    GlobalHotkeys& hotkeys;
    PopupMenus& popups;
    DataProtection& protection;
    FormFillView& formFillWindow;
    // Pictures, the folder menus and the desktop tweaks.
    Pictures& pictures;
    Registry& registry;
    SystemWindows& systemWindows;
    PictureWindow& pictureWindow;
    // Category templates: the template window and work away from the UI thread.
    TemplateView& templateWindow;
    Background& background;
    // Text tools: the system's find dialog and the formatted view.
    FindTextDialog& findDialog;
    FormattedEditor& formattedEditor;
    // Selection capture: the mouse hook, other programs' text and the word pop-up.
    MouseHooks& mouseHooks;
    ScreenText& screenText;
    WordPopup& wordPopup;
    LookupPopup& lookupPopup;
    // Window behaviour: the main window's place on the desktop and the floating toolbar.
    DockableWindow& mainWindowPlacement;
    FloatingToolbarView& floatingToolbar;
    // The speech reader: the engine, the wave volume, the reading box and the voice options window.
    SpeechEngine& speech;
    WaveVolume& waveVolume;
    ReadingBox& readingBox;
    VoiceOptionsView& voiceOptionsWindow;
    // The translator: its window, the network and the time of day.
    TranslatorView& translatorWindow;
    Http& http;
    const TimeOfDay& timeOfDay;
    // The single-entry viewer.
    ViewerWindow& viewerWindow;
    // The offline dictionary's table, and the window that chooses the translation services.
    FileMapping& fileMapping;
    TranslationSettingsView& translationSettingsWindow;
    // The main window's status line of long commands.
    JobStatusView& jobStatusWindow;
};

// The tray menu's entries: as many of the most recent rows as fit, and, when not all do, one item
// that shows the whole list in the main window.
struct TrayEntryRange {
    int first = 0;        // the first row that gets an item
    bool moreItem = false;
};
TrayEntryRange trayEntryRange(int rows, int capacity);
inline constexpr std::u16string_view TrayMoreCaption = u"更多条目：在主窗口中查看全部 %1 条";

// The composition root: owns every long-lived object of the program, builds the command table and
// checks the menus against it, and wires the features to each other through the small interfaces
// they declare (implemented here by forwarding to the feature that serves them).
class App final : private MonitorListener,
                  private HookKeyTargets,
                  private LifecycleSteps,
                  private TemplateOutlets,
                  private SpeechRequests,
                  private TranslationRequests,
                  private SelectionCaptureHost,
                  private ToolbarTargets {
public:
    App(Ports ports, AppPaths paths);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // --- what the windows and the tests reach ---
    const Ports& ports() const { return ports_; }
    const AppPaths& paths() const { return paths_; }
    Options& options() { return options_; }
    HistoryStore& store() { return store_; }
    const HistoryStore& store() const { return store_; }
    PasteState& paste() { return paste_; }
    FileState& files() { return files_; }
    SoundCues& cues() { return cues_; }
    ClipboardMonitor& monitor() { return monitor_; }
    ListLoader& loader() { return loader_; }
    ListViews& views() { return views_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    Bookmarks& bookmarks() { return bookmarks_; }
    const Bookmarks& bookmarks() const { return bookmarks_; }
    ListEditor& listEditor() { return listEditor_; }
    FileCommands& fileCommands() { return fileCommands_; }
    Activation& activation() { return activation_; }
    FixedEntries& fixedEntries() { return fixedEntries_; }
    PasteAutomation& pasteAutomation() { return pasteAutomation_; }
    // Long commands over the whole list, at work in the background.
    ListJobs& listJobs() { return listJobs_; }
    // List databases, encryption, spreadsheet import.
    DatabaseCommands& database() { return database_; }
    EncryptionCommands& encryption() { return encryption_; }
    SpreadsheetImport& spreadsheetImport() { return spreadsheetImport_; }
    // Favourites, form-fill mode, the quick menu and the auto-login menu.
    FormFillMode& formFill() { return formFill_; }
    DoubleClickPaste& doubleClickPaste() { return doubleClickPaste_; }
    QuickMenu& quickMenu() { return quickMenu_; }
    LoginMenu& loginMenu() { return loginMenu_; }
    // Category templates.
    Templates& templates() { return templates_; }
    CommandTable& commands() { return commands_; }
    // Text tools, find, the formatted view and the search box.
    TextTools& textTools() { return textTools_; }
    EntryFinder& finder() { return finder_; }
    FormattedView& formattedView() { return formattedView_; }
    ListSearch& listSearch() { return listSearch_; }
    const Menus& menus() const { return programMenus(); }
    // Pictures, the privacy guard, the folder menus and the desktop tweaks.
    PictureCapture& pictureCapture() { return pictureCapture_; }
    ClipboardGuard& guard() { return guard_; }
    FolderMenus& folderMenus() { return folderMenus_; }
    SystemTweaks& tweaks() { return tweaks_; }
    // Selection capture and screen word capture.
    SelectionCapture& selectionCapture() { return selection_; }
    ScreenWordCapture& screenWords() { return words_; }
    // Window behaviour: stay on top, edge hiding, start-up size, the tray icon, the floating toolbar.
    WindowBehaviour& windowBehaviour() { return windowBehaviour_; }
    // The speech reader and its voice options.
    SpeechReader& speech() { return speech_; }
    VoiceOptions& voiceOptions() { return voiceOptions_; }
    // The translator, the offline dictionary and the translation services' settings.
    Translator& translator() { return translator_; }
    OfflineDictionary& dictionary() { return dictionary_; }
    TranslationSettings& translationSettings() { return translationSettings_; }
    // F7 on the history list: the quick lookup of the selected entry.
    void lookUpSelectedEntry();
    // The single-entry viewer.
    EntryViewer& viewer() { return viewer_; }
    // Skins, button colours and fonts.
    Skins& skins() { return skins_; }

    // The items a dynamic part of a menu shows when it opens. `capacity` bounds the tray entries
    // (how many items fit on the screen).
    std::vector<DynamicItem> dynamicItems(DynamicMenu source, int capacity = 0);

    // --- start-up and shut-down ---
    // The main window exists and can receive notifications: join the viewer chain, start the hooks
    // the saved options ask for.
    void start();
    // Leave the chain, stop timers and hooks.
    void shutdown();
    // The desktop is back after sleep, a session lock or an Explorer restart: the system may have
    // let the hotkeys and hooks go without a word, so what the options say is on is asked for
    // again.
    void desktopReturned();

    // --- events of the main window ---
    void listRowSelected(int row);         // by the user (click or arrow keys)
    void listDoubleClicked();              // or Enter
    void checkBoxClicked(int row, bool shiftRange);  // the row's new state is already in the store
    void escapeOnList();
    void dropOnRow(int row);               // a drag inside the list ended (-1: not on a row)
    // A global hotkey of the main window (WM_HOTKEY).
    void hotkeyPressed(std::uint16_t modifiers, std::uint16_t vk);
    // The window was laid out at these measures (not minimised).
    void windowLaidOut(const WindowMeasures& measures) { formFill_.windowLaidOut(measures); }
    // The window size "set" keeps: the normal window's, also while the form-fill panel is shown.
    std::pair<int, int> savedWindowSize(std::pair<int, int> current) const;
    // The mouse moved over the list: at the first start the introduction shows once.
    void mouseOverList();
    // The search box: its text changed; Enter activates the first row it shows (as Enter on the
    // list does).
    void searchTextChanged(const std::u16string& text);
    void activateFirstSearchHit();

    // "确定" of the property dialog: applies the fields, shows the refusal box when there is one
    // and runs the switch routines of what changed. True when the dialog may hide.
    bool confirmPropertyDialog(PropertyFields& fields);
    // Captions of the menu items that show option values.
    void refreshSettingCaptions();

    // The switch routines of options that several places switch (menus, tool buttons, dialog).
    void setContinuousPaste(bool on);
    void setContinuousCopy(bool on);
    void setDuplicateRule(bool on);
    // Options that need the keyboard hook: Alt+1..9 and Alt+/.
    void setFixedShortcuts(bool on);
    void setAutoLoginMenu(bool on);


private:
    // MonitorListener
    bool watchdogResting() override;
    void monitoringSwitched() override;
    void switchPrivacyOff() override;
    void copiedWithoutText() override;
    bool pictureMissed() override;
    void repostPicture() override;
    void textReposted() override;
    // HookKeyTargets
    void sendStep() override;
    void recordSelectionAlt(bool altHeld) override;
    void screenWordToClipboard() override;
    void toggleScreenWordCapture() override;
    void showAutoLoginMenu() override;
    void pasteFixedShortcut(int digit) override;
    bool selectionReadingBusy() override;
    void startSelectionReading() override;
    // LifecycleSteps
    void stopServices() override;
    void beforeTerminate() override;
    // TemplateOutlets
    void addToFavourites(const std::u16string& text) override;
    void pasteIntoFocusedWindow() override;
    // SpeechRequests (served by the speech reader)
    void startReading(const std::u16string& text, bool forceEnglish) override;
    void stopReading() override;
    bool reading() const override;
    void toggleReading(const std::u16string& text, bool forceEnglish) override;
    ReadingMode readingMode() const override;
    void setReadingMode(ReadingMode mode) override;
    void showVoiceOptions() override;
    void readSelection(const std::u16string& selection, SelectionReading how) override;
    void pauseOrResume() override;
    // TranslationRequests (served by the translator)
    void quickLookup(const std::u16string& text, LookupRequester requester) override;
    void translateInWindow(const std::u16string& text) override;
    void sendToTranslator(const std::u16string& text) override;
    // SelectionCaptureHost
    void continuousModesOff() override;
    void keyboardOptionSwitched() override;
    void sendKeys(std::u16string_view keys) override;
    // ToolbarTargets (the floating toolbar's buttons)
    void openQuickMenu() override;
    void openLoginMenu() override;
    void openQuickPopup(Point at) override;
    void openTemplates() override;
    void openTranslator() override;
    void trayIconClicked() override;

    // The rows of the command table, by feature (each in the file of its feature's commands).
    void addMonitorCommands();
    void addViewCommands();
    void addFileCommands();
    void addActivationCommands();
    void addSettingsCommands();
    void addListCommands();
    void addPasteCommands();
    void addStorageCommands();
    void addFixedEntryCommands();
    void addFormFillCommands();
    void addPopupMenuCommands();
    void addPictureCommands();
    void addDesktopShellCommands();
    void addTemplateCommands();
    void addTextCommands();
    void addSelectionCommands();
    void addWindowCommands();
    void addSpeechCommands();
    void addTranslatorCommands();
    void addViewerCommands();
    void addSkinCommands();
    void checkMenus() const;
    // The row of an option switch: a check item showing the option and flipping it; `switched`
    // (with the new value) is what else the switch does.
    Command optionSwitch(std::u16string caption, bool Options::*option, std::function<void(bool on)> switched = {});

    std::vector<DynamicItem> trayEntryItems(int capacity);
    std::vector<DynamicItem> recentFileItems();
    std::vector<DynamicItem> bookmarkItems();
    std::vector<DynamicItem> fixedEntryItems();
    enum class FolderItemAction { Open, Edit, Start };
    std::vector<DynamicItem> folderItems(const std::vector<FolderMenuNode>& nodes, FolderItemAction action);
    void openOptionsPage(std::u16string_view page);

    Ports ports_;
    AppPaths paths_;
    Options options_;
    HistoryStore store_;
    PasteState paste_;
    FileState files_;
    SoundCues cues_;
    ClipboardMonitor monitor_;
    Bookmarks bookmarks_;
    ListLoader loader_;
    ListViews views_;
    // Long commands over the whole list: the status line and the one job at work.
    JobStatus jobStatus_;
    ListJobs listJobs_;
    // The list database store: the file commands offer it and closing writes the exit record
    // with it, so it comes before both.
    DatabaseCommands database_;
    Lifecycle lifecycle_;
    FileCommands fileCommands_;
    FixedEntries fixedEntries_;
    ListEditor listEditor_;
    Activation activation_;
    PasteAutomation pasteAutomation_;
    // Encryption of the list's entries and spreadsheet import.
    EncryptionCommands encryption_;
    SpreadsheetImport spreadsheetImport_;
    // Favourites (above), form-fill mode, the quick menu and the auto-login menu.
    FormFillMode formFill_;
    DoubleClickPaste doubleClickPaste_;
    QuickMenu quickMenu_;
    LoginMenu loginMenu_;
    // Pictures, the privacy guard, the folder menus and the desktop tweaks.
    PictureCapture pictureCapture_;
    ClipboardGuard guard_;
    FolderMenus folderMenus_;
    SystemTweaks tweaks_;
    // Category templates.
    Templates templates_;
    // Text tools, find, the formatted view and the search box.
    ListSearch listSearch_;
    TextTools textTools_;
    EntryFinder finder_;
    FormattedView formattedView_;
    // Selection capture and screen word capture.
    ScreenWordCapture words_;
    SelectionCapture selection_;
    // Window behaviour.
    WindowBehaviour windowBehaviour_;
    // The speech reader and its voice options.
    VoiceOptions voiceOptions_;
    SpeechReader speech_;
    // The translator, with the dictionary and the settings that answer for it.
    OfflineDictionary dictionary_;
    TranslationSettings translationSettings_;
    Translator translator_;
    // The single-entry viewer.
    EntryViewer viewer_;
    // Skins, button colours and fonts.
    Skins skins_;
    CommandTable commands_;
};

}  // namespace tessarin
