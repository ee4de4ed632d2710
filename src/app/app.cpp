#include "app/app.h"

#include <stdexcept>

#include "base/text.h"

namespace tessarin {

TrayEntryRange trayEntryRange(int rows, int capacity) {
    if (capacity <= 0 || rows <= capacity) return {0, false};
    // The most recent rows that fit, less one place for the item that shows them all.
    const int shown = capacity > 1 ? capacity - 1 : 0;
    return {rows - shown, true};
}

App::App(Ports p, AppPaths ps)
    : ports_(p),
      paths_(std::move(ps)),
      cues_(p.sound, paths_.soundFolder()),
      monitor_(MonitorContext{p.clipboard, p.chain, p.loop, cues_, p.view, p.dialogs, store_, options_, paste_, paths_,
                              *this}),
      bookmarks_(BookmarkContext{store_, p.view, p.dialogs, cues_}),
      loader_(LoaderContext{store_, files_, p.view, p.dialogs, p.loop, p.codepage, bookmarks_}),
      views_(ViewsContext{store_, files_, p.view, p.dialogs, loader_, paths_, bookmarks_}),
      lifecycle_(LifecycleContext{options_, store_, files_, loader_, views_, monitor_, p.view, p.dialogs, p.codepage,
                                  paths_, p.shell, *this}),
      fileCommands_(FileCommandsContext{store_, files_, loader_, p.dialogs, p.view, p.codepage, p.shell, options_,
                                        paths_}),
      fixedEntries_(FixedEntriesContext{store_, files_, paste_, views_, fileCommands_, p.view, p.dialogs, cues_,
                                        p.codepage, paths_}),
      listEditor_(ListEditContext{store_, files_, p.view, p.dialogs, p.loop, p.clipboard, monitor_, cues_, p.codepage,
                                  paths_, options_, views_, bookmarks_, fixedEntries_, p.textCompare}),
      activation_(ActivationContext{p.clipboard, p.loop, store_, options_, paste_, monitor_, p.view, p.dialogs, p.shell,
                                    p.hintWindow}),
      pasteAutomation_(PasteAutomationContext{store_, options_, paste_, monitor_, p.clipboard, p.loop, p.dialogs, cues_,
                                              p.view, p.input, p.hooks, p.desktop, *this, listEditor_}),
      listSearch_(store_),
      textTools_(TextToolsContext{store_, p.view, p.dialogs, p.clipboard, cues_, p.codepage, options_, listEditor_}),
      finder_(FinderContext{store_, p.view, p.dialogs, cues_, listSearch_, p.findDialog}),
      formattedView_(FormattedViewContext{store_, p.clipboard, p.loop, monitor_, p.dialogs, p.view, p.codepage, options_,
                                          paths_, activation_, listEditor_, p.formattedEditor}) {
    addMonitorCommands();
    addViewCommands();
    addFileCommands();
    addActivationCommands();
    addSettingsCommands();
    addListCommands();
    addPasteCommands();
    addTextCommands();
    checkMenus();
}

App::~App() = default;

void App::checkMenus() const {
    const std::vector<std::string> errors = menuErrors(menus(), commands_);
    if (errors.empty()) return;
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    throw std::logic_error(all);
}

void App::start() {
    monitor_.startingUp = true;
    monitor_.joinChain();
    // The saved switches that need the keyboard hooks start them, as switching them on does.
    KeyboardDispatcher& dispatcher = pasteAutomation_.dispatcher();
    dispatcher.hookOptionSwitched();
    if (options_.blockHotkeyForOthers) dispatcher.setBlocking(true);
}

void App::shutdown() {
    monitor_.watchdog().stop();
    monitor_.leaveChain();
    // The hooks stop with the program; the blocking option itself stays as saved.
    pasteAutomation_.dispatcher().stopOneKeyRun();
    ports_.hooks.removeBlockingHook();
}

// --- events of the main window ---

void App::listRowSelected(int row) {
    store_.select(row);
    bookmarks_.selectionMoved(row);
    activation_.click(row);
}

void App::listDoubleClicked() { activation_.doubleClick(); }

void App::checkBoxClicked(int row, bool shiftRange) {
    store_.checkBoxClicked(row, shiftRange);
    if (shiftRange) ports_.view.rowsChanged();
}

void App::escapeOnList() { ports_.view.minimize(); }

void App::dropOnRow(int row) { listEditor_.dropOn(row); }

// --- menus made from data ---

std::vector<DynamicItem> App::dynamicItems(DynamicMenu source, int capacity) {
    switch (source) {
    case DynamicMenu::RecentFiles:
        return recentFileItems();
    case DynamicMenu::Bookmarks:
        return bookmarkItems();
    case DynamicMenu::TrayEntries:
        return trayEntryItems(capacity);
    }
    return {};
}

std::vector<DynamicItem> App::trayEntryItems(int capacity) {
    std::vector<DynamicItem> items;
    if (store_.fixedViewShown()) return items;
    const int rows = store_.count();
    const TrayEntryRange range = trayEntryRange(rows, capacity);
    items.reserve(static_cast<std::size_t>(rows - range.first + 1));
    for (int i = range.first; i < rows; ++i)
        items.push_back({HistoryStore::trayCaption(store_.text(i)), [this, i] { activation_.tray(i); }});
    if (range.moreItem) {
        std::u16string caption(TrayMoreCaption);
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
    int k = 0;
    for (std::u16string& caption : bookmarks_.submenuCaptions()) {
        items.push_back({std::move(caption), [this, k] { bookmarks_.jump(k); }});
        ++k;
    }
    return items;
}

// --- what the features ask of each other ---

bool App::watchdogResting() { return false; }

void App::monitoringSwitched() { pasteAutomation_.dispatcher().clearPendingAlt(); }

void App::switchPrivacyOff() { options_.privacyMode = false; }

void App::sendStep() { pasteAutomation_.sender().SendStep(); }

void App::recordSelectionAlt(bool) {}

void App::screenWordToClipboard() {}

void App::toggleScreenWordCapture() {}

void App::showAutoLoginMenu() {}

void App::pasteFixedShortcut(int) {}

bool App::selectionReadingBusy() { return false; }

void App::startSelectionReading() {}

void App::stopServices() { shutdown(); }

void App::beforeTerminate() {}

}  // namespace tessarin
