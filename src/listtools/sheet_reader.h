#pragma once
// Spreadsheet cells as texts: .xlsx read directly (zip + XML), .csv; and the order in which the
// import makes entries of them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace tessarin {

// A cell that holds something: its position and where its text is.
struct SheetCell {
    std::uint32_t row = 0;     // from 1 (A1 is row 1, column 1)
    std::uint32_t column = 0;  // from 1
    std::uint32_t offset = 0;  // in the pool, or the index of a shared string
    std::uint32_t length = 0;  // in the pool
    bool shared = false;
};

// The cells that hold something and the extent of the sheet's used range. Texts are kept in one
// pool (and the workbook's table of shared strings) rather than one string per cell.
struct SheetData {
    std::vector<SheetCell> cells;
    std::u16string pool;
    std::vector<std::u16string> shared;
    std::uint32_t lastRow = 0;
    std::uint32_t lastColumn = 0;

    void add(std::uint32_t row, std::uint32_t column, std::u16string_view text) {
        cells.push_back({row, column, static_cast<std::uint32_t>(pool.size()), static_cast<std::uint32_t>(text.size()), false});
        pool.append(text);
    }
    void addShared(std::uint32_t row, std::uint32_t column, std::uint32_t index) {
        cells.push_back({row, column, index, 0, true});
    }
    std::u16string_view text(const SheetCell& c) const {
        return c.shared ? std::u16string_view(shared[c.offset]) : std::u16string_view(pool).substr(c.offset, c.length);
    }
};

class SpreadsheetError : public std::runtime_error {
public:
    enum class Kind { NotSpreadsheet, TooLarge, Damaged };
    SpreadsheetError(Kind kind, const std::string& detail) : std::runtime_error(detail), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// A workbook's parts together may inflate to no more than this, and its sheet may hold no more
// cells than this (both TooLarge).
inline constexpr std::uint64_t kWorkbookInflateLimit = 256ull << 20;
inline constexpr std::uint64_t kSheetCellLimit = 10'000'000;
// The import takes at most the list's capacity and two more (enough for the loader's message).
inline constexpr std::size_t kSheetCellsImported = 100002;

// The order in which the import takes the cells; the reader keeps what that order takes first.
enum class SheetOrder { Either, ByRows, ByColumns };

// The active sheet of an .xlsx workbook, each cell as the sheet shows it, read as it inflates.
// Only the cells among the first `cellsKept` of the used range in `order` (row by row or column
// by column; Either keeps what both take),
// keep their texts (and only the shared strings they use, each once in the pool): a large sheet
// costs no more memory than the part the import takes. The used range is the whole sheet's.
// Throws SpreadsheetError.
SheetData readXlsx(std::string bytes, std::uint64_t inflateLimit = kWorkbookInflateLimit,
                   std::size_t cellsKept = kSheetCellsImported, std::uint64_t cellLimit = kSheetCellLimit,
                   SheetOrder order = SheetOrder::Either);

// Comma-separated values (RFC 4180 quoting; fields may hold line breaks). UTF-8 with or without
// its mark, else the ANSI code page.
SheetData readCsv(const std::string& bytes, const Codepage& codepage);

// The cell texts from A1 to the used range's last row and column, row by row or column by
// column; empty cells give empty texts. At most `limit` texts, which point into `sheet`.
std::vector<std::u16string_view> orderedCellTexts(SheetData& sheet, bool byRows, std::size_t limit);

}  // namespace tessarin
