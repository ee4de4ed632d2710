/*
 * Implements the formatted view's actions. Opening the selected entry puts it back on the
 * clipboard (its stored package when formatted paste is on, else its text) and shows the richest
 * document its package holds. Saving copies the editor's content through the clipboard and stores
 * the result as the entry's text and package. Package and HTML files are read, within the copy
 * size limit, into the editor and written atomically; after a package file is loaded or saved, the
 * view's entry is selected and clicked again. readOnly_ blocks edits while the introduction is
 * shown, until closed() clears it.
 */
#include "listtools/formatted_view.h"

#include <memory>
#include <system_error>
#include <utility>

#include "base/files.h"
#include "base/text.h"
#include "listtools/rich_text.h"

namespace tessarin {

namespace {

// std::string::find returns npos when there is no NUL, and the min with size() then keeps all the
// data; for example, "{\rtf1}\0\0" gives "{\rtf1}".
std::string untilNul(const Bytes& data) {
    std::string s(data.begin(), data.end());
    s.resize(std::min(s.find('\0'), s.size()));
    return s;
}

// Reads little-endian UTF-16 units up to the first zero unit and drops a trailing odd byte; for
// example, bytes 41 00 42 00 00 00 give u"AB".
std::u16string unicodeTextOf(const Bytes& data) {
    std::u16string t;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) break;
        t += unit;
    }
    return t;
}

}  // namespace

// Three separate passes make the format decide, not the record order: any non-empty RTF record
// wins over any HTML record, and HTML with at least one run wins over the unnamed Unicode text
// record. `text` is used only when none of these yields a document.
std::string FormattedView::documentOf(const std::vector<PackageRecord>& records, std::u16string_view text,
                                      const Codepage& codepage) {
    for (const PackageRecord& r : records)
        if (r.name == u"Rich Text Format")
            if (std::string rtf = untilNul(r.data); !rtf.empty()) return rtf;
    for (const PackageRecord& r : records)
        if (r.name == u"HTML Format")
            if (const std::optional<std::u16string> html = clipboardHtml(r.data)) {
                const StyledText runs = parseHtml(*html);
                if (!runs.empty()) return toRtf(runs, codepage);
            }
    for (const PackageRecord& r : records)
        if (r.format == cf::UnicodeText && r.name.empty()) return toRtf(fromPlainText(unicodeTextOf(r.data)), codepage);
    return toRtf(fromPlainText(text), codepage);
}

int FormattedView::entryRow() const {
    // The entry moved: it is found by its text object, which no other entry shares.
    return c_.store.rowOf(text_, row_);
}

void FormattedView::openCurrent() {
    const int row = c_.store.selected();
    // With no valid selection, row_ and text_ keep the entry shown before.
    if (row < 0 || row >= c_.store.count()) return;
    const HistoryEntry& entry = c_.store.at(row);
    row_ = row;
    text_ = entry.text;
    std::vector<PackageRecord> records;
    {
        // The clipboard write is made inside the monitor's own-change scope, and succeeded() is
        // called only when the package was restored or the text was written.
        auto own = c_.monitor.ownChange(entry.str());
        bool restored = false;
        if (c_.options.formattedPaste && entry.hasPackage()) {
            try {
                // Decoding comes first, so a damaged package throws before restorePackage runs;
                // restored then stays false and the plain text is written instead.
                records = decodePackage(*entry.package);
                restorePackage(c_.clipboard, c_.loop, *entry.package);
                restored = true;
            } catch (const PackageFormatError&) {
                // A damaged package still leaves the entry's text to show.
                records.clear();
            }
        }
        if (restored || c_.clipboard.writeText(entry.str())) own.succeeded();
    }
    c_.editor.show();
    // With no records (formatted paste off, no package, or a damaged one), the document is built
    // from the entry's text.
    c_.editor.setDocument(documentOf(records, entry.str(), c_.codepage));
}

void FormattedView::saveChanges() {
    if (readOnly_) return;
    const int row = entryRow();
    // An empty document writes an empty text to the entry, if it still exists, with no clipboard
    // round trip.
    if (c_.editor.text().empty()) {
        if (row >= 0) c_.rewriter.replaceEntryText(row, std::u16string());
        return;
    }
    // An entry that is gone gets nothing; the copy is then a change like any other, which the
    // monitor records as a new entry.
    const std::optional<std::u16string> copied = [&] {
        auto own = row >= 0 ? c_.monitor.ownChange() : ClipboardMonitor::OwnChange();
        c_.editor.copyAll();
        std::optional<std::u16string> text = c_.clipboard.readText();
        if (text) own.succeeded(*text);
        return text;
    }();
    if (!copied) {
        c_.dialogs.message(u"剪切板正被其他程序占用，修改没有保存，请稍后再试。", u"出错");
        return;
    }
    if (row < 0) {
        c_.dialogs.message(std::u16string(kEntryGoneMessage), u"出错");
        return;
    }
    // Captured right after copyAll, so the package holds the formats the editor just put on the
    // clipboard.
    auto package = std::make_shared<const Bytes>(capturePackage(c_.clipboard, c_.loop));
    c_.rewriter.replaceEntryText(row, *copied, std::move(package));
    // replaceEntryText gives the entry a new text object, so text_ must follow it, or entryRow
    // would no longer find the entry.
    row_ = row;
    text_ = c_.store.at(row).text;
}

