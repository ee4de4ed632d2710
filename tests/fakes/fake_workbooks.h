#pragma once
#include <filesystem>
#include <vector>

#include "platform/spreadsheet.h"

namespace tessarin::fakes {

// The system's spreadsheet program: none by default (as under Wine), or one that shows `sheet`.
class FakeWorkbooks final : public LegacyWorkbooks {
public:
    LegacyReadStatus readActiveSheet(const std::filesystem::path& path, LegacySheet& read) override {
        opened.push_back(path);
        if (status == LegacyReadStatus::Ok) read = sheet;
        return status;
    }

    LegacyReadStatus status = LegacyReadStatus::NoSpreadsheetProgram;
    LegacySheet sheet;
    std::vector<std::filesystem::path> opened;
};

}  // namespace tessarin::fakes
