#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/package_budget.h"
#include "core/shared_text.h"
#include "platform/types.h"

namespace tessarin {

// Entry texts (shared_text.h) and packages (package_budget.h) are immutable and shared: moving,
// sorting and copying the list into the session archive move pointers, never bytes. The one
// change a package sees is its release by the session budget.

struct HistoryEntry {
    SharedText text = emptyText();
    SharedPackage package;  // the capture's clipboard package; null when the entry has none
    bool checked = false;

    const std::u16string& str() const { return *text; }
    // False also when the session budget released the package: the entry then acts as plain text.
    bool hasPackage() const { return holdsPackage(package); }
};

struct ArchivedEntry {
    SharedText text;
    SharedPackage package;
    bool hasPackage() const { return holdsPackage(package); }
};

enum class ListKind { None, History, Fixed };

// The entries the main window's list shows, the session archive from which the history view is
// rebuilt, and the per-view selection memory. The list control is virtual and reads rows from here;
// the tray menu is built from here when it opens, so rows and tray items cannot drift apart.
class HistoryStore {
public:
    static constexpr int EntryCapacity = 100000;
    static constexpr int Slots = EntryCapacity + 1;
    static constexpr std::size_t CaptionLength = 150;
    static constexpr std::size_t TrayTextLength = 50;
    static constexpr std::size_t TrayCaptionWidth = 11;
    static constexpr int TrayBase = 6;
    static constexpr std::u16string_view StartHint =
        u"历史文本列表框，单击为复制到剪切板，双击为复制加隐藏，填表模式按钮为切换窗口大小";

    HistoryStore();

    int count() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const HistoryEntry& at(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    const std::u16string& text(int row) const { return *at(row).text; }
    std::u16string_view caption(int row) const;
    static std::u16string_view captionOf(std::u16string_view text);
    // A tray item's caption: cut to `TrayCaptionWidth` in the multi-column menu, to `TrayTextLength`
    // in a single column ("..." marks a cut).
    static std::u16string trayCaption(std::u16string_view text, bool multiColumn = true);

    // The row that holds this very text object (a window that shows an entry finds it again
    // after moves this way); `hint` is tried first. -1 when no row holds it any more.
    int rowOf(const SharedText& text, int hint) const;

    // The rows' texts in order, for the writers.
    std::vector<const SharedText*> rowTexts() const;

    // Direct access for the list operations, which keep entries whole while they reorder. The
    // writable forms forget that the archive mirrors the list (see archiveMirrorsRows).
    std::vector<HistoryEntry>& rows() {
        archiveMirrors_ = false;
        ++version_;
        return rows_;
    }
    const std::vector<HistoryEntry>& rows() const { return rows_; }

    int selected() const { return selected_; }
    // Out-of-range rows clear the selection.
    void select(int row);

    ListKind kind() const { return kind_; }
    bool fixedViewShown() const { return kind_ == ListKind::Fixed; }
    void setKind(ListKind kind) { kind_ = kind; }

    // A capture: in the history view the entry becomes the last row, selected; the session
    // archive takes it in either view; and the history view remembers it as its selected row
    // (for the fixed view, when the history view is shown again). Returns the row, or -1 when the
    // fixed view is shown (the list stays as it is).
    int recordCapture(SharedText text, SharedPackage package);

    // Loading a list: clears the rows; entries are then added one by one.
    void clearRows();
    void addRow(SharedText text, SharedPackage package = nullptr) {
        rows_.push_back({std::move(text), std::move(package), false});
        archiveMirrors_ = false;
        ++version_;
    }

    // Session archive.
    const std::vector<ArchivedEntry>& archive() const { return archive_; }
    // For the list operations that apply one reordering to the list and its archive alike.
    std::vector<ArchivedEntry>& archiveEntries() {
        archiveMirrors_ = false;
        return archive_;
    }
    void refreshSessionArchive();
    void setArchive(std::vector<ArchivedEntry> entries) {
        archive_ = std::move(entries);
        archiveMirrors_ = false;
    }
    void clearArchive() {
        archive_.clear();
        archiveMirrors_ = false;
    }
    // Whether the archive is known to hold the list's texts and packages in the list's order:
    // set when the store copies one into the other, and by the list operations after they have
    // applied one edit to both (noteArchiveMirrorsRows); any writable access or change forgets
    // it. False does not mean they differ, only that nobody knows.
    bool archiveMirrorsRows() const { return archiveMirrors_ && rows_.size() == archive_.size(); }
    void noteArchiveMirrorsRows() { archiveMirrors_ = true; }
    // Rebuilds the rows from the archive, all unchecked.
    void rebuildFromArchive();

    // Discarded history: the archive's texts set aside when a bookmark makes an opened file the
    // archive. Packages are not kept.
    void setArchiveAsideAndRefresh();
    bool discardedAvailable() const { return discardedValid_ && !discarded_.empty(); }
    // Puts the discarded texts back as the archive (without packages). The discarded copy stays.
    void restoreDiscardedIntoArchive();

    // Check marks.
    void setChecked(int row, bool checked);
    void checkAll(bool checked);
    void invertChecks();
    // A check box was clicked (the row's new state is already set). With the range flag set and the
    // row now checked, every row between the anchor and the row is checked.
    void checkBoxClicked(int row, bool rangeFlag);

    // Every package a capture keeps goes through here, within the session budget.
    PackageBudget& packages() { return packages_; }
    const PackageBudget& packages() const { return packages_; }

    int savedHistoryIndex = 0;
    int savedFixedIndex = 0;

    // Changes whenever the rows' texts or order may have changed (any writable access counts):
    // views of the rows that keep results, such as the search box's filter, compare it.
    std::uint64_t version() const { return version_; }

private:
    // Declared first so that it outlives the packages the rows and the archive hold.
    PackageBudget packages_;
    std::vector<HistoryEntry> rows_;
    std::vector<ArchivedEntry> archive_;
    std::vector<SharedText> discarded_;
    bool discardedValid_ = false;
    bool archiveMirrors_ = false;
    std::uint64_t version_ = 0;
    int selected_ = -1;
    int anchor_ = 0;
    ListKind kind_ = ListKind::None;
};

}  // namespace tessarin
