#include "listtools/list_editing.h"

#include <cstdint>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/prefetch.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "listtools/list_progress.h"
#include "listtools/sort_key_list.h"

namespace tessarin {

namespace {

// The entries at `order` (old positions, in their new order) become the whole vector; entries not
// named are dropped. Entries are moved, so shared texts and packages are not touched.
template <class T>
void reorder(std::vector<T>& v, const std::vector<int>& order) {
    std::vector<T> out;
    out.reserve(std::max(v.capacity(), order.size()));
    for (int i : order) out.push_back(std::move(v[static_cast<std::size_t>(i)]));
    v.swap(out);
}

// How many entries ahead the passes that follow pointers ask for the memory they will read.
constexpr std::size_t Ahead = 8;
constexpr std::size_t ReleaseAhead = 16;

// Applies `order` (old positions, in their new order: a permutation) to the rows and, when given,
// to the archive at the same time, in place: one walk along each cycle of the permutation, without
// a second copy of either vector.
void permute(std::vector<HistoryEntry>& rows, std::vector<ArchivedEntry>* archive, const std::vector<int>& order) {
    std::vector<bool> placed(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (placed[i] || static_cast<std::size_t>(order[i]) == i) continue;
        HistoryEntry row = std::move(rows[i]);
        ArchivedEntry archived;
        if (archive) archived = std::move((*archive)[i]);
        // A second cursor walks the cycle a few steps ahead and asks for the entries to come.
        std::size_t ahead = i;
        const auto askAhead = [&] {
            const auto next = static_cast<std::size_t>(order[ahead]);
            if (next == i) return false;
            ahead = next;
            prefetch(&rows[ahead]);
            if (archive) prefetch(&(*archive)[ahead]);
            return true;
        };
        for (std::size_t k = 0; k < Ahead && askAhead(); ++k) {
        }
        std::size_t j = i;
        for (;;) {
            placed[j] = true;
            const auto from = static_cast<std::size_t>(order[j]);
            if (from == i) break;
            rows[j] = std::move(rows[from]);
            if (archive) (*archive)[j] = std::move((*archive)[from]);
            j = from;
            askAhead();
        }
        rows[j] = std::move(row);
        if (archive) (*archive)[j] = std::move(archived);
    }
}

// Asks for an entry's reference counts, which lie scattered in memory, some entries before the
// passes that release many entries reach it.
void prefetchCounts(const HistoryEntry& entry) {
    entry.text.prefetchCount();
    if (entry.package) prefetch(entry.package.get());
}

// Drops an entry's references from the list and from the archive that shares them, one right after
// the other, while the reference counts are in the cache.
void releaseTogether(HistoryEntry& row, ArchivedEntry& archived) {
    row.text.reset();
    row.package.reset();
    archived = {};
}

template <class T>
void rotateEntry(std::vector<T>& v, int source, int f) {
    const auto at = [&](int i) { return v.begin() + i; };
    if (f < source)
        std::rotate(at(f), at(source), at(source + 1));
    else if (f > source)
        std::rotate(at(source), at(source + 1), at(f + 1));
}

}  // namespace

ListEditor::ListEditor(ListEditContext context) : c_(context) {}

// --- shared steps ---

bool ListEditor::fixedFileIsTarget() const {
    return c_.store.fixedViewShown() && !c_.files.saveFile.empty() && c_.files.saveFile == c_.paths.fixedEntriesFile();
}

void ListEditor::saveFixedEntries() {
    BusyCursor busy(c_.view);
    const std::filesystem::path path = c_.paths.fixedEntriesFile();
    if (!fixedFileMayBeWritten(c_.files, c_.paths, c_.dialogs)) return;
    try {
        // As "保存" does: an ANSI file stays ANSI, anything else is written as UTF-8.
        std::error_code ec;
        const TextEncoding encoding =
            std::filesystem::exists(path, ec) ? detectEncodingOfFile(path) : TextEncoding::Ansi;
        std::vector<std::u16string_view> texts;
        texts.reserve(c_.store.rows().size());
        for (const HistoryEntry& e : c_.store.rows()) texts.push_back(e.str());
        const std::string bytes = encoding == TextEncoding::Ansi ? writeEntriesAnsi(texts, c_.codepage)
                                                                 : writeEntriesUtf8(texts);
        writeFileAtomically(path, bytes);
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
        return;
    }
    c_.fixedEntries.reload();
}

bool ListEditor::archiveMirrorsList() const {
    const HistoryStore& store = c_.store;
    if (store.fixedViewShown()) return false;
    if (store.archiveMirrorsRows()) return true;
    const auto& rows = store.rows();
    const auto& archive = store.archive();
    if (rows.size() != archive.size()) return false;
    // Pointer comparisons only: the shared texts and packages themselves stay untouched.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].text != archive[i].text || rows[i].package != archive[i].package) return false;
    return true;
}

void ListEditor::afterChange(bool archiveMirrored, const std::function<void(std::vector<ArchivedEntry>&)>& sameEdit) {
    if (!c_.store.fixedViewShown()) {
        // When the archive held the list already, the same edit keeps it equal to the list.
        if (archiveMirrored && sameEdit) {
            sameEdit(c_.store.archiveEntries());
            c_.store.noteArchiveMirrorsRows();
        } else
            c_.store.refreshSessionArchive();
    } else if (fixedFileIsTarget()) {
        saveFixedEntries();
    }
}

void ListEditor::selectAndShow(int row) {
    c_.store.select(row);
    c_.view.selectionChanged(c_.store.selected());
}

// --- rewrites and filters by content ---

void ListEditor::replaceEntryText(int row, std::u16string text, SharedPackage package) {
    if (row < 0 || row >= c_.store.count()) return;
    const bool mirrored = archiveMirrorsList();
    const SharedText shared = makeText(std::move(text));
    HistoryEntry& entry = c_.store.rows()[static_cast<std::size_t>(row)];
    entry.text = shared;
    entry.package = package;
    c_.view.rowsChanged();
    afterChange(mirrored, [&](std::vector<ArchivedEntry>& a) { a[static_cast<std::size_t>(row)] = {shared, package}; });
}

void ListEditor::keepEntries(const std::vector<int>& order, bool fixedFileFollows) {
    const bool mirrored = archiveMirrorsList();
    auto& rows = c_.store.rows();
    const int selected = c_.store.selected();
    int newSelected = -1;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == selected) newSelected = static_cast<int>(i);
    reorder(rows, order);
    c_.view.rowsChanged();
    selectAndShow(newSelected);
    if (!c_.store.fixedViewShown() || fixedFileFollows)
        afterChange(mirrored, [&](std::vector<ArchivedEntry>& a) { reorder(a, order); });
    c_.bookmarks.clearSilently();
}

