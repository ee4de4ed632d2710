/*
 * Drives the template window: it opens the template database when the window is first shown, fills
 * the tree, and turns each window action into a database statement followed by the matching change
 * to the in-memory tree and the tree control. A change reaches the tree and the view only after
 * its statement has gone through `write` without failing, so the screen never shows a row the
 * database lacks. `finishFill` runs before any change to the tree's shape or folding, so the tree
 * control already holds the nodes concerned. `selected_` follows the control's selection through
 * `nodeSelected` and is checked for liveness before each use, and `store_` stays empty while the
 * database cannot be opened, with `openError_` holding the reason.
 */
#include "templates/templates.h"

#include <algorithm>

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace {

constexpr std::u16string_view BirdSound = u"鸟叫.wav";
constexpr std::u16string_view PasteSound = u"自动粘贴.wav";
constexpr int PasteDelayMs = 500;
// One step of the wait in copyDataToFavourites; CaptureWaits steps bound the whole wait for the
// history to record the copy.
constexpr int CaptureWaitMs = 100;
constexpr std::uint16_t KeyD = 'D';

}  // namespace

// The initializer reads `c_.loop`, so `c_` must be declared before `fillTimer_` in the class; each
// tick of the timer calls fillTick.
Templates::Templates(TemplatesContext context)
    : c_(context), fillTimer_(c_.loop.createTimer(FillTickMs, [this] { fillTick(); })) {}

Templates::~Templates() = default;

// --- the main window's entries ---

void Templates::show() {
    c_.view.show();
    // The check box, the fonts and the first attempt to open the database happen on the first show
    // only; later shows only retry a database that failed.
    if (!shownOnce_) {
        shownOnce_ = true;
        c_.view.setDisplayCheck(displayOption_);
        c_.view.setTreeFont({c_.options.templateTreeFontName, c_.options.templateTreeFontSize});
        c_.view.setDataFont({c_.options.templateBoxFontName, c_.options.templateBoxFontSize});
        // The result is not needed here: refill runs either way.
        openStore();
        // Without a database the tree shows the root alone, and the status line says why.
        refill();
    } else if (!store_ && openStore()) {
        // The database could not be used before (missing, locked): it can now.
        refill();
    }
}

// On success the status line is left empty, or shows the notice when display is off, matching
// setDisplay. On failure the reason goes to the status line, and to a box only when it differs
// from the last reason.
bool Templates::openStore() {
    try {
        store_ = std::make_unique<TemplateStore>(databaseFile(c_.paths));
        openError_.clear();
        c_.view.setStatusText(displayOption_ ? std::u16string() : std::u16string(kTemplateNotice));
        return true;
    } catch (const TemplateStoreError& e) {
        const std::u16string why = databaseMessage(e);
        c_.view.setStatusText(why);
        // Told once for each reason: showing the window again does not repeat the box.
        if (why != openError_) c_.dialogs.error(why);
        openError_ = why;
        return false;
    }
}

// Each kind gets its fixed text followed by the file's path; Failed also carries the error's own
// words, then a line break, then the path.
std::u16string Templates::databaseMessage(const TemplateStoreError& e) const {
    using K = TemplateStoreError::Kind;
    const std::u16string path = pathToU16(databaseFile(c_.paths));
    switch (e.kind()) {
    case K::Missing: return std::u16string(kDatabaseMissing) + path;
    case K::Damaged: return std::u16string(kDatabaseDamaged) + path;
    case K::NoTable: return std::u16string(kDatabaseNoTable) + path;
    case K::Locked: return std::u16string(kDatabaseLocked) + path;
    case K::Failed: break;
    }
    return std::u16string(kDatabaseFailed) + errorText(e) + u"\r\n" + path;
}

void Templates::addFromClipboard() {
    show();
    // Display goes off first, so that selecting a node afterwards does not overwrite the boxes
    // filled here.
    setDisplay(false);
    c_.view.setNameText({});
    c_.view.setDataText({});
    const std::optional<std::u16string> text = c_.clipboard.readText();
    // No value means the clipboard could not be read; an empty text leaves both boxes cleared.
    if (!text) {
        c_.dialogs.message(std::u16string(kClipboardBusy));
        return;
    }
    if (text->empty()) return;
    c_.view.setDataText(*text);
    // The name is the same text, cut to kTemplateNameFromClipboard bytes in the ANSI code page.
    c_.view.setNameText(cutToAnsiBytes(*text, kTemplateNameFromClipboard));
}

