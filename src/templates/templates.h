#pragma once
// The category templates: the template window "分类模板" over the template database. The window
// edits the tree (every change is written to the table at once) and hands node texts out: to the
// clipboard, into the history list, into the favourites, or pasted into the window that had the
// focus. Alt+D, a registered global hotkey, opens the window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/clipboard_monitor.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "core/sound_cues.h"
#include "platform/background.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/global_hotkeys.h"
#include "platform/main_view.h"
#include "platform/shell.h"
#include "templates/template_actions.h"
#include "templates/template_store.h"
#include "templates/template_tree.h"
#include "templates/template_view.h"

namespace tessarin {

// Byte limits, counted in the system's ANSI code page (GBK).
inline constexpr std::size_t kTemplateNameLimit = 250;
inline constexpr std::size_t kTemplateDataLimit = 62000;
inline constexpr std::size_t kTemplateNameFromClipboard = 32;

// Shown in the status line while the boxes do not follow the selection.
inline constexpr std::u16string_view kTemplateNotice = u"【注意：当前显示框不显示当前节点的名称和数据】";
inline constexpr std::u16string_view kNoNodeSelected = u"错误！未选择节点！";
inline constexpr std::u16string_view kDataTooLong = u"错误！数据长度太长，大于62000个英文字符，无法执行！\r\r当前数据长度=";
inline constexpr std::u16string_view kAddNameEmpty = u"错误！输入的节点名称为空！";
inline constexpr std::u16string_view kRenameNameEmpty = u"错误！节点名称输入框输入的节点名称为空！";
inline constexpr std::u16string_view kAddInputWrong = u"错误！输入的节点名称或数据有误！";
inline constexpr std::u16string_view kDataInputWrong = u"错误！输入的节点数据有误！";
inline constexpr std::u16string_view kRootNotDeletable = u"禁止删除根节点！";
inline constexpr std::u16string_view kRootNotEditable = u"禁止修改根节点！";
inline constexpr std::u16string_view kDeleteQuestion = u"你确信要删除当前节点吗?";
inline constexpr std::u16string_view kDeleteQuestionTitle = u"删除节点确认";
inline constexpr std::u16string_view kCollapseBeforeMove = u"错误！源节点移动时不能展开节点，请折叠源节点再移动！";
inline constexpr std::u16string_view kMoveIntoOwnBranch = u"错误！不能把节点移动到它自己的下级节点中！";
inline constexpr std::u16string_view kHotkeyFailed = u"开启打开分类模板快捷键（Alt+D）注册热键失败！";
inline constexpr std::u16string_view kHotkeyAtom = u"UserDefineHotKey_2";
inline constexpr std::u16string_view kClipboardBusy = u"剪切板正被其它程序占用，请稍后再试！";
// The database cannot be used (the path or the reason follows).
inline constexpr std::u16string_view kDatabaseMissing = u"分类模板数据库文件不存在：";
inline constexpr std::u16string_view kDatabaseDamaged = u"分类模板数据库文件已损坏或不是数据库：";
inline constexpr std::u16string_view kDatabaseNoTable = u"分类模板数据库中没有分类模板表 Dir（ID, PID, Caption, mytext）：";
inline constexpr std::u16string_view kDatabaseLocked = u"分类模板数据库正被其它程序使用（已锁定），请稍后再试：";
inline constexpr std::u16string_view kDatabaseFailed = u"分类模板数据库出错：";
// A change that the database refused (the reason follows); nothing was changed.
inline constexpr std::u16string_view kChangeNotWritten = u"本次修改没有写入分类模板数据库，树和数据都未改变。\r\n";

// The texts of the template window that belong to other features.
class TemplateOutlets {
public:
    TemplateOutlets() = default;
    TemplateOutlets(const TemplateOutlets&) = delete;
    TemplateOutlets& operator=(const TemplateOutlets&) = delete;
    virtual ~TemplateOutlets() = default;
    // A new favourite (the fixed entries) with this text.
    virtual void addToFavourites(const std::u16string& text) = 0;
    // Ctrl+V into the window that has the focus, as raw key events.
    virtual void pasteIntoFocusedWindow() = 0;
};

struct TemplatesContext {
    TemplateView& view;
    Clipboard& clipboard;
    EventLoop& loop;
    Background& background;
    GlobalHotkeys& hotkeys;
    Dialogs& dialogs;
    Shell& shell;
    MainView& mainView;
    const Codepage& codepage;
    SoundCues& cues;
    ClipboardMonitor& monitor;
    const HistoryStore& store;
    Options& options;
    const PasteState& paste;
    const AppPaths& paths;
    TemplateOutlets& outlets;
};

class Templates {
public:
    // How many nodes one timer tick hands to the tree control at most, and for how long it goes on
    // (the window answers the user between ticks).
    static constexpr int FillBatch = 1000;
    static constexpr int FillSliceMs = 25;
    static constexpr int FillTickMs = 1;
    // Copying into the favourites waits this many times 100 ms for the copy to reach the list.
    static constexpr int CaptureWaits = 51;

