/*
 * Turns a spreadsheet file into the list's entries by way of an import file on disk. A chosen file
 * is sorted by its first bytes. A legacy compound-file workbook goes through the LegacyWorkbooks
 * port on the calling thread. Anything else goes through readAndWriteCells, which reads a
 * zip-packed .xlsx or a .csv/.txt file and writes the ordered cell texts with writeCells.
 * importInBackground runs that same read on a ListJobs worker into a temporary file, which
 * replaces the import file only when the result comes back. Either way the list is then loaded
 * from the import file by loadWritten, and a FileError or SpreadsheetError becomes a message
 * through tellFailure.
 */
#include "listtools/spreadsheet_import.h"

#include <deque>
#include <exception>
#include <optional>

#include "base/files.h"
#include "base/text.h"
#include "core/activation.h"
#include "core/entry_file.h"
#include "listtools/sheet_reader.h"

namespace tessarin {

namespace {

constexpr std::string_view ZipMagic("PK\x03\x04", 4);
constexpr std::string_view CompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Line breaks inside a cell (LF from Excel, CR LF, lone CR) become CR LF: the entry file then
// keeps the cell as one block entry.
std::u16string withCrLf(std::u16string_view text) {
    std::u16string out;
    // Each lone break grows the text by one unit; eight spare units cover a few of them before the
    // string has to reallocate.
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            out += u"\r\n";
            // A CR directly followed by LF counts as one break, so "a\r\nb" stays as it is, while
            // "a\rb" and "a\nb" each become "a\r\nb".
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void SpreadsheetImport::importWithDialog() {
    auto chosen = c_.dialogs.openFile(
        {std::u16string(Filter), 1, c_.files.dialogFolder, {}, std::u16string(DefaultExtension)});
    // No file chosen: nothing changes.
    if (!chosen) return;
    // A legacy workbook is read by the spreadsheet program, which answers the UI thread only.
    if (readHead(chosen->path).starts_with(CompoundFileMagic)) {
        importFile(chosen->path);
        return;
    }
    // Everything else goes to the background read, including a file whose head could not be read;
    // the full read then reports the error.
    importInBackground(chosen->path);
}

std::string SpreadsheetImport::readHead(const std::filesystem::path& path) {
    try {
        return readFileHead(path, CompoundFileMagic.size());
    } catch (const FileError&) {
        return {};  // the full read says why
    }
}

void SpreadsheetImport::prepareView() {
    c_.store.setKind(ListKind::History);
    c_.view.viewChanged();
    c_.view.setEditText({});
    setActivationMode(c_.options, c_.view, ActivationMode::None);
}

void SpreadsheetImport::writeCells(SheetData& sheet, bool byRows, const std::filesystem::path& file) {
    // Two texts beyond the list's capacity are enough for the loader's message.
    std::vector<std::u16string_view> texts =
        orderedCellTexts(sheet, byRows, static_cast<std::size_t>(HistoryStore::EntryCapacity) + 2);
    // A deque is used because emplace_back never moves the strings already in it, so the views
    // stored in texts stay valid; a growing vector could move them and leave the earlier views
    // dangling.
    std::deque<std::u16string> rewritten;  // cells whose line breaks changed
    for (std::u16string_view& t : texts)
        if (t.find_first_of(u"\r\n") != std::u16string_view::npos) t = rewritten.emplace_back(withCrLf(std::u16string(t)));
    // The file is written from the views, so rewritten must live until this call returns.
    writeFileAtomically(file, writeEntriesUtf8(texts));
}

void SpreadsheetImport::readAndWriteCells(const std::filesystem::path& path, bool byRows, const Codepage& codepage,
                                          const std::filesystem::path& file) {
    std::string bytes = readWholeFile(path);
    const std::u16string ext = asciiLower(pathToU16(path.extension()));
    SheetData sheet;
    // A zip signature means .xlsx whatever the extension. CSV and TXT are chosen by extension
    // only, and never for a file with the compound-file signature.
    if (bytes.starts_with(ZipMagic)) {
        // The reader keeps only the cells this import takes, in its order.
        sheet = readXlsx(std::move(bytes), kWorkbookInflateLimit, kSheetCellsImported, kSheetCellLimit,
                         byRows ? SheetOrder::ByRows : SheetOrder::ByColumns);
    } else if (!bytes.starts_with(CompoundFileMagic) && (ext == u".csv" || ext == u".txt")) {
        sheet = readCsv(bytes, codepage);
    } else {
        // Anything else is refused here, a legacy workbook included, so only importFile reads one.
        throw SpreadsheetError(SpreadsheetError::Kind::NotSpreadsheet, "unknown file kind");
    }
    writeCells(sheet, byRows, file);
}

bool SpreadsheetImport::tellFailure(const std::exception_ptr& failure) {
    const std::u16string title(ErrorTitle);
    try {
        // Rethrowing lets each exception type pick its own message. The function always returns
        // false, so a caller can return its result as "list unchanged".
        std::rethrow_exception(failure);
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
    } catch (const SpreadsheetError& e) {
        switch (e.kind()) {
        case SpreadsheetError::Kind::NotSpreadsheet: c_.dialogs.message(std::u16string(NotSpreadsheetMessage), title); break;
        case SpreadsheetError::Kind::TooLarge: c_.dialogs.message(std::u16string(TooLargeMessage), title); break;
        case SpreadsheetError::Kind::Damaged:
            // Only a damaged sheet adds the reader's own error text after the fixed message.
            c_.dialogs.message(std::u16string(DamagedMessage) + errorText(e), title);
            break;
        }
    }
    return false;
}

bool SpreadsheetImport::loadWritten() {
    const std::filesystem::path file = c_.paths.spreadsheetImportFile();
    // The import file is made the current file before the loader opens it.
    c_.files.currentFile = file;
    return c_.loader.open(file);
}

bool SpreadsheetImport::importFile(const std::filesystem::path& path) {
    // The view is prepared before the read, for both kinds of workbook.
    prepareView();
    const std::filesystem::path file = c_.paths.spreadsheetImportFile();
    LegacyReadStatus legacyStatus = LegacyReadStatus::Ok;
    std::exception_ptr failure;
    {
        // The busy cursor lives only for the read inside this block, so it is gone before any
        // message box appears.
        const BusyCursor busy(c_.view);
        try {
            if (!readHead(path).starts_with(CompoundFileMagic)) {
                readAndWriteCells(path, c_.options.importByRows, c_.codepage, file);
            } else {
                LegacySheet legacy;
                // Without a LegacyWorkbooks port the status alone says why, and no read is tried.
                legacyStatus = c_.legacy ? c_.legacy->readActiveSheet(path, legacy) : LegacyReadStatus::NoSpreadsheetProgram;
                if (legacyStatus == LegacyReadStatus::Ok) {
                    SheetData sheet;
                    sheet.lastRow = legacy.rows;
                    sheet.lastColumn = legacy.columns;
                    // The legacy cells come row by row in one flat array. With 3 columns, index 4
                    // is row 2, column 2 (4/3+1, 4%3+1). Zero columns adds no cells and avoids
                    // dividing by zero, and empty cells are left out.
                    for (std::size_t k = 0; k < legacy.cells.size() && legacy.columns; ++k)
                        if (!legacy.cells[k].empty())
                            sheet.add(static_cast<std::uint32_t>(k / legacy.columns + 1),
                                      static_cast<std::uint32_t>(k % legacy.columns + 1), legacy.cells[k]);
                    writeCells(sheet, c_.options.importByRows, file);
                }
            }
        } catch (const std::exception&) {
            // The failure is kept so it can be reported after the busy block ends.
            failure = std::current_exception();
        }
    }
    // The legacy status is checked first; its messages take the place of tellFailure.
    if (legacyStatus != LegacyReadStatus::Ok) {
        c_.dialogs.message(std::u16string(legacyStatus == LegacyReadStatus::NoSpreadsheetProgram ? NoExcelMessage
                                                                                                : AutomationFailedMessage));
        return false;
    }
    if (failure) return tellFailure(failure);
    return loadWritten();
}

namespace {

// What the worker's read of a sheet left: the cells in a temporary file beside the import file,
// or why not.
struct SheetRead {
    // The temporary file travels with the result, so whichever callback receives it can move it
    // into place or remove it.
    std::filesystem::path temporary;
    std::exception_ptr failure;
};

}  // namespace

bool SpreadsheetImport::importInBackground(const std::filesystem::path& path) {
    // Without a job runner the import runs on this thread through importFile.
    if (!c_.jobs) return importFile(path);
    // The worker refers to the same Codepage object as the context, not a copy. byRows is copied
    // when the job starts, so switching it during the read changes nothing.
    const Codepage& codepage = c_.codepage;
    // The import file may be the list's own file now: it is replaced only when the cells come.
    const std::filesystem::path temporary = temporaryBeside(c_.paths.spreadsheetImportFile());
    return c_.jobs->start<SheetRead>(
        std::u16string(ImportingTitle),
        [path, byRows = c_.options.importByRows, &codepage, temporary](const ListSnapshot&,
                                                                     JobTicket& ticket) -> std::optional<SheetRead> {
            SheetRead read{temporary, nullptr};
            try {
                // Only FileError and SpreadsheetError are kept as the result's failure, for
                // tellFailure once the job completes.
                readAndWriteCells(path, byRows, codepage, temporary);
            } catch (const FileError&) {
                read.failure = std::current_exception();
            } catch (const SpreadsheetError&) {
                read.failure = std::current_exception();
            }
            // The reader reports no progress: the line shows the start until the read is done.
            if (ticket.cancelled()) {
                // After a cancel, the temporary file is removed, any error from the removal is
                // ignored, and no result is returned.
                std::error_code ignored;
                std::filesystem::remove(temporary, ignored);
                return std::nullopt;
            }
            return read;
        },
        [this](SheetRead&& read) {
            // The import file is replaced only after a successful read, so a failed read leaves
            // the current import file as it was.
            if (!read.failure) {
                try {
                    replaceWithTemporary(read.temporary, c_.paths.spreadsheetImportFile());
                } catch (const FileError&) {
                    read.failure = std::current_exception();
                }
            }
            if (read.failure) {
                tellFailure(read.failure);
                return;
            }
            // The view is switched and the list loaded only once the new import file is in place.
            prepareView();
            loadWritten();
        },
        [](SheetRead&& read) {
            // This callback only removes the temporary file, ignoring any error.
            std::error_code ignored;
            std::filesystem::remove(read.temporary, ignored);
        });
}

}  // namespace tessarin