void Templates::openDataFolder() {
    c_.shell.run(u"Explorer.exe", u"/n," + pathToU16(dataFolder(c_.paths)), true);
}

void Templates::setHotkey(bool on) {
    if (!on) {
        c_.hotkeys.remove(kHotkeyAtom);
        c_.options.templateHotkey = false;
        return;
    }
    // On success the option is recorded as on, so applyHotkey registers Alt+D again at the next
    // start.
    if (c_.hotkeys.add(kHotkeyAtom, hotkey::Alt, KeyD)) {
        c_.options.templateHotkey = true;
        return;
    }
    // Another program holds Alt+D: told once; the option goes off, so no later start asks again.
    c_.options.templateHotkey = false;
    c_.dialogs.message(std::u16string(kHotkeyFailed), u"出错");
}

void Templates::applyHotkey() {
    // Registers only when the option is on; a failure here turns the option off through setHotkey.
    if (c_.options.templateHotkey) setHotkey(true);
}

void Templates::releaseHotkey() { c_.hotkeys.remove(kHotkeyAtom); }

// --- checks and helpers ---

std::size_t Templates::ansiLength(std::u16string_view text) const { return c_.codepage.toAnsi(text).size(); }

// Cuts by ANSI byte count, not by UTF-16 units. For example, with a limit of 5 and "ab中文" in a
// code page where each Chinese character takes 2 bytes: "ab" takes 2, "中" brings the count to 4,
// and "文" would make 6, so "ab中" is returned.
std::u16string Templates::cutToAnsiBytes(std::u16string_view text, std::size_t limit) const {
    if (ansiLength(text) <= limit) return std::u16string(text);
    // Character by character, so that a double-byte character is never cut in half.
    std::size_t bytes = 0, end = 0;
    while (end < text.size()) {
        // A high surrogate followed by a low one is measured as one character, so a surrogate pair
        // is never split.
        const std::size_t units =
            (end + 1 < text.size() && text[end] >= 0xD800 && text[end] <= 0xDBFF && text[end + 1] >= 0xDC00 &&
             text[end + 1] <= 0xDFFF)
                ? 2
                : 1;
        const std::size_t size = ansiLength(text.substr(end, units));
        // The loop stops at the first character that does not fit; shorter characters after it are
        // not tried.
        if (bytes + size > limit) break;
        bytes += size;
        end += units;
    }
    return std::u16string(text.substr(0, end));
}

std::u16string Templates::trimmedName() const {
    // Blanks are trimmed before cutting, so they do not count towards kTemplateNameLimit.
    return cutToAnsiBytes(trimBlanks(c_.view.nameText()), kTemplateNameLimit);
}

bool Templates::checkSelected() {
    // `selected_` can be NoNode, or a key whose node was removed.
    if (selected_ != NoNode && tree_.alive(selected_)) return true;
    c_.dialogs.message(std::u16string(kNoNodeSelected));
    return false;
}

bool Templates::checkDataLength(const std::u16string& data) {
    const std::size_t length = ansiLength(data);
    if (length <= kTemplateDataLimit) return true;
    // The message reports the length in ANSI bytes, the same measure the limit uses.
    c_.dialogs.message(std::u16string(kDataTooLong) + toU16(static_cast<long long>(length)));
    return false;
}

bool Templates::storeUsable() {
    if (store_) return true;
    // Repeats the reason recorded by openStore.
    c_.dialogs.message(openError_, u"出错");
    return false;
}

void Templates::storeError(const TemplateStoreError& e) {
    // Only Locked names the file; every other kind gives the error's words. Both follow
    // kChangeNotWritten.
    const std::u16string reason = e.kind() == TemplateStoreError::Kind::Locked
                                      ? std::u16string(kDatabaseLocked) + pathToU16(databaseFile(c_.paths))
                                      : std::u16string(kDatabaseFailed) + errorText(e);
    c_.dialogs.message(std::u16string(kChangeNotWritten) + reason, u"出错");
}

