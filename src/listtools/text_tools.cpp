/*
 * Carries out the text commands over the HistoryStore's entries. A command on the current entry
 * takes its row from currentRow, asks through acceptCodepageLoss when its conversion uses the code
 * page, and hands the new text to rewriteCurrent, which calls the ListEditor only when the text
 * differs. The filters and the reversal build the row indices to keep, in their new order, and
 * pass them to the editor's keepEntries. mergeChecked instead puts its result on the clipboard and
 * changes nothing in the list itself. Rows are read directly from the store, and changes to the
 * list go only through the editor.
 */
#include "listtools/text_tools.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/text.h"
#include "listtools/list_progress.h"
#include "listtools/text_transforms.h"

namespace tessarin {

namespace {

std::u16string fill(std::u16string_view pattern, long long a, long long b) {
    std::u16string s(pattern);
    // The pattern must hold both %1 and %2. The first %1 is replaced, then the first %2; for
    // example, a=12000 and b=10000 fill the merge message's two numbers.
    s.replace(s.find(u"%1"), 2, toU16(a));
    s.replace(s.find(u"%2"), 2, toU16(b));
    return s;
}

}  // namespace

int TextTools::currentRow() const {
    const int row = c_.store.selected();
    // The store's selection can be -1 or lie past the last row; either case gives -1.
    return row >= 0 && row < c_.store.count() ? row : -1;
}

void TextTools::rewriteCurrent(int row, std::u16string text) {
    // When the text is equal, the editor is not called and the entry stays untouched.
    if (text == c_.store.text(row)) return;
    c_.editor.replaceEntryText(row, std::move(text));
}

bool TextTools::acceptCodepageLoss(std::u16string_view text, std::u16string_view title) {
    // The question is asked only when the code page cannot hold the text; if the user refuses, the
    // command does nothing.
    return codepageHolds(text, c_.codepage) ||
           c_.dialogs.confirm(std::u16string(kCodepageLossQuestion), std::u16string(title));
}

// --- the current entry ---

void TextTools::tabsToLineBreaks() {
    // Tab and line-break swaps take no code page, so they ask no question.
    if (const int row = currentRow(); row >= 0) rewriteCurrent(row, tessarin::tabsToLineBreaks(c_.store.text(row)));
}

void TextTools::lineBreaksToTabs() {
    if (const int row = currentRow(); row >= 0) rewriteCurrent(row, tessarin::lineBreaksToTabs(c_.store.text(row)));
}

void TextTools::toUpper() {
    const int row = currentRow();
    // Upper and lower case go through the system code page, so the loss question comes first.
    if (row < 0 || !acceptCodepageLoss(c_.store.text(row), u"转换为大写")) return;
    rewriteCurrent(row, ansiUpper(c_.store.text(row), c_.codepage));
}

void TextTools::toLower() {
    const int row = currentRow();
    if (row < 0 || !acceptCodepageLoss(c_.store.text(row), u"转换为小写")) return;
    rewriteCurrent(row, ansiLower(c_.store.text(row), c_.codepage));
}

void TextTools::removeFullWidthSpaces() {
    const int row = currentRow();
    if (row < 0 || !acceptCodepageLoss(c_.store.text(row), u"清除数据中字符 $A1$A1")) return;
    rewriteCurrent(row, tessarin::removeFullWidthSpaces(c_.store.text(row), c_.codepage));
}

void TextTools::replaceByHexCode() {
    const int row = currentRow();
    if (row < 0) return;
    const std::u16string title(kHexReplaceTitle);
    const std::optional<std::u16string> search = c_.dialogs.input({title, std::u16string(kHexSearchPrompt), {}});
    if (!search) return;
    // The search code is trimmed. A blank answer or a cancelled box ends the command with no
    // change.
    const std::u16string code(trimBlanks(*search));
    if (code.empty()) return;
    const std::optional<std::u16string> answer = c_.dialogs.input({title, std::u16string(kHexReplacePrompt), {}});
    if (!answer || trimBlanks(*answer).empty()) return;
    // The replacement is parsed against the code page; an answer it rejects is shown back,
    // trimmed, in an error.
    const std::optional<char16_t> replacement = hexReplacementCharacter(*answer, c_.codepage);
    if (!replacement) {
        c_.dialogs.error(u"'" + std::u16string(trimBlanks(*answer)) + u"' 不是有效的十六进制数值");
        return;
    }
    // The list may have changed while the boxes were open.
    if (row >= c_.store.count()) return;
    rewriteCurrent(row, tessarin::replaceByHexCode(c_.store.text(row), code, *replacement));
}

void TextTools::trim() {
    const int row = currentRow();
    if (row < 0) return;
    rewriteCurrent(row, std::u16string(trimBlanks(c_.store.text(row))));
    // The cue plays even when trimming changed nothing.
    c_.cues.play(u"鸟叫.wav");
}

void TextTools::removeLinkSuffix() {
    const int row = currentRow();
    if (row < 0) return;
    std::optional<std::u16string> cut = withoutLinkSuffix(c_.store.text(row));
    // No suffix found: no change and no cue.
    if (!cut) return;
    rewriteCurrent(row, std::move(*cut));
    c_.cues.play(u"鸟叫.wav");
}

void TextTools::wordCount() {
    if (const int row = currentRow(); row >= 0) c_.dialogs.message(wordCountMessage(c_.store.text(row), c_.codepage));
}

// --- the checked entries and the whole list ---

void TextTools::mergeChecked() {
    const auto& rows = std::as_const(c_.store).rows();
    std::vector<const HistoryEntry*> checked;
    for (const HistoryEntry& e : rows)
        if (e.checked) checked.push_back(&e);
    if (checked.size() < 2) {
        c_.dialogs.message(std::u16string(kMergeTooFewMessage), u"出错");
        return;
    }
    std::size_t length = 0;
    // Two units per entry are reserved for CR LF, one pair more than the merge uses. For example,
    // three one-character entries reserve 9 for a 7-unit result.
    for (const HistoryEntry* e : checked) length += e->str().size() + 2;
    std::u16string merged;
    merged.reserve(length);
    for (const HistoryEntry* e : checked) {
        // Comparing with the first pointer puts CR LF only between entries, never before the first
        // one.
        if (e != checked.front()) merged += u"\r\n";
        merged += e->str();
    }
    // The monitor captures the merge as a new entry; the merged entries stay.
    if (!c_.clipboard.writeText(merged)) {
        c_.dialogs.message(std::u16string(kClipboardBusyMessage), u"出错");
        return;
    }
    // The warning comes after the clipboard write, so the over-long text is already there when the
    // user reads it.
    if (merged.size() > static_cast<std::size_t>(c_.options.maxTextLength))
        c_.dialogs.message(fill(kMergeTooLongMessage, static_cast<long long>(merged.size()), c_.options.maxTextLength));
}

void TextTools::filterDuplicates() {
    if (c_.store.empty()) return;
    BusyCursor busy(c_.view);
    const auto& rows = std::as_const(c_.store).rows();
    const int n = c_.store.count();
    // Whole texts by their hashes, from the last entry upwards: in each group of equal texts the
    // last entry stays.
    std::unordered_set<std::u16string_view> seen;
    // The set holds views into the rows' own strings, so the rows must stay unchanged until the
    // loop ends.
    seen.reserve(static_cast<std::size_t>(n));
    std::vector<int> kept;
    kept.reserve(static_cast<std::size_t>(n));
    {
        ListProgress progress(c_.view);
        for (int i = n - 1; i >= 0; --i) {
            // Only the first occurrence seen from the end is kept. For texts x, y, x, rows 2 and 1
            // are kept and row 0 is dropped.
            if (seen.insert(rows[static_cast<std::size_t>(i)].str()).second) kept.push_back(i);
            progress.visited(n - i);
        }
    }
    // kept was filled from the bottom up; reversing it gives ascending rows, so [2,1] becomes
    // [1,2].
    std::reverse(kept.begin(), kept.end());
    // When nothing was dropped, the editor is not called.
    if (static_cast<int>(kept.size()) != n) c_.editor.keepEntries(kept, true);
    c_.cues.play(u"鸟叫.wav");
}

void TextTools::filterBlank() {
    if (c_.store.empty()) return;
    BusyCursor busy(c_.view);
    const auto& rows = std::as_const(c_.store).rows();
    std::vector<int> kept;
    kept.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!isBlankEntry(rows[i].str())) kept.push_back(static_cast<int>(i));
    // As with duplicates, the editor is called only when some row was blank.
    if (kept.size() != rows.size()) c_.editor.keepEntries(kept, true);
    c_.cues.play(u"鸟叫.wav");
}

void TextTools::reverse() {
    if (c_.store.empty()) return;
    BusyCursor busy(c_.view);
    std::vector<int> order(static_cast<std::size_t>(c_.store.count()));
    // Each position takes its mirror row, so four entries give 3, 2, 1, 0.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(order.size() - 1 - i);
    // In the fixed view the favourites file keeps its order until the list is saved.
    c_.editor.keepEntries(order, false);
    c_.cues.play(u"鸟叫.wav");
}

void TextTools::totals() {
    if (c_.store.empty()) return;
    const auto& rows = std::as_const(c_.store).rows();
    const auto checked = std::count_if(rows.begin(), rows.end(), [](const HistoryEntry& e) { return e.checked; });
    c_.dialogs.message(totalsMessage(c_.store.count(), static_cast<int>(checked)));
}

}  // namespace tessarin