// --- moves ---

bool ListEditor::moveEntry(int source, int d) {
    const int n = c_.store.count();
    // Putting an entry before itself changes nothing.
    if (source < 0 || source >= n || d < 0 || d > n || d == source) return false;
    const int f = d < source ? d : d - 1;
    // Asked before the writable rows(), which forgets what the store knows of its archive.
    const bool mirrored = archiveMirrorsList();
    auto& rows = c_.store.rows();
    rotateEntry(rows, source, f);
    // The moved entry is a new item of the list control: it arrives unchecked.
    rows[static_cast<std::size_t>(f)].checked = false;
    c_.view.rowsChanged();
    selectAndShow(f);

    afterChange(mirrored, [&](std::vector<ArchivedEntry>& a) { rotateEntry(a, source, f); });
    if (!c_.store.fixedViewShown() && !c_.bookmarks.list.empty()) {
        c_.bookmarks.list.followMove(source, f);
        c_.view.rowsChanged();
    }
    return true;
}

void ListEditor::moveUp() {
    const int s = c_.store.selected();
    if (s > 0) moveEntry(s, s - 1);
}

void ListEditor::moveDown() {
    const int s = c_.store.selected();
    if (s >= 0 && s < c_.store.count() - 1) moveEntry(s, s + 2);
}

void ListEditor::moveToTop() {
    const int s = c_.store.selected();
    if (s > 0) moveEntry(s, 0);
}

void ListEditor::moveToBottom() {
    const int s = c_.store.selected();
    if (s >= 0 && s < c_.store.count() - 1) moveEntry(s, c_.store.count());
}

void ListEditor::dropOn(int target) {
    const int s = c_.store.selected();
    if (s < 0 || target < 0 || target >= c_.store.count() || target == s) return;
    moveEntry(s, target);
}

namespace {

// The checked entries as one block at the top (or bottom), in their former order; the others keep
// their order. One pass instead of a move per checked entry. Returns the old positions in their
// new order.
std::vector<int> checkedBlockOrder(const std::vector<HistoryEntry>& rows, bool toTop) {
    std::vector<int> order;
    order.reserve(rows.size());
    for (bool checked : {toTop, !toTop})
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].checked == checked) order.push_back(static_cast<int>(i));
    return order;
}

