#include "paste/fixed_entries.h"

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include <algorithm>

namespace tessarin {

namespace {

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

const std::u16string& FixedEntries::text(int position) const {
    static const std::u16string none;
    return position >= 1 && position <= Capacity ? texts_[static_cast<std::size_t>(position)] : none;
}

bool FixedEntries::load() {
    const std::filesystem::path path = c_.paths.fixedEntriesFile();
    if (!isFile(path)) {
        c_.dialogs.message(std::u16string(kFixedMissingMessage) + pathToU16(path));
        return false;
    }
    std::string bytes = readWholeFile(path);
    const TextEncoding encoding = detectEncodingFromHead(bytes);
    if (encoding == TextEncoding::UnicodeBigEndian) {
        c_.dialogs.message(std::u16string(kFixedUnknownFormatMessage));
        return false;
    }
    const auto sink = [this](std::u16string_view message) { c_.dialogs.message(std::u16string(message)); };
    EntryReader reader = encoding == TextEncoding::Ansi ? EntryReader::ansi(std::move(bytes), c_.codepage, sink)
                                                        : EntryReader::unicode(std::move(bytes), encoding, sink);
    count_ = 0;
    std::u16string entry;
    while (reader.next(entry)) {
        if (count_ == Capacity) {
            c_.dialogs.message(std::u16string(kFixedTooManyMessage) + u"2048");
            break;
        }
        texts_[static_cast<std::size_t>(++count_)] = std::move(entry);
    }
    return true;
}

std::vector<std::u16string> FixedEntries::menuCaptions() const {
    std::vector<std::u16string> captions;
    for (int n = 1; n <= std::min(count_, MenuItems); ++n) {
        const std::u16string& t = texts_[static_cast<std::size_t>(n)];
        captions.push_back(t.substr(0, MenuTextLength) + u"    （alt+" + toU16(n) + u"）");
    }
    return captions;
}

bool FixedEntries::fileIsUtf8() const { return detectEncoding(c_.paths.fixedEntriesFile()) == TextEncoding::Utf8; }

void FixedEntries::appendToFile(const std::u16string& text) {
    std::string line;
    if (text.find(u"\r\n") != std::u16string::npos)
        line = "[[begin]]\r\n" + utf16ToUtf8(text) + "\r\n[[end]]\r\n";
    else
        line = utf16ToUtf8(text) + "\r\n";
    appendToExistingFile(c_.paths.fixedEntriesFile(), line);
}

void FixedEntries::store(const std::u16string& text) {
    if (count_ == Capacity) {
        c_.dialogs.message(std::u16string(kFixedTooManyMessage) + u"2048");
        return;
    }
    texts_[static_cast<std::size_t>(++count_)] = text;
    c_.store.savedFixedIndex = count_ - 1;
    c_.cues.play(u"海浪.wav");
}

void FixedEntries::add(const std::u16string& text) {
    const std::filesystem::path path = c_.paths.fixedEntriesFile();
    if (!isFile(path)) {
        c_.dialogs.message(std::u16string(kFixedMissingMessage) + pathToU16(path));
        return;
    }
    if (!fileIsUtf8()) {
        // The whole file becomes UTF-8 first, so that the appended UTF-8 line reads back.
        c_.dialogs.message(std::u16string(kFixedToUtf8Message), u"友情提示");
        c_.views.showFixedView();
        if (!c_.fileCommands.writeList(path, 2)) return;
    }
    appendToFile(text);
    if (c_.store.fixedViewShown()) {
        c_.store.addRow(makeText(text));
        const int row = c_.store.count() - 1;
        c_.store.select(row);
        c_.paste.pastePosition = row;
        c_.view.rowsChanged();
        c_.view.selectionChanged(row);
    }
    store(text);
}

void FixedEntries::addSelectedEntry() {
    const int row = c_.store.selected();
    if (row < 0 || row >= c_.store.count() || c_.store.fixedViewShown()) return;
    add(c_.store.text(row));
}

}  // namespace tessarin
