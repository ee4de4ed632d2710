#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessarin {

// The cells of a legacy (.xls) workbook's active sheet, read by the spreadsheet program that
// the system has (Excel through automation on Windows).
struct LegacySheet {
    std::uint32_t rows = 0;     // from row 1 to the used range's last row
    std::uint32_t columns = 0;  // from column A to the used range's last column
    std::vector<std::u16string> cells;  // row by row, rows x columns, each as the cell shows it
};

enum class LegacyReadStatus { Ok, NoSpreadsheetProgram, Failed };

class LegacyWorkbooks {
public:
    LegacyWorkbooks() = default;
    LegacyWorkbooks(const LegacyWorkbooks&) = delete;
    LegacyWorkbooks& operator=(const LegacyWorkbooks&) = delete;
    virtual ~LegacyWorkbooks() = default;
    // Opens the workbook hidden, reads the active sheet and closes it without saving.
    virtual LegacyReadStatus readActiveSheet(const std::filesystem::path& path, LegacySheet& sheet) = 0;
};

}  // namespace tessarin
