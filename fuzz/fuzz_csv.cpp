// Spreadsheet import of .csv files (UTF-8 with or without its mark, else the ANSI code page).
// Oracle: the cells read, written again as quoted UTF-8 fields, read back as the same cells in the
// same places with the same used range; no text of a cell is lost on the way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "fakes/iconv_codepage.h"
#include "fuzz_check.h"
#include "listtools/sheet_reader.h"

using namespace tessarin;

namespace {

using Cell = std::tuple<std::uint32_t, std::uint32_t, std::u16string>;

std::vector<Cell> cellsOf(const SheetData& sheet) {
    std::vector<Cell> out;
    for (const SheetCell& c : sheet.cells)
        if (!sheet.text(c).empty()) out.emplace_back(c.row, c.column, std::u16string(sheet.text(c)));
    return out;
}

std::string quoted(std::u16string_view text) {
    std::string out = "\"";
    for (const char c : utf16ToUtf8(text)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// The sheet as a .csv file: every text quoted, the gaps between texts as empty fields, CR LF
// between rows, and the last row as wide as the used range (so that the range comes back).
std::string writeCsv(const SheetData& sheet) {
    std::string out = "\xEF\xBB\xBF";
    std::size_t next = 0;
    for (std::uint32_t r = 1; r <= sheet.lastRow; ++r) {
        if (r > 1) out += "\r\n";
        std::uint32_t column = 1;  // of the field being written
        bool written = false;
        const auto fieldAt = [&](std::uint32_t c) {
            for (; column < c; ++column) out += ',';
            written = true;
        };
        for (; next < sheet.cells.size() && sheet.cells[next].row == r; ++next) {
            fieldAt(sheet.cells[next].column);
            out += quoted(sheet.text(sheet.cells[next]));
        }
        if (r == sheet.lastRow && (!written || column < sheet.lastColumn)) {
            fieldAt(sheet.lastColumn);
            out += "\"\"";
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fakes::IconvCodepage gbk;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SheetData sheet = readCsv(bytes, gbk);
    for (const SheetCell& c : sheet.cells) {
        FUZZ_CHECK(c.row >= 1 && c.row <= sheet.lastRow && c.column >= 1 && c.column <= sheet.lastColumn);
        // A field that holds bytes gives a text: a damaged character is shown, not the field dropped.
        FUZZ_CHECK(!sheet.text(c).empty());
    }

    const SheetData again = readCsv(writeCsv(sheet), gbk);
    FUZZ_CHECK(cellsOf(again) == cellsOf(sheet));
    FUZZ_CHECK(again.lastRow == sheet.lastRow && again.lastColumn == sheet.lastColumn);
    return 0;
}
