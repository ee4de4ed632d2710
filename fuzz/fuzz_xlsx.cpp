// Spreadsheet import of .xlsx files: the zip reader and the XML of the workbook's parts. An input
// that starts like a zip archive is read as the file; any other input is the sheet's XML, its
// shared strings and its styles (separated by NUL bytes), put in a well-formed workbook, so that
// the mutations reach the XML rather than end at the archive's checksums.
// Oracles: only SpreadsheetError leaves the reader; every cell lies inside the used range and
// points at text that exists; the import's order gives one text per cell of the range (up to its
// limit) in both orders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "listtools/sheet_reader.h"
#include "unit/zip_writer.h"

using namespace tessarin;

namespace {

// Small enough that an inflating part is stopped within the harness's time, large enough for
// every seed.
constexpr std::uint64_t PartLimit = 4u << 20;
constexpr std::size_t ImportLimit = 100000;

std::string workbookOf(std::string_view input) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < 2) {
        const std::size_t nul = input.find('\0', start);
        if (nul == std::string_view::npos) break;
        parts.emplace_back(input.substr(start, nul - start));
        start = nul + 1;
    }
    parts.emplace_back(input.substr(start));
    support::ZipWriter zip;
    support::addWorkbookParts(zip, parts.size() > 1, parts.size() > 2);
    zip.addDeflated("xl/worksheets/sheet1.xml", parts[0]);
    if (parts.size() > 1) zip.addDeflated("xl/sharedStrings.xml", parts[1]);
    if (parts.size() > 2) zip.addDeflated("xl/styles.xml", parts[2]);
    return zip.finish();
}

void check(SheetData& sheet) {
    for (const SheetCell& c : sheet.cells) {
        FUZZ_CHECK(c.row >= 1 && c.row <= sheet.lastRow);
        FUZZ_CHECK(c.column >= 1 && c.column <= sheet.lastColumn);
        if (c.shared)
            FUZZ_CHECK(c.offset < sheet.shared.size());
        else
            FUZZ_CHECK(std::uint64_t{c.offset} + c.length <= sheet.pool.size());
    }
    const std::uint64_t range = std::uint64_t{sheet.lastRow} * sheet.lastColumn;
    const std::size_t expected = range < ImportLimit ? static_cast<std::size_t>(range) : ImportLimit;
    FUZZ_CHECK(orderedCellTexts(sheet, true, ImportLimit).size() == expected);
    FUZZ_CHECK(orderedCellTexts(sheet, false, ImportLimit).size() == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string bytes = input.starts_with("PK") ? std::string(input) : workbookOf(input);
    try {
        SheetData sheet = readXlsx(std::move(bytes), PartLimit);
        check(sheet);
    } catch (const SpreadsheetError&) {
        // Refused with its reason: what the import tells the user.
    }
    return 0;
}
