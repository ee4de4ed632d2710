#include "listtools/spreadsheet_import.h"

#include <deque>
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
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            out += u"\r\n";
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
    if (!chosen) return;
    importFile(chosen->path);
}

bool SpreadsheetImport::importFile(const std::filesystem::path& path) {
    c_.store.setKind(ListKind::History);
    c_.view.viewChanged();
    c_.view.setEditText({});
    setActivationMode(c_.options, c_.view, ActivationMode::None);

    const std::u16string title(ErrorTitle);
    std::optional<SheetData> sheet;
    std::optional<BusyCursor> busy(std::in_place, c_.view);
    try {
        std::string bytes = readWholeFile(path);
        const std::u16string ext = asciiLower(pathToU16(path.extension()));
        if (bytes.starts_with(ZipMagic)) {
            sheet = readXlsx(std::move(bytes));
        } else if (bytes.starts_with(CompoundFileMagic)) {
            LegacySheet legacy;
            const LegacyReadStatus status =
                c_.legacy ? c_.legacy->readActiveSheet(path, legacy) : LegacyReadStatus::NoSpreadsheetProgram;
            if (status == LegacyReadStatus::Ok) {
                sheet.emplace();
                sheet->lastRow = legacy.rows;
                sheet->lastColumn = legacy.columns;
                for (std::size_t k = 0; k < legacy.cells.size() && legacy.columns; ++k)
                    if (!legacy.cells[k].empty())
                        sheet->add(static_cast<std::uint32_t>(k / legacy.columns + 1),
                                   static_cast<std::uint32_t>(k % legacy.columns + 1), legacy.cells[k]);
            } else {
                busy.reset();
                c_.dialogs.message(std::u16string(status == LegacyReadStatus::NoSpreadsheetProgram ? NoExcelMessage
                                                                                                   : AutomationFailedMessage));
                return false;
            }
        } else if (ext == u".csv" || ext == u".txt") {
            sheet = readCsv(bytes, c_.codepage);
        } else {
            throw SpreadsheetError(SpreadsheetError::Kind::NotSpreadsheet, "unknown file kind");
        }
    } catch (const FileError& e) {
        busy.reset();
        c_.dialogs.showError(e);
        return false;
    } catch (const SpreadsheetError& e) {
        busy.reset();
        switch (e.kind()) {
        case SpreadsheetError::Kind::NotSpreadsheet: c_.dialogs.message(std::u16string(NotSpreadsheetMessage), title); break;
        case SpreadsheetError::Kind::TooLarge: c_.dialogs.message(std::u16string(TooLargeMessage), title); break;
        case SpreadsheetError::Kind::Damaged:
            c_.dialogs.message(std::u16string(DamagedMessage) + errorText(e), title);
            break;
        }
        return false;
    }

    // Two texts beyond the list's capacity are enough for the loader's message.
    std::vector<std::u16string_view> texts =
        orderedCellTexts(*sheet, c_.options.importByRows, static_cast<std::size_t>(HistoryStore::EntryCapacity) + 2);
    std::deque<std::u16string> rewritten;  // cells whose line breaks changed
    for (std::u16string_view& t : texts)
        if (t.find_first_of(u"\r\n") != std::u16string_view::npos) t = rewritten.emplace_back(withCrLf(std::u16string(t)));
    const std::filesystem::path file = c_.paths.spreadsheetImportFile();
    try {
        writeFileAtomically(file, writeEntriesUtf8(texts));
    } catch (const FileError& e) {
        busy.reset();
        c_.dialogs.showError(e);
        return false;
    }
    busy.reset();
    c_.files.currentFile = file;
    return c_.loader.open(file);
}

}  // namespace tessarin