std::vector<int> inverse(const std::vector<int>& order) {
    std::vector<int> position(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) position[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    return position;
}

}  // namespace

void ListEditor::moveCheckedBlock(bool toTop) {
    if (c_.store.empty()) return;
    const bool mirrored = archiveMirrorsList();
    auto& rows = c_.store.rows();
    const bool any = std::any_of(rows.begin(), rows.end(), [](const HistoryEntry& e) { return e.checked; });
    if (any) {
        const std::vector<int> order = checkedBlockOrder(rows, toTop);
        reorder(rows, order);
        c_.view.rowsChanged();
        selectAndShow(toTop ? 0 : c_.store.count() - 1);
        afterChange(mirrored, [&](std::vector<ArchivedEntry>& a) { reorder(a, order); });
        if (!c_.store.fixedViewShown() && !c_.bookmarks.list.empty()) {
            c_.bookmarks.list.followPermutation(inverse(order));
            c_.view.rowsChanged();
        }
    }
    c_.cues.play(u"鸟叫.wav");
}

void ListEditor::moveCheckedToTop() { moveCheckedBlock(true); }

void ListEditor::moveCheckedToBottom() { moveCheckedBlock(false); }

// --- deletions ---

void ListEditor::deleteOne() {
    const int c = c_.store.selected();
    if (c_.store.empty() || c < 0 || c >= c_.store.count()) return;
    const bool mirrored = archiveMirrorsList();
    auto& rows = c_.store.rows();
    rows.erase(rows.begin() + c);
    c_.view.rowsChanged();
    // The next entry takes the deleted one's place.
    selectAndShow(c < c_.store.count() ? c : -1);
    afterChange(mirrored, [&](std::vector<ArchivedEntry>& a) { a.erase(a.begin() + c); });
    if (!c_.store.fixedViewShown() && !c_.bookmarks.list.empty()) {
        c_.bookmarks.list.rowDeleted(c, c_.store);
        c_.view.rowsChanged();
    }
}

void ListEditor::deleteUnchecked() {
    if (c_.store.empty()) return;
    BusyCursor busy(c_.view);
    const bool mirrored = archiveMirrorsList();
    auto& rows = c_.store.rows();
    std::vector<ArchivedEntry>* archive = mirrored ? &c_.store.archiveEntries() : nullptr;
    const int selected = c_.store.selected();
    int newSelected = -1;
    // One pass over the list (and the archive beside it when it mirrors the list): checked
    // entries move up into place, and the others of a mirrored pair release their references
    // there and then (otherwise when they are written over or cut off). Every entry is visited
    // once, while its memory is at hand, however long the list.
    std::size_t kept = 0;
    {
        ListProgress progress(c_.view);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (archive && i + ReleaseAhead < rows.size() && !rows[i + ReleaseAhead].checked)
                prefetchCounts(rows[i + ReleaseAhead]);
            if (rows[i].checked) {
                if (static_cast<int>(i) == selected) newSelected = static_cast<int>(kept);
                if (i != kept) {
                    rows[kept] = std::move(rows[i]);
                    if (archive) (*archive)[kept] = std::move((*archive)[i]);
                }
                ++kept;
            } else if (archive) {
                releaseTogether(rows[i], (*archive)[i]);
            }
            progress.visited(static_cast<int>(i) + 1);
        }
    }
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end());
    c_.view.rowsChanged();
    selectAndShow(newSelected);
    afterChange(mirrored, [&](std::vector<ArchivedEntry>& a) { a.erase(a.begin() + static_cast<std::ptrdiff_t>(kept), a.end()); });
    c_.bookmarks.clearSilently();
}

void ListEditor::clearList() {
    if (c_.store.empty()) return;
    const bool fixed = c_.store.fixedViewShown();
    if (fixed) {
        if (!c_.dialogs.confirm(u"这将永久丢失，不可恢复！你确信全部删除固定条目（收藏夹）吗?", u"固定条目全部删除确认"))
            return;
        if (!c_.dialogs.confirm(u"请再次确认，固定条目.txt 这个文件将被清空，你真的确信全部删除固定条目（收藏夹）吗?",
                                u"固定条目全部删除再次确认"))
            return;
    }
    BusyCursor busy(c_.view);
    if (archiveMirrorsList()) {
        // List and archive share every text and package: release each pair together, while its
        // reference counts are still in the cache.
        auto& rows = c_.store.rows();
        auto& archive = c_.store.archiveEntries();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i + ReleaseAhead < rows.size()) prefetchCounts(rows[i + ReleaseAhead]);
            releaseTogether(rows[i], archive[i]);
        }
    }
    c_.store.clearRows();
    c_.view.rowsChanged();
    c_.view.selectionChanged(-1);
    if (!fixed)
        c_.store.clearArchive();
    else if (fixedFileIsTarget())
        saveFixedEntries();
    c_.files.saveFile.clear();
    c_.files.currentFile.clear();
    c_.monitor.forgetLastCapture();
    c_.monitor.clearSystemClipboard(false);
    c_.bookmarks.clearSilently();
    c_.cues.play(u"全部删除.wav");
}