std::filesystem::path FormattedView::chooseFile(bool save, std::u16string_view filter, std::u16string_view ext) {
    const FileDialogRequest request{std::u16string(filter), 1, c_.paths.saveFolder(), {}, std::u16string(ext)};
    const std::optional<FileDialogResult> chosen = save ? c_.dialogs.saveFile(request) : c_.dialogs.openFile(request);
    return chosen ? chosen->path : std::filesystem::path();
}

std::string FormattedView::readLimited(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The limit is in MiB; for example, 10 gives 10 << 20 = 10485760 bytes. When file_size fails,
    // the check is skipped and readWholeFile reports the error.
    const auto limit = static_cast<std::uintmax_t>(c_.options.packageCopyLimitMb) << 20;
    if (!ec && size > limit) {
        std::u16string text(kFileTooLarge);
        text.replace(text.find(u"%1"), 2, toU16(c_.options.packageCopyLimitMb));
        throw FileError(utf16ToUtf8(text) + utf16ToUtf8(pathToU16(file)), file);
    }
    return readWholeFile(file);
}

void FormattedView::reactivateEntry() {
    const int row = entryRow();
    if (row < 0) return;
    c_.store.select(row);
    c_.view.selectionChanged(row);
    c_.activation.click(row);
}

void FormattedView::saveStreamFile() {
    if (readOnly_ || c_.editor.text().empty()) return;
    const std::filesystem::path file = chooseFile(true, kStreamFilter, u"liu");
    if (file.empty()) return;
    // Here succeeded() is called without a check on the copy, so the capture that follows is
    // treated as the view's own.
    auto own = c_.monitor.ownChange();
    c_.editor.copyAll();
    own.succeeded();
    const Bytes package = capturePackage(c_.clipboard, c_.loop);
    try {
        writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(package.data()), package.size()));
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
    }
    // Runs even when writing failed, so the clipboard again holds the view's entry rather than the
    // editor's copy.
    reactivateEntry();
}

std::optional<std::string> FormattedView::readOrTell(const std::filesystem::path& file) {
    try {
        return readLimited(file);
    } catch (const FileError& e) {
        c_.dialogs.message(errorText(e), u"出错");
        return std::nullopt;
    }
}

void FormattedView::loadPackageFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = readOrTell(file);
    if (!bytes) return;
    const Bytes package(bytes->begin(), bytes->end());
    std::vector<PackageRecord> records;
    try {
        records = decodePackage(package);
    } catch (const PackageFormatError&) {
        c_.dialogs.message(std::u16string(kNotAStreamFile) + pathToU16(file), u"出错");
        return;
    }
    // The editor takes the file's content directly: the clipboard keeps what the user put there
    // (the view's entry is put back on it below, as a click does).
    c_.editor.setDocument(documentOf(records, {}, c_.codepage));
    reactivateEntry();
}

void FormattedView::openStreamFile() {
    if (readOnly_) return;
    const std::filesystem::path file = chooseFile(false, kStreamFilter, {});
    if (!file.empty()) loadPackageFile(file);
}

void FormattedView::showIntroduction(bool quietWhenMissing) {
    const std::filesystem::path file = c_.paths.file(kIntroductionFile.data());
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (!quietWhenMissing) c_.dialogs.message(std::u16string(kIntroductionMissing) + pathToU16(file), u"出错");
        return;
    }
    // Set before loading, so the file actions and saveChanges return early until closed() is
    // called.
    readOnly_ = true;
    c_.editor.setEditable(false);
    c_.editor.show();
    loadPackageFile(file);
}

void FormattedView::closed() {
    readOnly_ = false;
    c_.editor.setEditable(true);
}

void FormattedView::openHtmlFile() {
    if (readOnly_) return;
    const std::filesystem::path file = chooseFile(false, kHtmlFilter, {});
    if (file.empty()) return;
    const std::optional<std::string> bytes = readOrTell(file);
    if (!bytes) return;
    // The file's bytes are decoded with the code page, reduced to styled runs and turned into rich
    // text, replacing the whole document.
    c_.editor.setDocument(toRtf(parseHtml(decodeHtmlFile(*bytes, c_.codepage)), c_.codepage));
}

void FormattedView::saveHtmlFile() {
    if (readOnly_) return;
    const std::filesystem::path file = chooseFile(true, kHtmlFilter, u"htm");
    if (file.empty()) return;
    try {
        // The editor's rich text goes through styled runs into HTML; a write failure is shown, and
        // the file is left as the atomic write leaves it.
        writeFileAtomically(file, toHtml(parseRtf(c_.editor.document(), c_.codepage)));
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
    }
}

}  // namespace tessarin
