/*
 * Carries out the main window's file menu on a context of shared references. Opening a file as the
 * list goes through openAsHistoryWith, which switches to the history view and the new current file
 * first and puts both back when the fill fails. Databases go to the optional DatabaseCommands and
 * text files to the ListLoader. Saving picks a writer by filter index in writeList, and writeBytes
 * turns a FileError into an error box.
 */
#include "core/file_commands.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/activation.h"
#include "core/entry_file.h"
#include "core/list_views.h"

namespace tessarin {

namespace {

// The extension keeps its dot, so `ext` is given with it, e.g. u".txt".
bool hasExtension(const std::filesystem::path& path, std::u16string_view ext) {
    return asciiLower(pathToU16(path.extension())) == ext;
}

bool fileExists(const std::filesystem::path& path) {
    // This is the error_code form: a status error counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

void FileCommands::showHistoryButton() {
    c_.store.setKind(ListKind::History);
    c_.view.viewChanged();
}

void FileCommands::loadedWithModesOff() { setActivationMode(c_.options, c_.view, ActivationMode::None); }

// Without a database store no path counts as a database, whatever its extension.
bool FileCommands::isDatabase(const std::filesystem::path& path) const {
    return c_.database && hasExtension(path, u".db");
}

bool FileCommands::openAsHistory(const std::filesystem::path& path, bool asDatabase) {
    return openAsHistoryWith(path, [&] {
        // When there is no store, asDatabase falls back to the text loader.
        return (asDatabase || isDatabase(path)) && c_.database ? c_.database->load(path) : c_.loader.open(path);
    });
}

bool FileCommands::openAsHistoryWith(const std::filesystem::path& path, const std::function<bool()>& fillList) {
    // The kind and the file are saved before the switch so that a failed fill can restore them.
    const ListKind kind = c_.store.kind();
    const std::filesystem::path current = c_.files.currentFile;
    showHistoryButton();
    c_.files.currentFile = path;
    if (fillList()) return true;
    // Nothing was loaded: the list, its view and its file stay as they were.
    c_.store.setKind(kind);
    c_.files.currentFile = current;
    c_.view.viewChanged();
    return false;
}

void FileCommands::openWithDialog(int filterIndex) {
    auto chosen = c_.dialogs.openFile({openFilter(), filterIndex, c_.files.dialogFolder, {}, {}});
    if (!chosen) return;
    // With the database filter chosen the file is read as a database whatever its name.
    const bool asDatabase = c_.database && chosen->filterIndex == DatabaseOpenFilter;
    // A file chosen under the "allfile" filter, such as "a.csv", is ignored without a message.
    if (!asDatabase && !isDatabase(chosen->path) && !hasExtension(chosen->path, u".txt")) return;
    // A database can be large: it is read in the background and becomes the list when it is read.
    if ((asDatabase || isDatabase(chosen->path)) && c_.database) {
        // The callback keeps `this` and its own copy of the path, and it is handed the step that
        // fills the list. Modes are turned off only when that load succeeds.
        c_.database->openInBackground(chosen->path, [this, path = chosen->path](const std::function<bool()>& fillList) {
            if (openAsHistoryWith(path, fillList)) loadedWithModesOff();
        });
        return;
    }
    // Only ".txt" files reach here.
    if (openAsHistory(chosen->path, asDatabase)) loadedWithModesOff();
}

bool FileCommands::writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    try {
        writeFileAtomically(path, bytes);
        return true;
    } catch (const FileError& e) {
        // The error is shown here, so callers only need the bool.
        c_.dialogs.showError(e);
        return false;
    }
}

bool FileCommands::writeList(const std::filesystem::path& path, int filterIndex) {
    // A database of the whole list can take long: it is written in the background.
    if (filterIndex == DatabaseSaveFilter && c_.database) return c_.database->saveInBackground(path);
    // Filter 2 selects the UTF-8 writer. Any other index reaching here uses the ANSI writer with
    // the context's code page.
    const bool utf8 = filterIndex == 2;
    std::string bytes;
    if (utf8) {
        bytes = writeEntriesUtf8(c_.store.rowTexts());
    } else {
        std::vector<std::u16string_view> texts;
        texts.reserve(c_.store.rows().size());
        // The ANSI writer takes views into the rows' texts, which stay valid while the rows are
        // unchanged.
        for (const HistoryEntry& e : c_.store.rows()) texts.push_back(e.str());
        bytes = writeEntriesAnsi(texts, c_.codepage);
    }
    if (!writeBytes(path, bytes)) return false;
    // Only ANSI saves are registered as recent files.
    if (!utf8) c_.loader.registerRecent(path);
    return true;
}

void FileCommands::save() {
    // saveTarget follows saveFile. When there is no save file yet, the chosen path becomes target,
    // current and save file before the write.
    c_.files.saveTarget = c_.files.saveFile;
    if (c_.files.saveFile.empty()) {
        auto chosen = c_.dialogs.saveFile({saveFilter(), 1, c_.files.dialogFolder, {}, u"txt"});
        if (!chosen) return;
        c_.files.saveTarget = c_.files.currentFile = c_.files.saveFile = chosen->path;
        writeList(chosen->path, chosen->filterIndex);
        return;
    }
    const std::filesystem::path path = c_.files.saveFile;
    // The confirmation is skipped in the fixed view.
    if (!c_.store.fixedViewShown() &&
        !c_.dialogs.confirm(u"保存到： " + pathToU16(path.filename()) + u"，你确信吗?", u"保存确认"))
        return;
    if (isDatabase(path)) {
        writeList(path, DatabaseSaveFilter);
        return;
    }
    // Writing the fixed entries file from the fixed view needs fixedFileMayBeWritten to agree.
    if (c_.store.fixedViewShown() && path == c_.paths.fixedEntriesFile() &&
        !fixedFileMayBeWritten(c_.files, c_.paths, c_.dialogs))
        return;
    // The file keeps its kind: ANSI stays ANSI, UTF-8 (with or without its mark) and UTF-16 become
    // UTF-8. A file that has gone meanwhile is written anew as ANSI rather than refusing to save
    // the list.
    TextEncoding encoding = TextEncoding::Ansi;
    if (fileExists(path)) {
        try {
            // A file that exists but cannot be examined stops the save after its error is shown,
            // and it is left as it is. For example, a UTF-16 file is not ANSI, so it is rewritten
            // with filter 2.
            encoding = detectEncodingOfFile(path);
        } catch (const FileError& e) {
            c_.dialogs.showError(e);
            return;
        }
    }
    writeList(path, encoding == TextEncoding::Ansi ? 1 : 2);
}

void FileCommands::saveAs(int filterIndex) {
    auto chosen = c_.dialogs.saveFile({saveFilter(), filterIndex, c_.files.dialogFolder, {},
                                       filterIndex == DatabaseSaveFilter && c_.database ? u"db" : u"txt"});
    if (!chosen) return;
    c_.files.saveTarget = c_.files.saveFile = chosen->path;
    writeList(chosen->path, chosen->filterIndex);
    // currentFile follows the new name whatever writeList returned.
    c_.files.currentFile = c_.files.saveTarget;
}

void FileCommands::saveToAutoSaveFile() {
    if (!c_.dialogs.confirm(u"历史文本将被保存到自动保存文件，自动保存文件将被覆盖，你确信吗?", u"覆盖选择")) return;
    // The auto-save file is always written with the UTF-8 writer.
    writeBytes(c_.paths.autoSaveFile(), writeEntriesUtf8(c_.store.rowTexts()));
}

void FileCommands::importAutoSaveFile() {
    // Modes go off before the open and stay off even if it fails.
    loadedWithModesOff();
    openAsHistory(c_.paths.autoSaveFile());
}

void FileCommands::importExitRecord() {
    loadedWithModesOff();
    if (c_.options.exitRecordAsDatabase && c_.database) {
        c_.database->loadExitRecord();
        return;
    }
    // A failed load leaves the archive as it was.
    if (!openAsHistory(c_.paths.exitRecord())) return;
    std::vector<ArchivedEntry> archive;
    archive.reserve(c_.store.rows().size());
    // The archive takes the loaded texts in list order without packages, and setArchive leaves the
    // mirror flag unset.
    for (const HistoryEntry& e : c_.store.rows()) archive.push_back({e.text, nullptr});
    c_.store.setArchive(std::move(archive));
}

void FileCommands::reload() {
    // The file is read straight into the list without openAsHistoryWith, so the list kind stays.
    // Other extensions are ignored, and isDatabase is true only when a store exists for the
    // dereference below.
    if (c_.files.currentFile.empty()) return;
    if (hasExtension(c_.files.currentFile, u".txt"))
        c_.loader.open(c_.files.currentFile);
    else if (isDatabase(c_.files.currentFile))
        c_.database->load(c_.files.currentFile);
}

void FileCommands::editCurrentFile() {
    const auto& path = c_.files.currentFile;
    if (path.empty()) {
        c_.dialogs.message(u"文件未保存，请先保存");
    } else if (!fileExists(path)) {
        c_.dialogs.message(u"文件不存在  " + pathToU16(path));
    } else {
        c_.shell.openDocument(pathToU16(path), true);
    }
}

void FileCommands::showCurrentFile() {
    if (c_.files.currentFile.empty())
        c_.dialogs.message(u"当前文件名为空，请先保存");
    else
        c_.dialogs.message(u"当前文件名为    " + pathToU16(c_.files.currentFile));
}

void FileCommands::openRecent(std::size_t index) {
    // An index beyond the list does nothing.
    if (index >= c_.files.recentFiles.size()) return;
    const std::filesystem::path path = c_.files.recentFiles[index];
    openAsHistory(path);
}

void FileCommands::clearRecent() { c_.files.recentFiles.clear(); }

void FileCommands::saveSingleEntry() {
    const int row = c_.store.selected();
    // A row of -1 means nothing is selected.
    if (row < 0 || row >= c_.store.count()) {
        c_.dialogs.message(u"没有选中一个项目，请选择一个项目", u"出错");
        return;
    }
    auto chosen = c_.dialogs.saveFile({saveFilter(), 1, c_.files.dialogFolder, {}, u"txt"});
    if (!chosen) return;
    if (chosen->filterIndex == DatabaseSaveFilter && c_.database) {
        c_.database->saveEntry(chosen->path, row);
        return;
    }
    const std::u16string& text = c_.store.text(row);
    writeBytes(chosen->path,
               chosen->filterIndex == 2 ? writeSingleEntryUtf8(text) : writeSingleEntryAnsi(text, c_.codepage));
}

void FileCommands::openSampleTable(int number) {
    // Numbers 1 to 6 index SampleTables from 0. Table 5 turns on Folder mode, table 6 turns on
    // Address mode, and the rest turn modes off. A failed open changes no mode.
    if (number < 1 || number > 6) return;
    const auto path = c_.paths.sampleTables() / std::filesystem::path(SampleTables[number - 1].file);
    if (!openAsHistory(path)) return;
    if (number == 5) {
        setActivationMode(c_.options, c_.view, ActivationMode::Folder);
        c_.view.setEditText(u"双击下列文件夹地址可以打开文件夹 必须先选择(打开文件夹有效)");
    } else if (number == 6) {
        setActivationMode(c_.options, c_.view, ActivationMode::Address);
        c_.view.setEditText(u"双击下列地址可以用IE打开 必须先选择打开网络地址(有效)");
    } else {
        loadedWithModesOff();
    }
}

void FileCommands::editSampleTable(int number) {
    if (number < 1 || number > 6) return;
    handOff(c_.paths.sampleTables() / std::filesystem::path(SampleTables[number - 1].file));
}

void FileCommands::editOtherFile() {
    auto chosen = c_.dialogs.openFile({std::u16string(OpenFilter), 1, c_.files.dialogFolder, {}, {}});
    if (chosen) handOff(chosen->path);
}

void FileCommands::handOff(const std::filesystem::path& path) {
    if (!fileExists(path)) {
        c_.dialogs.message(u"文件不存在  " + pathToU16(path));
        return;
    }
    if (c_.options.alwaysNotepad) {
        // The quotes let a path with spaces reach notepad as one argument.
        std::u16string quoted(1, u'"');
        quoted += pathToU16(path);
        quoted += u'"';
        c_.shell.run(u"notepad.exe", quoted, true);
    } else {
        c_.shell.openDocument(pathToU16(path), true);
    }
}

}  // namespace tessarin
