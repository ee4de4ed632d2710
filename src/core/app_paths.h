#pragma once
#include <filesystem>

namespace tessarin {

// Every file of the program lives in and below the folder of its executable.
struct AppPaths {
    std::filesystem::path appFolder;

    std::filesystem::path file(const char16_t* relative) const { return appFolder / std::filesystem::path(relative); }
    std::filesystem::path soundFolder() const { return file(u"音效"); }
    std::filesystem::path settingsFile() const { return file(u"set"); }
    std::filesystem::path extensionSettingsFile() const { return file(u"扩展设置.ini"); }
    std::filesystem::path exitRecord() const { return file(u"temp.txt"); }
    // The exit record as a list database, and the empty list database that saving starts from.
    std::filesystem::path exitDatabase() const { return file(u"退出记录数据库.db"); }
    std::filesystem::path databaseTemplate() const { return file(u"kongsujuku.db"); }
    // The cells of an imported spreadsheet, as the entry file the list is loaded from.
    std::filesystem::path spreadsheetImportFile() const { return file(u"EXCEL导入.txt"); }
    std::filesystem::path autoSaveFile() const { return file(u"自动保存.txt"); }
    std::filesystem::path fixedEntriesFile() const { return file(u"固定条目") / u"固定条目.txt"; }
    std::filesystem::path sampleTables() const { return file(u"样例表格"); }
    std::filesystem::path saveFolder() const { return file(u"保存"); }
    std::filesystem::path iconFolder() const { return file(u"图标"); }
    // Copies of files set aside before they were written over.
    std::filesystem::path backupFolder() const { return file(u"自动备份"); }
};

}  // namespace tessarin
