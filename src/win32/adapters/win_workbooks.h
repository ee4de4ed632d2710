#pragma once
#include "platform/spreadsheet.h"

namespace tessarin::win {

// Legacy workbooks read by Excel through automation ("Excel.Application"): the workbook opens
// read-only in a hidden Excel, every cell from A1 to the used range's last row and column gives
// the text it shows, and the workbook closes without saving before Excel quits.
class WinWorkbooks final : public LegacyWorkbooks {
public:
    LegacyReadStatus readActiveSheet(const std::filesystem::path& path, LegacySheet& sheet) override;
};

}  // namespace tessarin::win
