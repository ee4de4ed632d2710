/*
 * Drives the single-entry viewer window from the shared context: the history store, the rewriter,
 * the clipboard, dialogs, code pages, speech and translation. openSelected records the entry's row
 * and text handle, and entryRow later hands both to the store to find the entry again before save
 * writes to it. The hexadecimal view is a HexRows snapshot of the box's text in ANSI bytes, made
 * when that view is shown and dropped when another entry opens or the window closes.
 */
#include "language/entry_viewer.h"

#include <algorithm>
#include <utility>

#include "language/chinese_variants.h"

namespace tessarin {

void EntryViewer::openSelected() {
    const int row = c_.store.selected();
    // A negative row means nothing is selected, and a row past count() would name no entry; either
    // way the window stays as it was.
    if (row < 0 || row >= c_.store.count()) return;
    row_ = row;
    text_ = c_.store.at(row).text;
    // A new entry is shown as text: the bytes of the one before would be stale.
    if (hexShown_) showTextView();
    c_.window.show();
    c_.window.setText(*text_);
}

void EntryViewer::save() {
    if (!text_) return;  // the box only holds a text handed over for reading
    std::u16string text = c_.window.text();
    // Asked afresh because the entry may have been removed or moved since it was opened.
    const int row = entryRow();
    if (row < 0) {
        // Never written over another entry; on the clipboard the monitor records it as a new one.
        c_.clipboard.writeText(text);
        c_.dialogs.message(std::u16string(kEntryGoneMessage), u"出错");
        return;
    }
    c_.rewriter.replaceEntryText(row, std::move(text));
    // The rewrite gives the row a new text, so the handle is read again. Otherwise the next
    // entryRow would look for the text that was replaced.
    row_ = row;
    text_ = c_.store.at(row).text;
}

std::u16string EntryViewer::converted(std::u16string_view text, VariantConversion conversion, const Codepage& codepage) {
    switch (conversion) {
    case VariantConversion::TraditionalGbk:
        return toTraditional(text);
    case VariantConversion::SimplifiedGbk:
        return toSimplified(text);
    case VariantConversion::TraditionalBig5:
        // The Big5 bytes are shown as if they were GBK: unreadable until converted back.
        return codepage.fromAnsi(codepage.toBig5(toTraditional(text)));
    case VariantConversion::SimplifiedBig5:
        // The reverse: the text's ANSI bytes are decoded as Big5, and the result is then
        // simplified.
        return toSimplified(codepage.fromBig5(codepage.toAnsi(text)));
    }
    // Reached only for a value outside the enum's four cases; the text comes back unchanged.
    return std::u16string(text);
}

void EntryViewer::convert(VariantConversion conversion) {
    const std::u16string text = c_.window.text();
    TextRange range = c_.window.selection();
    // With no selection, or a stale one that reaches past the text, the whole text is converted.
    // For example, an empty selection at caret 5 in a 20-unit text converts [0, 20).
    if (range.empty() || range.end > text.size()) range = {0, text.size()};
    const std::u16string_view part = std::u16string_view(text).substr(range.start, range.end - range.start);
    c_.window.replaceRange(range, converted(part, conversion, c_.codepage));
}

void EntryViewer::showHexView() {
    // A snapshot: typing after this does not change the bytes until the hexadecimal view is shown
    // again.
    hex_ = HexRows(c_.codepage.toAnsi(c_.window.text()));
    hexShown_ = true;
    c_.window.showHexView(true);
}

void EntryViewer::showTextView() {
    hexShown_ = false;
    c_.window.showHexView(false);
}

void EntryViewer::copySelectedHex() {
    if (!hexShown_) return;
    const std::string_view bytes = hex_.slice(c_.window.hexSelection());
    if (bytes.empty()) return;
    // writeText fails when another program holds the clipboard.
    if (!c_.clipboard.writeText(HexRows::hexDigits(bytes))) c_.dialogs.message(std::u16string(kViewerClipboardBusy), u"出错");
}

void EntryViewer::showSelectedBytes() {
    if (!hexShown_) return;
    const std::string_view bytes = hex_.slice(c_.window.hexSelection());
    if (bytes.empty()) return;
    c_.dialogs.message(c_.codepage.fromAnsi(bytes));
}

std::u16string EntryViewer::selectedText() {
    const TextRange range = c_.window.selection();
    if (range.empty()) return {};
    const std::u16string text = c_.window.text();
    // A selection that reaches past the text gives nothing rather than a cut-off part.
    if (range.end > text.size()) return {};
    return text.substr(range.start, range.end - range.start);
}

void EntryViewer::startReading(bool asEnglish) {
    const std::u16string text = c_.window.text();
    // Clamped so that substr cannot throw when the caret lies past the text.
    const std::size_t caret = std::min(c_.window.selection().start, text.size());
    c_.speech.startReading(text.substr(caret), asEnglish);
}

void EntryViewer::stopReading() { c_.speech.stopReading(); }

void EntryViewer::voiceOptions() { c_.speech.showVoiceOptions(); }

void EntryViewer::mouseReleased() {
    const std::u16string selection = selectedText();
    if (!selection.empty()) c_.speech.readSelection(selection, SelectionReading::MouseUp);
}

void EntryViewer::readSelectionKey(bool ctrlHeld) {
    const std::u16string selection = selectedText();
    if (!selection.empty()) c_.speech.readSelection(selection, ctrlHeld ? SelectionReading::CtrlF8 : SelectionReading::F8);
}

void EntryViewer::lookUpSelection() {
    const std::u16string selection = selectedText();
    if (!selection.empty()) c_.translation.quickLookup(selection, LookupRequester::Viewer);
}

void EntryViewer::pauseOrResumeKey() { c_.speech.pauseOrResume(); }

void EntryViewer::help() { c_.dialogs.message(std::u16string(kViewerHelp)); }

void EntryViewer::textChanged() {
    // Any edit ends the reading, since what is being read no longer matches the box.
    if (c_.speech.reading()) c_.speech.stopReading();
}

void EntryViewer::closed() {
    // Going back to the text view keeps the next openSelected from starting over stale bytes.
    if (hexShown_) showTextView();
    c_.speech.stopReading();
}

}  // namespace tessarin