    explicit Templates(TemplatesContext context);
    ~Templates();
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    static std::filesystem::path dataFolder(const AppPaths& paths) { return paths.file(u"分类模板data"); }
    static std::filesystem::path databaseFile(const AppPaths& paths) { return dataFolder(paths) / u"分类模板.db"; }

    // --- the main window's entries ---
    // "打开分类模板（Alt+D）": the first showing opens the database and fills the tree.
    void show();
    // "添加到分类模板": the clipboard's text into the boxes, ready to be added as a node.
    void addFromClipboard();
    // "分类模板data 文件夹"
    void openDataFolder();
    // "开启打开分类模板快捷键（Alt+D）": registers or releases Alt+D; a refusal is told and the
    // option goes off.
    void setHotkey(bool on);
    // At start-up and when the main window changes its form: registers Alt+D again when the
    // option is on.
    void applyHotkey();
    // The program ends: the key goes back to the system (the option stays as it is).
    void releaseHotkey();

    // --- the window ---
    void run(TemplateAction action);
    bool checked(TemplateAction action) const;
    // The check box "始终显示数据" (twin of the menu option).
    void displayCheckClicked(bool checked);
    void nodeSelected(NodeKey key);
    void nodeClicked();
    // A double-click on the selected node; false when the node has children (the tree opens or
    // closes it instead).
    bool nodeDoubleClicked();
    void enterPressed();
    // The end of an in-place edit of a label (nothing: cancelled). True when the label takes the
    // text.
    bool labelEdited(NodeKey key, const std::optional<std::u16string>& text);
    // A drag of the selected node ended over `target` (NoNode: over no node).
    void dropOn(NodeKey target);

    // --- state ---
    bool displayOption() const { return displayOption_; }
    bool confirmDelete() const { return confirmDelete_; }
    NodeKey selected() const { return selected_; }
    const TemplateTree& tree() const { return tree_; }
    // A fill is reading the table or handing nodes to the tree control.
    bool filling() const { return reading_ || viewPos_ < viewQueue_.size(); }
    // Ends a running fill at once (the operations that change the tree's shape do this first).
    void finishFill();
    bool storeOpen() const { return store_ != nullptr; }
    TemplateStore* store() { return store_.get(); }

private:
    struct FillResult;
    bool openStore();
    void refill();
    void fillArrived(FillResult& result);
    void fillTick();
    bool feedView(std::size_t limit);
    TemplateViewNode viewNode(NodeKey key, bool expanded) const;
    void updateImage(NodeKey key);

    // The checks of the editing actions; each shows its message and returns false on failure.
    bool checkSelected();
    bool checkDataLength(const std::u16string& data);
    bool storeUsable();
    std::size_t ansiLength(std::u16string_view text) const;
    std::u16string cutToAnsiBytes(std::u16string_view text, std::size_t limit) const;
    std::u16string trimmedName() const;
    std::u16string nodeText(NodeKey key);
    // Runs a statement of the store; tells the user when the database refuses it.
    template <class F>
    bool write(F&& statement);

    void addNode(bool child);
    void deleteNode(bool asked);
    void rename();
    void saveData();
    void appendData();
    // The checks of the data actions, then the text into the selected node's data.
    void storeData(const std::u16string& data);
    void pasteInto(bool dataBox);
    void copyNodeText(bool name);
    bool copyDataToList();
    void copyDataToFavourites();
    void expandSelected(bool expand);
    void expandAll(bool expand);
    void initialise();
    void chooseFont(bool tree);
    void setDisplay(bool on);
    void showNode(NodeKey key);
    void birdSound();
    void storeError(const TemplateStoreError& e);
    std::u16string databaseMessage(const TemplateStoreError& e) const;

    TemplatesContext c_;
    TemplateTree tree_;
    std::unique_ptr<TemplateStore> store_;
    std::u16string openError_;
    bool shownOnce_ = false;
    bool displayOption_ = true;  // sizongxiansisuju
    bool confirmDelete_ = true;  // sancuqueren
    NodeKey selected_ = NoNode;

    // The fill: the worker's rows arrive, then the tree control gets them a batch per tick.
    bool reading_ = false;
    std::uint64_t fillGeneration_ = 0;
    std::vector<NodeKey> viewQueue_;
    std::size_t viewPos_ = 0;
    std::unique_ptr<Timer> fillTimer_;
    // Results of background work check it: the object may be gone when they arrive.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

template <class F>
bool Templates::write(F&& statement) {
    try {
        statement();
        return true;
    } catch (const TemplateStoreError& e) {
        storeError(e);
        return false;
    }
}

}  // namespace tessarin