std::u16string Templates::nodeText(NodeKey key) {
    // The root has no row and gives an empty text, as does a number with no row; a read error goes
    // to the status line instead of a box.
    if (key == RootKey || !store_) return {};
    try {
        return store_->text(tree_.id(key)).value_or(std::u16string());
    } catch (const TemplateStoreError& e) {
        c_.view.setStatusText(databaseMessage(e));
        return {};
    }
}

void Templates::birdSound() { c_.cues.play(BirdSound); }

// --- the window's actions ---

void Templates::run(TemplateAction action) {
    using enum TemplateAction;
    switch (action) {
    case AddSibling: return addNode(false);
    case AddChild: return addNode(true);
    case Delete: return deleteNode(false);
    // Only DeleteAsked consults confirmDelete_; Delete removes without asking.
    case DeleteAsked: return deleteNode(true);
    case EditLabel:
        // The window reports the end of the edit through labelEdited.
        if (selected_ != NoNode && tree_.alive(selected_)) c_.view.editNodeLabel(selected_);
        return;
    case Rename: return rename();
    case SaveData: return saveData();
    case AppendData: return appendData();
    case ClearBoth:
        c_.view.setNameText({});
        c_.view.setDataText({});
        return;
    case ClearName: return c_.view.setNameText({});
    case ClearData: return c_.view.setDataText({});
    case PasteData: return pasteInto(true);
    case PasteName: return pasteInto(false);
    case CopyName: return copyNodeText(true);
    case CopyData: return copyNodeText(false);
    case CopyDataToList:
        // The result only matters to copyDataToFavourites.
        copyDataToList();
        return;
    case CopyDataToFavourites: return copyDataToFavourites();
    case FoldCurrent: return expandSelected(false);
    case UnfoldCurrent: return expandSelected(true);
    case FoldAll: return expandAll(false);
    case UnfoldAll: return expandAll(true);
    case Initialise: return initialise();
    case TreeFont: return chooseFont(true);
    case DataFont: return chooseFont(false);
    case DisplayOption: return setDisplay(!displayOption_);
    case ConfirmOption:
        confirmDelete_ = !confirmDelete_;
        return;
    case OpenDataFolder: return openDataFolder();
    case HideWindow: return c_.view.hide();
    }
}

bool Templates::checked(TemplateAction action) const {
    // Only these two actions are toggles that the menu shows checked.
    if (action == TemplateAction::DisplayOption) return displayOption_;
    if (action == TemplateAction::ConfirmOption) return confirmDelete_;
    return false;
}

void Templates::addNode(bool child) {
    if (!checkSelected()) return;
    const std::u16string data = c_.view.dataText();
    if (!checkDataLength(data)) return;
    const std::u16string name = trimmedName();
    if (name.empty()) {
        c_.dialogs.message(std::u16string(kAddNameEmpty));
        return;
    }
    if (name == kTemplateNotice || data == kTemplateNotice) {
        c_.dialogs.message(std::u16string(kAddInputWrong));
        return;
    }
    if (!storeUsable()) return;
    finishFill();
    const NodeKey node = selected_;
    // A sibling goes under the selected node's parent, and the root counts as its own parent. For
    // example, with node 7 selected under node 3, AddSibling gives pid 3, while AddChild gives pid
    // 7.
    const NodeKey parent = child || node == RootKey ? node : tree_.parent(node);
    const std::int64_t pid = parent == RootKey ? 0 : tree_.id(parent);
    NodeKey added = NoNode;
    // If either statement throws, `added` stays NoNode, and neither the tree nor the control
    // changes.
    write([&] {
        const std::int64_t id = store_->nextId();
        const std::int64_t order = store_->insert(id, pid, name, data);
        added = tree_.add(parent, id, order, name);
    });
    if (added != NoNode) {
        TemplateViewNode view = viewNode(added, false);
        c_.view.insertNodes({&view, 1});
        tree_.setInView(added, true);
        // A parent that was a leaf now has a child, so its image becomes Branch.
        updateImage(parent);
    }
    birdSound();
}

