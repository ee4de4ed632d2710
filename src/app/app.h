#pragma once
#include <memory>
#include <vector>

#include "app/commands.h"
#include "core/activation.h"
#include "core/app_paths.h"
#include "core/clipboard_monitor.h"
#include "core/file_commands.h"
#include "core/file_state.h"
#include "core/history_store.h"
#include "core/list_loader.h"
#include "core/lifecycle.h"
#include "core/list_views.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "core/property_dialog_logic.h"
#include "core/sound_cues.h"
#include "listtools/bookmarks.h"
#include "listtools/list_editing.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/desktop.h"
#include "platform/event_loop.h"
#include "platform/hooks.h"
#include "platform/input.h"
#include "platform/main_view.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace tessarin {

struct Ports {
    Clipboard& clipboard;
    ViewerChain& chain;
    EventLoop& loop;
    Sound& sound;
    Dialogs& dialogs;
    MainView& view;
    const Codepage& codepage;
    Shell* shell = nullptr;  // none: opening documents and folders does nothing
    // Keyboard and desktop access for the paste automation; without them it stays inert.
    Input* input = nullptr;
    KeyboardHooks* hooks = nullptr;
    Desktop* desktop = nullptr;
};

class PasteAutomation;

// The composition root: owns every long-lived object of the program and the command table.
class App {
public:
    App(Ports ports, AppPaths paths);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Ports ports;
    AppPaths paths;
    Options options;
    HistoryStore store;
    PasteState paste;
    FileState files;
    SoundCues cues;
    ClipboardMonitor monitor;
    ListLoader loader;
    ListViews views;
    CommandTable commands;

    // Menus built from the command table.
    std::vector<MenuNode> mainMenu;   // the menu bar: one Submenu per top-level menu
    std::vector<MenuNode> listMenu;   // the list's pop-up menu
    std::vector<MenuNode> trayMenu;   // the six fixed items; the entries follow from the store

    // The items of a top-level menu of the menu bar, found by caption (added at the end when
    // missing). Features add their rows to the command table and their items here.
    std::vector<MenuNode>& topMenu(const std::u16string& caption);

    // The tray menu's entry items, one per row of the history view (none in the fixed view).
    std::vector<DynamicItem> trayEntryItems();

    // The main window was created and can receive notifications: join the viewer chain.
    void start();
    // Orderly shutdown: leave the chain, stop timers.
    void shutdown();

    // A row's check box was clicked (its state already toggled in the store).
    void checkBoxClicked(int row, bool shiftRange);
    // Keys on the list: Escape minimises.
    void escapeOnList();

    // Entry activation of a tray item (filled in by the activation logic).
    std::function<void(int row)> activateFromTray;
    // Switching the duplicate rule on while continuous copy is on turns continuous copy off.
    std::function<void()> onDuplicateRuleBlocksCopy;
    // List events the activation logic serves: a row became selected by the user; a double-click
    // or Enter; the edit box's "加入".
    std::function<void(int row)> onListClick;
    std::function<void()> onListDoubleClick;
    std::function<void()> onAddToEditBox;
    // Closes the main window (the window layer supplies it).
    std::function<void()> requestClose;

    // File commands and entry activation (created by their registration).
    std::unique_ptr<FileCommands> fileCommands;
    std::unique_ptr<Activation> activation;
    // Start-up, shut-down and the settings file.
    Lifecycle lifecycle;
    PropertyDialogHooks propertyHooks;
    // List editing and bookmarks (registerListCommands).
    Bookmarks bookmarks;
    ListEditor listEditor;
    // Continuous paste and copy (set up by registerPasteCommands).
    std::shared_ptr<PasteAutomation> pasteAutomation;
    // Opens the option dialog on a page ("连续粘贴", "连续粘贴复制扩展", "连续复制").
    std::function<void(const std::u16string& page)> openOptionsPage;
    // Shows the dialog that adds a control command at the current row.
    std::function<void()> showControlCommandDialog;

private:
    void buildCommands();
    void buildMenus();
};

}  // namespace tessarin
