/*
 * Keeps the favourites in memory and on disk: read fills a fixed array of shared texts at
 * positions 1..count from the favourites file, and the menu captions, the Alt+N shortcuts and the
 * clipboard items all take their text from that array through text. add appends to the file, then
 * to the fixed view when it is shown, then to the array through store. The unread_ flag left by a
 * failed read makes later actions of the user read the file again before they use positions. At
 * exit rotateFixedBackup copies the file into one of ten numbered backup slots.
 */
#include "paste/fixed_entries.h"

#include <algorithm>

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "paste/key_sender.h"

namespace tessarin {

namespace fs = std::filesystem;

namespace {

constexpr int BackupSlots = 10;

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

fs::path fixedBackupSlot(const AppPaths& paths, int n) {
    return paths.backupFolder() / fs::path(u"固定条目备份_" + toU16(n) + u".txt");
}

fs::path fixedBackupWaste(const AppPaths& paths) { return paths.backupFolder() / u"废弃箱"; }

// Whether slot 10 exists decides the whole pass. Example: slots 1..3 exist and 10 does not, so the
// loop passes 1..3 and stops at 4, and the copy goes to slot 4. With slot 10 present, each
// existing slot is moved into the waste folder, no free slot is chosen, and the copy lands in slot
// 1.
fs::path rotateFixedBackup(const AppPaths& paths) {
    const bool full = isFile(fixedBackupSlot(paths, BackupSlots));
    fs::path target = fixedBackupSlot(paths, 1);
    for (int n = 1; n <= BackupSlots; ++n) {
        const fs::path slot = fixedBackupSlot(paths, n);
        const bool present = isFile(slot);
        if (present && full) {
            const fs::path waste = fixedBackupWaste(paths);
            fs::create_directories(waste);
            // overwrite_existing lets a later full rotation replace the files of the same name
            // that an earlier one left in the waste folder.
            fs::copy_file(slot, waste / slot.filename(), fs::copy_options::overwrite_existing);
            fs::remove(slot);
        } else if (!present && !full) {
            target = slot;  // the lowest free slot
            break;
        }
    }
    // No step before this one has to have created the backup folder, so it is made here; any
    // failure here or above throws to the caller.
    fs::create_directories(paths.backupFolder());
    fs::copy_file(paths.fixedEntriesFile(), target, fs::copy_options::overwrite_existing);
    return target;
}

// Index 0 of texts_ is never used, so a position is its index; an out-of-range position and an
// empty slot both give the same static empty string, whose reference stays valid.
const std::u16string& FixedEntries::text(int position) const {
    static const std::u16string none;
    if (position < 1 || position > Capacity) return none;
    const SharedText& t = texts_[static_cast<std::size_t>(position)];
    return t ? *t : none;
}

bool FixedEntries::load() { return read(true); }

// unread_ is set only when reading the bytes throws and cleared once they are in; a missing file
// leaves it as it was.
bool FixedEntries::read(bool tell) {
    const fs::path path = c_.paths.fixedEntriesFile();
    if (!isFile(path)) {
        if (tell) c_.dialogs.message(std::u16string(kFixedMissingMessage) + pathToU16(path));
        return false;
    }
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const FileError& e) {
        unread_ = true;
        if (tell)
            c_.dialogs.message(std::u16string(kFixedUnreadableMessage) + pathToU16(path) + u"\r\n" +
                               errorText(e),
                           u"出错");
        return false;
    }
    unread_ = false;
    const TextEncoding encoding = detectEncodingOfText(bytes);
    // Big-endian UTF-16 is the one encoding refused, and this message is shown whatever tell is.
    if (encoding == TextEncoding::UnicodeBigEndian) {
        c_.dialogs.message(std::u16string(kFixedUnknownFormatMessage));
        return false;
    }
    const auto sink = [this](std::u16string_view message) { c_.dialogs.message(std::u16string(message)); };
    EntryReader reader = encoding == TextEncoding::Ansi ? EntryReader::ansi(std::move(bytes), c_.codepage, sink)
                                                        : EntryReader::unicode(std::move(bytes), encoding, sink);
    // count_ restarts at zero while texts_ keeps its slots; menuCaptions stops at count_, but
    // text(position) still returns a slot above it.
    count_ = 0;
    // The lines of a UTF-8 file stay the file's bytes, decoded when a menu or a key first reads them.
    SharedText entry;
    while (reader.next(entry)) {
        // The check comes before storing, so with a file of 2049 entries the first 2048 are kept,
        // the last is dropped with the message, and reading stops.
        if (count_ == Capacity) {
            c_.dialogs.message(std::u16string(kFixedTooManyMessage) + u"2048");
            break;
        }
        texts_[static_cast<std::size_t>(++count_)] = std::move(entry);
    }
    return true;
}

// Still held, the user hears nothing more: they were told when the file was first refused.
bool FixedEntries::readAgainIfUnread() { return !unread_ || read(false); }

// After a successful read nothing is read again; otherwise load reads with its messages, so an
// action that needs the favourites shows why it did nothing.
bool FixedEntries::readAgainOrTell() { return !unread_ || load(); }

std::vector<std::u16string> FixedEntries::menuCaptions() const {
    std::vector<std::u16string> captions;
    for (int n = 1; n <= std::min(count_, MenuItems); ++n)
        captions.push_back(text(n).substr(0, MenuTextLength) + u"    （alt+" + toU16(n) + u"）");
    return captions;
}

bool FixedEntries::fileIsUtf8() const { return detectEncoding(c_.paths.fixedEntriesFile()) == TextEncoding::Utf8; }

void FixedEntries::appendToFile(const std::u16string& text) {
    std::string line;
    // A text containing CRLF is written between [[begin]] and [[end]] lines, any other text as one
    // line; both end in CRLF and are written as UTF-8, which is why add converts a file of another
    // encoding first.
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
    texts_[static_cast<std::size_t>(++count_)] = makeText(text);
    // savedFixedIndex counts from zero while positions count from one: the first entry stored
    // gives 0.
    c_.store.savedFixedIndex = count_ - 1;
    c_.cues.play(u"海浪.wav");
}

void FixedEntries::add(const std::u16string& text) {
    const fs::path path = c_.paths.fixedEntriesFile();
    if (!isFile(path)) {
        c_.dialogs.message(std::u16string(kFixedMissingMessage) + pathToU16(path));
        return;
    }
    // The new entry's place follows the entries of the file.
    if (!readAgainOrTell()) return;
    if (!fileIsUtf8()) {
        // The whole file becomes UTF-8 first, so that the appended UTF-8 line reads back.
        c_.dialogs.message(std::u16string(kFixedToUtf8Message), u"友情提示");
        // Only what came into the list is written back: a file the view refused stays as it is.
        if (!c_.views.showFixedView() || !fixedFileMayBeWritten(c_.files, c_.paths, c_.dialogs) ||
            !c_.fileCommands.writeList(path, 2))
            return;
    }
    appendToFile(text);
    // The new row goes at the end of the shown fixed view and becomes both the selected row and
    // the paste position.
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
    // A row out of range does nothing, and so does the fixed view itself.
    if (row < 0 || row >= c_.store.count() || c_.store.fixedViewShown()) return;
    // A copy: converting the file first shows the fixed view, which replaces the rows.
    const std::u16string entry = c_.store.text(row);
    add(entry);
}

void FixedEntries::putOnClipboard(int position) {
    c_.monitor.putOwnText(text(position));
    if (!c_.options.stayOnTop) c_.view.minimize();
}

void FixedEntries::pasteShortcut(int position, SendContext& send) {
    if (!readAgainOrTell()) return;
    send.monitor.skipNextWatchdogTick();
    // A clipboard held by another program would paste whatever it holds: nothing is pasted then.
    if (!PasteText(send, text(position), -1)) return;
    // The 300 ms pause lies between putting the text on the clipboard and sending Ctrl+V; with
    // wait on, each key event is handled before the next.
    send.loop.sleep(ShortcutPasteWaitMs);
    SendKeys(u"^v", true, send.input, send.dialogs);
    c_.cues.play(u"固定条目快捷键.wav");
}

void FixedEntries::reloadIntoList() {
    BusyCursor busy(c_.view);
    if (c_.views.showFixedView()) load();
}

void FixedEntries::backupAtExit() {
    // Without a favourites file there is nothing to keep (start-up has said that it is missing).
    if (!isFile(c_.paths.fixedEntriesFile())) return;
    try {
        // Only filesystem errors are caught, and the message stands in place of their text.
        rotateFixedBackup(c_.paths);
    } catch (const fs::filesystem_error&) {
        c_.dialogs.message(std::u16string(kFixedBackupFailedMessage), u"出错");
    }
}

void FixedEntries::editFile() { c_.fileCommands.handOff(c_.paths.fixedEntriesFile()); }

void FixedEntries::openBackupFolder() {
    std::error_code ec;
    fs::create_directories(c_.paths.backupFolder(), ec);
    // The folder path is quoted so that a path with blanks reaches explorer.exe as one argument;
    // the folder is created first without throwing, so there is one to open.
    c_.shell.run(u"explorer.exe", u"\"" + pathToU16(c_.paths.backupFolder()) + u"\"", false);
}

}  // namespace tessarin
