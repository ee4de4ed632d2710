/*
 * Reads entry files and refills the list from them. load first reads the whole file through
 * readEntries, which detects the encoding and refuses unreadable, unknown or undecodable files
 * without touching the list. It then passes the reader to fillList, which clears the store and
 * adds the entries one at a time with progress. After that, readCompletely grades how much of the
 * file arrived, and the grade is kept in `listFile`. replaceList gives other readers the same fill
 * through a std::function.
 */
#include "core/list_loader.h"

#include <algorithm>
#include <optional>

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"

namespace tessarin {

std::optional<EntryReader> ListLoader::readEntries(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
        return std::nullopt;
    }
    const TextEncoding encoding = detectEncodingOfText(bytes);
    auto sink = [this](std::u16string_view m) { c_.dialogs.message(std::u16string(m)); };
    // ANSI text is decoded through the configured codepage and is not given the undecodable check
    // below.
    if (encoding == TextEncoding::Ansi) return EntryReader::ansi(std::move(bytes), c_.codepage, sink);
    if (encoding != TextEncoding::Utf8 && encoding != TextEncoding::Unicode) {
        c_.dialogs.message(std::u16string(kUnknownFormatMessage));
        return std::nullopt;
    }
    EntryReader reader = EntryReader::unicode(std::move(bytes), encoding, sink);
    if (reader.undecodable()) {
        // An empty list here would be saved back over the damaged file: refuse instead.
        c_.dialogs.message(std::u16string(UndecodableMessage) + pathToU16(path));
        return std::nullopt;
    }
    return reader;
}

LoadResult ListLoader::load(const std::filesystem::path& path) {
    std::optional<EntryReader> reader = readEntries(path);
    if (!reader) return LoadResult::Refused;
    LoadResult result = fillList(
        path, [&reader](SharedText& text, SharedPackage&) { return reader->next(text); }, Filling::WithProgress);
    // Only a fill that was not stopped for capacity is graded further by the reader.
    if (result == LoadResult::Complete) result = readCompletely(*reader);
    c_.files.listFile.read(result == LoadResult::Complete);
    return result;
}

LoadResult ListLoader::readCompletely(const EntryReader& reader) {
    if (reader.cutShort()) return LoadResult::CutShort;
    return reader.exact() ? LoadResult::Complete : LoadResult::Inexact;
}

LoadResult ListLoader::replaceList(const std::filesystem::path& path, const NextEntry& next, Filling filling) {
    return fillList(path, next, filling);
}

// A template, so that a file's reader is called directly for each of its 100000 entries.
template <class Next>
LoadResult ListLoader::fillList(const std::filesystem::path& path, Next&& next, Filling filling) {
    // The bookmarks are set aside, and the save paths are pointed at the new file, before the rows
    // are cleared.
    replacingList();
    const std::u16string caption = c_.view.caption();
    c_.files.saveTarget = path;
    c_.files.saveFile = path;
    c_.store.clearRows();
    c_.view.rowsChanged();

    bool progressShown = false;
    // At entry 400 the progress bar shows; every 100 entries it advances, and above 700 the
    // caption counts and the message loop runs once.
    const auto progress = [&](int k) {
        // For example, k=400 shows the bar, and k=500, 600 and 700 only step it. From k=800 on,
        // each step also sets the caption to the count, redraws the list and lets pending messages
        // run.
        if (k == 400) {
            c_.view.progressShow();
            progressShown = true;
        }
        if (k > 400 && k % 100 == 0) {
            c_.view.progressStep();
            if (k > 700) {
                c_.view.setCaption(toU16(k));
                c_.view.rowsChanged();
                c_.loop.pumpPending();
            }
        }
    };
    SharedText text;
    SharedPackage package;
    for (int k = 0; next(text, package); ++k) {
        // The entries added so far stay in the list, and the file is not registered as a recent
        // one.
        if (k > HistoryStore::EntryCapacity) {
            c_.view.progressHide();
            c_.dialogs.message(std::u16string(TooManyMessage));
            c_.view.setCaption(caption);
            c_.view.rowsChanged();
            return LoadResult::OverCapacity;
        }
        // After the move, the same text and package objects are reused for the next call. The
        // package is reset so that a reader that sets none adds none.
        c_.store.addRow(std::move(text), std::move(package));
        package = nullptr;
        if (filling == Filling::WithProgress) progress(k);
    }
    if (!c_.view.isMinimized()) c_.view.focusList();
    // The refilled list starts with nothing selected.
    c_.store.select(-1);
    c_.view.rowsChanged();
    c_.view.selectionChanged(-1);
    if (progressShown) c_.view.progressHide();
    c_.view.setCaption(caption);
    registerRecent(path);
    return LoadResult::Complete;
}

void ListLoader::registerRecent(const std::filesystem::path& path) {
    auto& recent = c_.files.recentFiles;
    if (std::find(recent.begin(), recent.end(), path) != recent.end()) return;
    // The size is checked before appending, so a list of 40 paths can still grow to 41.
    if (static_cast<int>(recent.size()) > 40) return;
    recent.push_back(path);
}

}  // namespace tessarin
