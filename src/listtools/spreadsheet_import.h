#pragma once
// "导入 EXCEL 表格": the cells of a spreadsheet become entries, one per cell, in row or column
// order from A1. .xlsx and .csv are read directly; a legacy .xls needs the system's spreadsheet
// program (the LegacyWorkbooks port).
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app_paths.h"
#include "core/file_state.h"
#include "core/history_store.h"
#include "core/list_job.h"
#include "core/list_loader.h"
#include "core/options.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"
#include "platform/spreadsheet.h"
#include "listtools/sheet_reader.h"

namespace tessarin {

struct SpreadsheetImportContext {
    HistoryStore& store;
    FileState& files;
    ListLoader& loader;
    Dialogs& dialogs;
    MainView& view;
    const Codepage& codepage;
    Options& options;
    const AppPaths& paths;
    LegacyWorkbooks* legacy = nullptr;  // none: legacy workbooks get the "no Excel" message
    // A large sheet is read in the background, with progress and a cancel.
    ListJobs* jobs = nullptr;
};

class SpreadsheetImport {
public:
    static constexpr std::u16string_view Filter =
        u"Excel files (*.xls;*.xlsx)|*.xls;*.xlsx;|CSV (*.csv)|*.csv|allfile(*.*)|*.*";
    static constexpr std::u16string_view DefaultExtension = u"XLS ";
    static constexpr std::u16string_view NoExcelMessage = u"无法打开！你的系统没有正确安装 Microsoft Excel";
    static constexpr std::u16string_view AutomationFailedMessage =
        u"打开出错！Excel表格数据中有非文本数据，数据不能是图片或文件！";
    static constexpr std::u16string_view NotSpreadsheetMessage =
        u"这不是可以导入的表格文件（.xlsx、.xls、.csv），无法导入！";
    static constexpr std::u16string_view TooLargeMessage =
        u"表格文件解压后超过 256 MB 或超过 1000 万个单元格，可能已损坏或是恶意构造的文件，无法导入！";
    static constexpr std::u16string_view DamagedMessage = u"表格文件已损坏，无法导入：";
    static constexpr std::u16string_view ErrorTitle = u"出错";
    static constexpr std::u16string_view ImportingTitle = u"正在导入表格";

    explicit SpreadsheetImport(SpreadsheetImportContext context) : c_(context) {}

    // "导入 EXCEL 表格"
    void importWithDialog();
    // "按行导入（否则按列导入）"
    void switchByRows() { c_.options.importByRows = !c_.options.importByRows; }
    // Reads the file and loads its cells as the list. False when the list is unchanged (the
    // user has been told why).
    bool importFile(const std::filesystem::path& path);
    // The same for a .xlsx or .csv sheet, read in the background: the list becomes the sheet's
    // cells when the read is done, unless it was cancelled or the list changed meanwhile. False
    // when another long command is at work.
    bool importInBackground(const std::filesystem::path& path);

private:
    static std::string readHead(const std::filesystem::path& path);
    void prepareView();
    // The cells in import order to the import file; the second reads the sheet first (any thread:
    // it touches nothing of the list). Throw FileError and SpreadsheetError.
    static void writeCells(SheetData& sheet, bool byRows, const std::filesystem::path& file);
    static void readAndWriteCells(const std::filesystem::path& path, bool byRows, const Codepage& codepage,
                                  const std::filesystem::path& file);
    // Tells the user why the import failed; false.
    bool tellFailure(const std::exception_ptr& failure);
    // The import file becomes the list.
    bool loadWritten();

    SpreadsheetImportContext c_;
};

}  // namespace tessarin