void Templates::deleteNode(bool asked) {
    if (!checkSelected()) return;
    // The question is asked before the root check, so selecting the root and answering yes still
    // ends with the root error.
    if (asked && confirmDelete_ &&
        !c_.dialogs.confirm(std::u16string(kDeleteQuestion), std::u16string(kDeleteQuestionTitle)))
        return;
    if (selected_ == RootKey) {
        c_.dialogs.error(std::u16string(kRootNotDeletable));
        return;
    }
    if (!storeUsable()) return;
    finishFill();
    const NodeKey node = selected_;
    const NodeKey parent = tree_.parent(node);
    std::vector<std::int64_t> ids;
    // Every row number of the subtree, in pre-order; the store deletes all of them or none.
    for (NodeKey k : tree_.subtree(node)) ids.push_back(tree_.id(k));
    if (write([&] { store_->remove(ids); })) {
        // The tree control moves the selection when the selected node goes; it reports where.
        selected_ = NoNode;
        c_.view.removeNode(node);
        tree_.remove(node);
        // The parent's image may turn back to Leaf once its last child is gone.
        updateImage(parent);
    }
    birdSound();
}

void Templates::rename() {
    if (!checkSelected()) return;
    const std::u16string name = trimmedName();
    if (name.empty()) {
        c_.dialogs.message(std::u16string(kRenameNameEmpty));
        return;
    }
    if (!storeUsable()) return;
    const NodeKey node = selected_;
    if (write([&] { store_->rename(tree_.id(node), name); })) {
        tree_.setCaption(node, name);
        // A fill adds nodes in batches, so the control may not hold this node yet; that node takes
        // the tree's caption when it is added.
        if (tree_.inView(node)) c_.view.setNodeCaption(node, name);
    }
    birdSound();
}

// Returns whether the control keeps the edited label; no text means the edit was cancelled. Unlike
// rename, the text is neither trimmed nor cut.
bool Templates::labelEdited(NodeKey key, const std::optional<std::u16string>& text) {
    if (!text || !tree_.alive(key)) return false;
    if (key == RootKey) {
        // The root is no row: its caption changes on screen only, until the next fill.
        tree_.setCaption(key, *text);
        return true;
    }
    if (!storeUsable()) return false;
    const bool written = write([&] { store_->rename(tree_.id(key), *text); });
    if (written) tree_.setCaption(key, *text);
    birdSound();
    return written;
}

void Templates::saveData() {
    if (!checkSelected()) return;
    storeData(c_.view.dataText());
}

// With node data "A" and "B" in the box, the stored data becomes "A\r\nB".
void Templates::appendData() {
    if (!checkSelected()) return;
    // The node's data, a line break, and what the box holds; the box keeps its own text.
    storeData(nodeText(selected_) + u"\r\n" + c_.view.dataText());
}

void Templates::storeData(const std::u16string& data) {
    // The length is checked after joining, so appending can fail where saving the box alone would
    // not.
    if (!checkDataLength(data)) return;
    if (data == kTemplateNotice) {
        c_.dialogs.message(std::u16string(kDataInputWrong));
        return;
    }
    if (selected_ == RootKey) {
        c_.dialogs.error(std::u16string(kRootNotEditable));
        return;
    }
    if (!storeUsable()) return;
    const NodeKey node = selected_;
    // Data is not kept in the tree, so only the row changes.
    write([&] { store_->saveText(tree_.id(node), data); });
    birdSound();
}

void Templates::pasteInto(bool dataBox) {
    const std::optional<std::u16string> text = c_.clipboard.readText();
    if (!text) {
        c_.dialogs.message(std::u16string(kClipboardBusy));
        return;
    }
    // An empty clipboard text still replaces the box's content.
    if (dataBox) c_.view.setDataText(*text);
    else c_.view.setNameText(*text);
}

void Templates::copyNodeText(bool name) {
    // A node without data copies nothing, and no message is shown.
    if (selected_ == NoNode || !tree_.alive(selected_)) return;
    const std::u16string text = name ? tree_.caption(selected_) : nodeText(selected_);
    if (text.empty()) return;
    // The program's own copy: the history does not record it.
    if (!c_.monitor.putOwnText(text)) c_.dialogs.message(std::u16string(kClipboardBusy));
}

bool Templates::copyDataToList() {
    if (selected_ == NoNode || !tree_.alive(selected_)) return false;
    const std::u16string text = nodeText(selected_);
    if (text.empty()) return false;
    // Not marked as the program's own: the monitor records it as a new history entry.
    if (c_.clipboard.writeText(text)) return true;
    c_.dialogs.message(std::u16string(kClipboardBusy));
    return false;
}