// --- sort ---

void ListEditor::sort() {
    if (c_.store.empty()) return;
    const bool mirrored = archiveMirrorsList();
    auto& rows = c_.store.rows();
    const TextCompare& compare = c_.textCompare;
    const int n = c_.store.count();
    // The captions' sort keys side by side; their order comes from radix passes over the keys'
    // leading bytes, so the sort stays linear also when the list no longer fits the caches.
    SortKeyList keys(static_cast<std::size_t>(n));
    // Only the captions count: a line of a loaded file is decoded only that far.
    std::u16string scratch;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The texts lie scattered in memory: ask for them a few entries ahead, each text's
        // characters after its text object.
        if (i + 2 * Ahead < rows.size()) rows[i + 2 * Ahead].text.prefetchObject();
        if (i + Ahead < rows.size()) rows[i + Ahead].text.prefetchHead(HistoryStore::CaptionLength);
        compare.appendSortKey(rows[i].text.head(HistoryStore::CaptionLength, scratch), keys.buffer());
        keys.endKey();
    }
    const std::vector<int> order = keys.stableOrder();
    const int selected = c_.store.selected();
    int newSelected = -1;
    {
        ListProgress progress(c_.view);
        for (int i = 0; i < n; ++i) {
            if (order[static_cast<std::size_t>(i)] == selected) newSelected = i;
            if (n > 200) progress.visited(i + 1);
        }
    }
    // An archive that holds the list takes the same order in the same walk.
    permute(rows, mirrored ? &c_.store.archiveEntries() : nullptr, order);
    c_.view.rowsChanged();
    selectAndShow(newSelected);
    afterChange(mirrored, [](std::vector<ArchivedEntry>&) {});
    // Bookmarks keep their positions.
    if (!c_.bookmarks.list.empty()) c_.view.rowsChanged();
}

// --- inserts ---

bool ListEditor::waitForCapture(const std::u16string& text) {
    const auto lastIs = [&] { return !c_.store.empty() && c_.store.caption(c_.store.count() - 1) == text; };
    for (int round = 0; round < CaptureWaitRounds; ++round) {
        c_.loop.pumpPending();
        if (lastIs()) return true;
        c_.loop.sleepPumping(CaptureWaitMs);
    }
    return false;
}

void ListEditor::insertText(std::u16string text) {
    // The text goes through the system code page, as the clipboard round trip of menus does.
    text = c_.codepage.fromAnsi(c_.codepage.toAnsi(text));
    const int t = c_.store.selected();
    if (!c_.store.fixedViewShown()) {
        c_.clipboard.writeText(text);
        if (waitForCapture(text) && t >= 0) moveEntry(c_.store.count() - 1, t);
        return;
    }
    // The fixed entries take the text from the history: capture it there, add it, come back.
    c_.views.showHistory();
    c_.clipboard.writeText(text);
    if (!waitForCapture(text) || c_.store.selected() != c_.store.count() - 1) return;
    c_.fixedEntries.addSelectedEntry();
    c_.views.showFixedView();
    if (t >= 0 && !c_.store.empty()) moveEntry(c_.store.count() - 1, t);
}

void ListEditor::insertSeparator() {
    if (!c_.options.monitoring) {
        c_.dialogs.message(u"请打开剪切板监视再操作！", u"出错");
        return;
    }
    insertText(separatorText());
}

void ListEditor::insertSelection() {
    if (!c_.options.monitoring) {
        c_.dialogs.message(u"请打开剪切板监视再操作！", u"出错");
        return;
    }
    std::u16string selection = c_.view.editSelection();
    if (selection.empty()) return;
    insertText(std::move(selection));
}

void ListEditor::scrollToLast() {
    if (c_.store.empty()) return;
    selectAndShow(c_.store.count() - 1);
}

}  // namespace tessarin
