/*
 * Builds the program from the platform's ports and the state its features share (store_, options_,
 * files_, paste_, cues_ and others): the constructor hands later features references to earlier
 * ones and to App itself, registers every command group and checks the menus against the commands.
 * start runs the start-up steps in order and stops at a close; desktopReturned and shutdown take
 * back or release hooks and hotkeys. The main window's events go to the features that handle them,
 * dynamicItems builds the menus made from data, and the remaining methods relay one feature's
 * requests to another.
 */
#include "app/app.h"

#include <functional>
#include <stdexcept>

#include "base/text.h"
#include "language/translator_actions.h"
#include "listtools/formatted_view_actions.h"
#include "listtools/picture_actions.h"
#include "shell/floating_toolbar.h"
#include "templates/template_actions.h"

namespace tessarin {

// Gives the first row of the tray's entry menu and whether a last item for the full list is
// needed. With 30 rows and capacity 25, shown is 24, so rows 6 to 29 appear and the 25th place is
// that item; with capacity 1 the first row is 30 and only that item appears. A capacity of zero or
// less, or a list that fits, shows every row from 0.
TrayEntryRange trayEntryRange(int rows, int capacity) {
    if (capacity <= 0 || rows <= capacity) return {0, false};
    // The most recent rows that fit, less one place for the item that shows them all.
    const int shown = capacity > 1 ? capacity - 1 : 0;
    return {rows - shown, true};
}

// Members are built in declaration order, and several contexts take references to members made
// before them (loader_ into views_, database_ into lifecycle_, lifecycle_.decryptionUsed into
// encryption_, pasteAutomation_.dispatcher() into doubleClickPaste_), so the declarations must
// keep each such member ahead of its user.
App::App(Ports p, AppPaths ps)
    : ports_(p),
      paths_(std::move(ps)),
      cues_(p.sound, paths_.soundFolder()),
      monitor_(MonitorContext{p.clipboard, p.chain, p.loop, cues_, p.view, p.dialogs, store_, options_, paste_, paths_,
                              *this}),
      bookmarks_(BookmarkContext{store_, p.view, p.dialogs, cues_}),
      loader_(LoaderContext{store_, files_, p.view, p.dialogs, p.loop, p.codepage, bookmarks_}),
      views_(ViewsContext{store_, files_, p.view, p.dialogs, loader_, paths_, bookmarks_}),
      jobStatus_(p.jobStatusWindow),
      listJobs_(ListJobs::Context{store_, p.background, jobStatus_, p.dialogs, p.loop}),
      database_(DatabaseContext{store_, files_, loader_, p.dialogs, p.view, options_, paths_, listJobs_}),
      lifecycle_(LifecycleContext{options_, store_, files_, loader_, views_, monitor_, p.view, p.dialogs, p.codepage,
                                  paths_, p.shell, *this, database_}),
      fileCommands_(FileCommandsContext{store_, files_, loader_, p.dialogs, p.view, p.codepage, p.shell, options_,
                                        paths_, &database_}),
      fixedEntries_(FixedEntriesContext{store_, files_, paste_, views_, fileCommands_, p.view, p.dialogs, cues_,
                                        p.codepage, paths_, options_, p.clipboard, monitor_, p.shell}),
      listEditor_(ListEditContext{store_, files_, p.view, p.dialogs, p.loop, p.clipboard, monitor_, cues_, p.codepage,
                                  paths_, options_, views_, bookmarks_, fixedEntries_, p.textCompare}),
      activation_(ActivationContext{p.clipboard, p.loop, store_, options_, paste_, monitor_, p.view, p.dialogs, p.shell,
                                    p.hintWindow}),
      pasteAutomation_(PasteAutomationContext{store_, options_, paste_, monitor_, p.clipboard, p.loop, p.dialogs, cues_,
                                              p.view, p.input, p.hooks, p.desktop, *this, listEditor_}),
      encryption_(EncryptionContext{store_, p.dialogs, p.view, p.codepage, options_, bookmarks_, cues_,
                                    lifecycle_.decryptionUsed, listJobs_}),
      spreadsheetImport_(SpreadsheetImportContext{store_, files_, loader_, p.dialogs, p.view, p.codepage, options_,
                                                  paths_, &p.workbooks, &listJobs_}),
      formFill_(FormFillContext{options_, paste_, p.view, p.formFillWindow}),
      doubleClickPaste_(DoubleClickContext{options_, paste_, store_, monitor_, p.view, p.formFillWindow, p.input,
                                           p.desktop, p.loop, p.dialogs, cues_, pasteAutomation_.dispatcher()}),
      quickMenu_(QuickMenuContext{options_, paste_, p.hotkeys, p.popups, p.desktop, p.input, p.loop, p.dialogs, cues_}),
      loginMenu_(LoginMenuContext{paths_, p.clipboard, monitor_, p.loop, p.input, p.desktop, p.dialogs, cues_, p.popups,
                                  p.codepage, p.protection, fileCommands_, p.shell}),
      pictureCapture_(PictureCaptureContext{p.clipboard, p.pictures, p.pictureWindow, monitor_, cues_, p.dialogs,
                                            p.shell, options_, paths_}),
      guard_(GuardContext{monitor_, p.loop, p.dialogs, cues_, options_}),
      folderMenus_(FolderMenusContext{fileCommands_, options_, p.view, p.shell, p.dialogs, paths_}),
      tweaks_(TweaksContext{p.registry, p.systemWindows, p.desktop, p.input, p.loop, p.dialogs, p.view, store_,
                            p.clipboard, p.shell, cues_, options_, paths_, lifecycle_.windowsNameText,
                            p.chain.self()}),
      templates_(TemplatesContext{p.templateWindow, p.clipboard, p.loop, p.background, p.hotkeys, p.dialogs,
                                  p.shell, p.view, p.codepage, cues_, monitor_, store_, options_, paste_, paths_,
                                  *this}),
      listSearch_(store_),
      textTools_(TextToolsContext{store_, p.view, p.dialogs, p.clipboard, cues_, p.codepage, options_, listEditor_}),
      finder_(FinderContext{store_, p.view, p.dialogs, cues_, listSearch_, p.findDialog}),
      formattedView_(FormattedViewContext{store_, p.clipboard, p.loop, monitor_, p.dialogs, p.view, p.codepage, options_,
                                          paths_, activation_, listEditor_, p.formattedEditor}),
      words_(ScreenWordContext{options_, p.loop, p.clipboard, monitor_, p.screenText, p.wordPopup}),
      selection_(SelectionCaptureContext{options_, p.loop, p.clipboard, monitor_, p.dialogs, p.desktop, p.mouseHooks,
                                         p.screenText, cues_, p.codepage, *this, *this, words_, *this}),
      windowBehaviour_(WindowBehaviourContext{options_, paste_, p.view, p.formFillWindow, p.mainWindowPlacement,
                                              p.floatingToolbar, p.loop, p.desktop, p.dialogs, *this}),
      voiceOptions_(VoiceOptionsContext{p.speech, p.waveVolume, p.voiceOptionsWindow, p.loop, *this}),
      speech_(SpeechContext{p.speech, p.readingBox, voiceOptions_, p.dialogs, p.codepage, options_, *this}),
      dictionary_(p.fileMapping, paths_.file(kDictionaryFileName.data())),
      translationSettings_(TranslationSettingsContext{p.translationSettingsWindow, options_, p.dialogs, p.protection,
                                                      p.http, dictionary_, p.codepage, paths_}),
      translator_(TranslatorContext{p.translatorWindow, p.http, p.loop, p.clipboard, p.dialogs, p.shell, p.codepage,
                                    p.timeOfDay, cues_, *this, options_, paths_, dictionary_, translationSettings_,
                                    p.lookupPopup}),
      viewer_(EntryViewerContext{store_, listEditor_, p.clipboard, p.dialogs, p.codepage, *this, *this,
                                 p.viewerWindow}),
      skins_(Skins::Context{options_, p.registry, p.dialogs, p.view, paths_}) {
    // Every command group is registered before checkMenus, which compares the menus against the
    // commands already added.
    addMonitorCommands();
    addViewCommands();
    addFileCommands();
    addActivationCommands();
    addSettingsCommands();
    addListCommands();
    addPasteCommands();
    addStorageCommands();
    addFixedEntryCommands();
    addFormFillCommands();
    addPopupMenuCommands();
    addPictureCommands();
    addDesktopShellCommands();
    addTemplateCommands();
    addTextCommands();
    addSelectionCommands();
    addWindowCommands();
    addSpeechCommands();
    addTranslatorCommands();
    addViewerCommands();
    addSkinCommands();
    checkMenus();
}

App::~App() = default;

// Gathers the problems of the main menus, the viewer window's bar and popup, and each window that
// runs its own actions (its items against its action count), then throws them as one
// std::logic_error, one per line, so any mismatch stops the constructor.
void App::checkMenus() const {
    std::vector<std::string> errors = menuErrors(menus(), commands_);
    const WindowMenus& viewer = viewerWindowMenus();
    for (std::string& e : menuErrors(Menus{viewer.bar, viewer.popup, {}, {}, {}, {}}, commands_)) errors.push_back(std::move(e));
    // The windows that run their own actions.
    for (auto& more : {windowItemErrors("分类模板", templateWindowItems(), TemplateActionCount),
                       windowItemErrors("微软翻译", translatorWindowItems(), TranslatorActionCount),
                       windowItemErrors("浮动工具栏", toolbarWindowItems(), ToolbarActionCount),
                       windowItemErrors("查看剪切板中的图片数据", pictureWindowItems(), PictureActionCount),
                       windowItemErrors("用带格式的浏览器查看当前文本", formattedViewItems(), FormattedViewActionCount)})
        errors.insert(errors.end(), more.begin(), more.end());
    if (errors.empty()) return;
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    throw std::logic_error(all);
}

// Makes a check item bound to one bool of Options through a member pointer: a click flips it, then
// calls switched, if given, with the new value. The check test reads the same member, so for
// formattedPaste false a click makes it true, calls switched(true) and shows the mark.
Command App::optionSwitch(std::u16string caption, bool Options::*option, std::function<void(bool on)> switched) {
    return checkItem(
        std::move(caption),
        [this, option, switched = std::move(switched)] {
            options_.*option = !(options_.*option);
            if (switched) switched(options_.*option);
        },
        [this, option] { return options_.*option; });
}

// Each step is its own function, so the loop below can test for a close between any two of them.
void App::start() {
    KeyboardDispatcher& dispatcher = pasteAutomation_.dispatcher();
    // Several steps may show a box; a close while one is up ends start-up there, as what is left
    // would act for a window that is gone.
    const std::function<void()> steps[] = {
        [this] {
            // A LibreTranslate key written into "扩展设置.ini" by hand leaves the file in the clear now.
            translationSettings_.protectPlainKey();
            // The menus made from folders and the picture store exist before the chain is joined.
            folderMenus_.build();
            pictureCapture_.enable();
            monitor_.joinChain();
        },
        // The saved switches that need the keyboard hooks start them, as switching them on does.
        [&dispatcher] { dispatcher.hookOptionSwitched(); },
        [this, &dispatcher] {
            // Blocking is switched on only when the saved option asks for it; otherwise the
            // dispatcher is left as it is.
            if (options_.blockHotkeyForOthers) dispatcher.setBlocking(true);
        },
        // The favourites' menu and shortcuts; the quick menu's key when its saved option is on.
        [this] { fixedEntries_.load(); },
        [this] { quickMenu_.applyAtStart(); },
        // The check marks of the shell's settings mirror the registry.
        [this] { tweaks_.readRegistry(); },
        [this] { templates_.applyHotkey(); },
        // The saved select-to-translate starts its hooks (without its hint).
        [this] { selection_.applyAtStart(); },
        // The saved skin; a skin file that cannot be used is told now.
        [this] { skins_.applyOptions(); },
    };
    // The close test comes before every step, the first included, so a step that shows a box runs
    // to its end and a close while that box is up skips every later step.
    for (const std::function<void()>& step : steps) {
        if (lifecycle_.closed()) return;
        step();
    }
}

// The keyboard hooks are reinstalled only when one of them was in use, and a failure is told with
// HookFailedMessage; the mouse hook likewise only if it runs. The quick menu's key and the
// template hotkey are then taken again.
void App::desktopReturned() {
    KeyboardHooks& hooks = ports_.hooks;
    if ((hooks.keyboardHookRunning() || hooks.blockingHookInstalled()) && !hooks.reinstallHooks())
        ports_.dialogs.message(std::u16string(KeyboardDispatcher::HookFailedMessage));
    if (ports_.mouseHooks.mouseHookRunning()) ports_.mouseHooks.reinstallMouseHook();
    quickMenu_.reclaim();
    templates_.applyHotkey();
}

// The watchdog and guard timers stop and the clipboard chain is left before any one-key run, the
// blocking hook, the hotkeys and selection capture are released.
void App::shutdown() {
    monitor_.watchdog().stop();
    guard_.timer().stop();
    monitor_.leaveChain();
    // The hooks stop with the program; the blocking option itself stays as saved.
    pasteAutomation_.dispatcher().stopOneKeyRun();
    ports_.hooks.removeBlockingHook();
    quickMenu_.release();
    templates_.releaseHotkey();
    selection_.stop();
}

// --- events of the main window ---

void App::listRowSelected(int row) {
    // The store's selection moves first; bookmarks and activation are then told of the same row.
    store_.select(row);
    bookmarks_.selectionMoved(row);
    activation_.click(row);
}

void App::listDoubleClicked() {
    // The paste that follows a double-click runs only when activation_.doubleClick returns true.
    if (activation_.doubleClick()) doubleClickPaste_.afterDoubleClick();
}

void App::checkBoxClicked(int row, bool shiftRange) {
    store_.checkBoxClicked(row, shiftRange);
    // Only a shift range, which may change many rows' boxes, has the view redraw its rows.
    if (shiftRange) ports_.view.rowsChanged();
}

void App::escapeOnList() {
    // While a long command works, Esc is its cancel.
    if (listJobs_.busy()) {
        listJobs_.cancel();
        return;
    }
    // With no job running, Esc minimizes the main window.
    ports_.view.minimize();
}

void App::dropOnRow(int row) { listEditor_.dropOn(row); }

void App::hotkeyPressed(std::uint16_t modifiers, std::uint16_t vk) {
    // Only Alt combinations are handled: Alt with QuickMenu::Key opens the quick menu, Alt+D shows
    // the template window, and any other key is ignored.
    if (modifiers != hotkey::Alt) return;
    // Keys are matched however they were registered (another copy of the program may have asked
    // for them).
    if (vk == QuickMenu::Key)
        quickMenu_.open();
    else if (vk == 'D')
        templates_.show();
}

std::pair<int, int> App::savedWindowSize(std::pair<int, int> current) const {
    // While form fill is active, its normal window size is reported in place of the current one.
    return formFill_.active() ? formFill_.normalWindowSize() : current;
}

// --- menus made from data ---

std::vector<DynamicItem> App::dynamicItems(DynamicMenu source, int capacity) {
    // The data box gives two menus of the same folder, one opening its files and one editing them.
    // A value the switch does not name gives an empty menu.
    switch (source) {
    case DynamicMenu::RecentFiles:
        return recentFileItems();
    case DynamicMenu::Bookmarks:
        return bookmarkItems();
    case DynamicMenu::TrayEntries:
        return trayEntryItems(capacity);
    case DynamicMenu::FixedEntries:
        return fixedEntryItems();
    case DynamicMenu::DataBoxOpen:
        return folderItems(folderMenus_.dataBox(), FolderItemAction::Open);
    case DynamicMenu::DataBoxEdit:
        return folderItems(folderMenus_.dataBox(), FolderItemAction::Edit);
    case DynamicMenu::ProgramShortcuts:
        return folderItems(folderMenus_.shortcuts(), FolderItemAction::Start);
    }
    return {};
}

std::vector<DynamicItem> App::trayEntryItems(int capacity) {
    std::vector<DynamicItem> items;
    // Nothing is listed while the fixed view is shown.
    if (store_.fixedViewShown()) return items;
    const int rows = store_.count();
    const TrayEntryRange range = trayEntryRange(rows, capacity);
    // Room for the shown rows plus the extra item: with 30 rows and capacity 25 that is 25; when
    // the list fits, one place stays unused.
    items.reserve(static_cast<std::size_t>(rows - range.first + 1));
    for (int i = range.first; i < rows; ++i)
        items.push_back({HistoryStore::trayCaption(store_.text(i), options_.trayMenuColumns), [this, i] {
                             // Each item puts back its own row, captured by index when the menu is
                             // built.
                             activation_.tray(i);
                             // Opened by Alt+C: the entry may be pasted where the caret was.
                             if (!options_.folderMode && !options_.addressMode) quickMenu_.entryChosen();
                         }});
    if (range.moreItem) {
        std::u16string caption(TrayMoreCaption);
        // TrayMoreCaption must hold %1, which becomes the full row count (30 in the example
        // above); without it find gives npos and replace throws std::out_of_range.
        caption.replace(caption.find(u"%1"), 2, toU16(rows));
        items.push_back({std::move(caption), [this] { commands_.run(CommandId::tuopangengduo); }});
    }
    return items;
}

std::vector<DynamicItem> App::recentFileItems() {
    std::vector<DynamicItem> items;
    for (std::size_t i = 0; i < files_.recentFiles.size(); ++i)
        items.push_back({pathToU16(files_.recentFiles[i].filename()), [this, i] { fileCommands_.openRecent(i); }});
    return items;
}

std::vector<DynamicItem> App::bookmarkItems() {
    std::vector<DynamicItem> items;
    // k counts the captions, so each item jumps to the bookmark at its own place in
    // submenuCaptions.
    int k = 0;
    for (std::u16string& caption : bookmarks_.submenuCaptions()) {
        items.push_back({std::move(caption), [this, k] { bookmarks_.jump(k); }});
        ++k;
    }
    return items;
}

std::vector<DynamicItem> App::folderItems(const std::vector<FolderMenuNode>& nodes, FolderItemAction action) {
    // Each item keeps its file's path; a sub-folder's items are made when its menu opens. Every
    // item is followed by a separator.
    std::vector<DynamicItem> items;
    // Two places per node: its item and the separator after it.
    items.reserve(nodes.size() * 2);
    for (const FolderMenuNode& node : nodes) {
        DynamicItem item{node.caption, {}};
        if (node.folder) {
            // The submenu keeps a reference to node, so the node list must outlive the menu and
            // stay unchanged until the submenu opens; a file's item copies its path instead.
            item.submenu = [this, &node, action] { return folderItems(node.children, action); };
        } else {
            item.run = [this, path = node.path, action] {
                switch (action) {
                case FolderItemAction::Open: folderMenus_.open(path); break;
                case FolderItemAction::Edit: folderMenus_.edit(path); break;
                case FolderItemAction::Start: folderMenus_.startShortcut(path); break;
                }
            };
        }
        items.push_back(std::move(item));
        DynamicItem separator;
        separator.separator = true;
        items.push_back(std::move(separator));
    }
    return items;
}

// --- what the features ask of each other ---

// The watchdog rests while select-to-read runs: its copies are not entries.
bool App::watchdogResting() { return options_.selectionReading; }

void App::monitoringSwitched() { pasteAutomation_.dispatcher().clearPendingAlt(); }

void App::switchPrivacyOff() { guard_.setPrivacyMode(false); }

void App::copiedWithoutText() { pictureCapture_.copiedWithoutText(); }

bool App::pictureMissed() { return pictureCapture_.pictureMissed(); }

void App::repostPicture() { pictureCapture_.repostPicture(); }

void App::textReposted() { pictureCapture_.textReposted(); }

// Each relay below hands its call to the member that does the work and adds nothing of its own.
void App::sendStep() { pasteAutomation_.sender().SendStep(); }

void App::recordSelectionAlt(bool altHeld) { selection_.recordAlt(altHeld); }

void App::screenWordToClipboard() { words_.wordToClipboard(); }

void App::toggleScreenWordCapture() { selection_.toggleScreenWords(); }

void App::showAutoLoginMenu() { loginMenu_.show(); }

void App::pasteFixedShortcut(int digit) { fixedEntries_.pasteShortcut(digit, pasteAutomation_.sender().context()); }

bool App::selectionReadingBusy() { return selection_.readingBusy(); }

// The translator's services.
void App::quickLookup(const std::u16string& text, LookupRequester requester) { translator_.quickLookup(text, requester); }

void App::translateInWindow(const std::u16string& text) { translator_.translateInWindow(text); }

void App::sendToTranslator(const std::u16string& text) { translator_.sendText(text); }

void App::startSelectionReading() { selection_.readAgain(); }

// The panel sizes are remembered before shutdown stops the services.
void App::stopServices() {
    // Closing with the panel shown remembers its sizes as leaving the mode would.
    formFill_.rememberPanelSizes();
    shutdown();
}

void App::beforeTerminate() {
    // The favourites are backed up at exit only when backupFixedEntries is on.
    if (options_.backupFixedEntries) fixedEntries_.backupAtExit();
}

}  // namespace tessarin