void Templates::copyDataToFavourites() {
    if (!copyDataToList()) return;
    const std::u16string text = nodeText(selected_);
    // The history entry comes first, then the favourite, as when the user adds it from the list.
    for (int i = 0; i < CaptureWaits && c_.options.monitoring; ++i) {
        // Polls the history's last row until it matches the copied text, or until CaptureWaits
        // steps have passed; with monitoring off there is no wait at all.
        const int rows = c_.store.count();
        if (rows > 0 && c_.store.text(rows - 1) == text) break;
        c_.loop.sleepPumping(CaptureWaitMs);
    }
    // The favourite is added even when the history never showed the text.
    c_.outlets.addToFavourites(text);
}

void Templates::expandSelected(bool expand) {
    if (selected_ == NoNode || !tree_.alive(selected_)) return;
    finishFill();
    // With `all` set, everything below the node opens or closes too.
    c_.view.expandNode(selected_, expand, true);
}

void Templates::expandAll(bool expand) {
    finishFill();
    // The root becomes the selection, so a node hidden by folding is never left selected.
    selected_ = RootKey;
    c_.view.selectNode(RootKey);
    c_.view.expandNode(RootKey, expand, true);
}

void Templates::initialise() {
    expandAll(false);
    // Everything is folded first, then only the root's own children are shown.
    c_.view.expandNode(RootKey, true, false);
}

void Templates::chooseFont(bool tree) {
    Options& o = c_.options;
    // References into the options, so the chosen font is written back to the settings as well as
    // applied.
    std::u16string& face = tree ? o.templateTreeFontName : o.templateBoxFontName;
    int& size = tree ? o.templateTreeFontSize : o.templateBoxFontSize;
    const std::optional<FontChoice> chosen = c_.view.chooseFont({face, size});
    if (!chosen) return;
    face = chosen->face;
    size = chosen->size;
    if (tree) c_.view.setTreeFont(*chosen);
    else c_.view.setDataFont(*chosen);
}

void Templates::displayCheckClicked(bool checked) { setDisplay(checked); }

void Templates::setDisplay(bool on) {
    displayOption_ = on;
    c_.view.setDisplayCheck(on);
    if (!on) {
        c_.view.setStatusText(std::u16string(kTemplateNotice));
        return;
    }
    // With display on, the status line shows the reason the database failed to open, or stays
    // empty.
    c_.view.setStatusText(openError_);
    if (selected_ != NoNode && tree_.alive(selected_)) showNode(selected_);
}

void Templates::showNode(NodeKey key) {
    c_.view.setNameText(tree_.caption(key));
    c_.view.setDataText(nodeText(key));
}

// --- tree events ---

void Templates::nodeSelected(NodeKey key) {
    // A key whose node is gone becomes NoNode, so later actions ask for a selection.
    selected_ = tree_.alive(key) ? key : NoNode;
    if (displayOption_ && selected_ != NoNode) showNode(selected_);
}

void Templates::nodeClicked() {
    if (selected_ == NoNode || !tree_.alive(selected_) || !displayOption_) return;
    // Each check reads the node's data from the database; the boxes are rewritten only when they
    // differ from it.
    if (c_.view.nameText() == tree_.caption(selected_) && c_.view.dataText() == nodeText(selected_)) return;
    showNode(selected_);
}

bool Templates::nodeDoubleClicked() {
    // Only leaves are handled; for a node with children the event is left to the control, which
    // opens or closes it.
    if (selected_ == NoNode || !tree_.alive(selected_) || tree_.hasChildren(selected_)) return false;
    copyNodeText(false);
    c_.view.hide();
    // The main window is minimized only when it is not already minimized, no form fill is running,
    // and the stay-on-top option is off.
    if (!c_.mainView.isMinimized() && !c_.paste.formFillActive && !c_.options.stayOnTop) c_.mainView.minimize();
    if (c_.options.pasteAfterDoubleClick) {
        c_.loop.sleepPumping(PasteDelayMs);
        c_.outlets.pasteIntoFocusedWindow();
        c_.cues.play(PasteSound);
    }
    return true;
}

void Templates::enterPressed() {
    // The boxes are refreshed first, then Enter acts as a double click.
    nodeClicked();
    nodeDoubleClicked();
}

}  // namespace tessarin
