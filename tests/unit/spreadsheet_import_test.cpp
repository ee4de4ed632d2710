/*
 * Tests how spreadsheet files come into the list: .xlsx workbooks, some made by a Python fixture
 * script and others built in memory with ZipWriter and minimalWorkbook, plus CSV and legacy .xls
 * files. The import tests go through the fixture's import object and check the list through
 * rowTexts() and the boxes through shownTexts(). A refused file must leave the rows that were
 * there before. The SheetReader tests call readXlsx directly: a read that keeps only some cells
 * must match a whole read, and the size limits must count across the whole workbook.
 * NumberFormatTest checks formatCellNumber against single format codes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/files.h"
#include "base/text.h"
#include "base/zip_reader.h"
#include "listtools/number_format.h"
#include "listtools/sheet_reader.h"
#include "storage_fixture.h"
#include "zip_writer.h"

using namespace tessarin;
using tessarin::support::ZipWriter;
using tessarin::support::minimalWorkbook;

namespace {

using Texts = std::vector<std::u16string>;

// Adds two helpers to StorageFixture; the tests also use its import, dir, file, rowTexts,
// shownTexts, dialogs and app members.
class SpreadsheetImportTest : public apptest::StorageFixture {
protected:
    // The openpyxl fixtures, made once per test in the test's folder.
    void makeSheets() {
        // The script path and the target folder are each put in single quotes, so a space in
        // either stays inside one shell argument.
        const std::string command = "/usr/bin/python3 '" + std::string(TESSARIN_SOURCE_DIR) +
                                    "/tests/unit/fixtures/make_sheets.py' '" + dir.string() + "'";
        // A non-zero exit status, for example from a missing python3 or openpyxl, fails the test
        // with the setup hint. ASSERT only returns from makeSheets, so the caller's import that
        // follows fails too.
        ASSERT_EQ(std::system(command.c_str()), 0) << "python3-openpyxl is needed (scripts/setup.sh)";
    }
    // Writes the bytes to a file of that name in the test folder, then imports that file. Handmade
    // and broken workbooks take the same path as a real file, and importFile's result is returned.
    bool importBytes(const std::u16string& name, const std::string& bytes) {
        writeFileAtomically(file(name), bytes);
        return import.importFile(file(name));
    }
};

// Opening and closing of a worksheet part in the SpreadsheetML namespace; the tests put <row>
// elements between them.
const std::string SheetHead = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const std::string SheetTail = "</sheetData></worksheet>";

// By default cells come row by row (A1, B1, C1, A2...). switchByRows flips options().importByRows,
// and after that they come column by column.
TEST_F(SpreadsheetImportTest, CellsComeInRowOrColumnOrderFromA1) {
    makeSheets();
    ASSERT_TRUE(import.importFile(file(u"grid.xlsx")));
    EXPECT_EQ(rowTexts(), (Texts{u"a1", u"b1", u"c1", u"a2", u"b2", u"c2"}));
    EXPECT_EQ(app->files().currentFile, app->paths().spreadsheetImportFile());
    // The import becomes the current file under the spreadsheet import path, and the store takes
    // the History kind.
    EXPECT_EQ(app->store().kind(), ListKind::History);

    import.switchByRows();
    // switchByRows toggles: this call turns row order off, and the call before b2.xlsx turns it on
    // again.
    EXPECT_FALSE(app->options().importByRows);
    ASSERT_TRUE(import.importFile(file(u"grid.xlsx")));
    EXPECT_EQ(rowTexts(), (Texts{u"a1", u"a2", u"b1", u"b2", u"c1", u"c2"}));

    // A used range from B2 is read from A1, and to its own last row and column.
    import.switchByRows();
    ASSERT_TRUE(import.importFile(file(u"b2.xlsx")));
    // The used range of b2.xlsx runs from B2 to C3, and reading from A1 gives three columns by
    // three rows. That is nine texts, with row 1 and column A empty: A1 B1 C1, A2 B2 C2, A3 B3 C3.
    EXPECT_EQ(rowTexts(), (Texts{u"", u"", u"", u"", u"b2", u"c2", u"", u"b3", u"c3"}));
    EXPECT_TRUE(dialogs.shown.empty());
}

// Each text must be the formatted display and not the stored value: a General number is cut to its
// significant digits, a boolean shows as TRUE, an empty cell gives an empty text, and the line
// break inside a text comes back as CR LF.
TEST_F(SpreadsheetImportTest, ValuesComeAsTheSheetShowsThem) {
    makeSheets();
    ASSERT_TRUE(import.importFile(file(u"values.xlsx")));
    EXPECT_EQ(rowTexts(), (Texts{u"42", u"3.5", u"0.333333333", u"1.23457E+11", u"-7.25", u"0.12", u"1,234,567.89",
                                 u"26%", u"1.23E+04", u"2024/1/5", u"2024/3/9 14:05", u"2023-12-31", u"9:07:03",
                                 u"2024年2月29日", u"(1,234.50)", u"中文\r\n第二行", u"TRUE", u""}));
}

// Shared string 1 joins its two runs and drops the phonetic rPh text. Shared string 2 holds the
// escape _x000D_ for a carriage return, which together with the following newline gives CR LF.
TEST_F(SpreadsheetImportTest, SharedAndInlineStringsWithRunsEscapesAndLineBreaks) {
    const std::string shared =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>plain</t></si>"
        "<si><r><t>rich </t></r><r><t>runs</t></r><rPh><t>フリガナ</t></rPh></si>"
        "<si><t>cr_x000D_\nlf</t></si></sst>";
    // The cells of row 3 have no r attribute, so their columns come only from their order within
    // the row.
    const std::string sheet = SheetHead +
                              "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                              "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c>"
                              "<c r=\"B2\" t=\"inlineStr\"><is><t>inline &amp; 行</t></is></c></row>"
                              "<row r=\"3\"><c t=\"inlineStr\"><is><t>[[begin]]</t></is></c>"
                              "<c t=\"inlineStr\"><is><t>next</t></is></c></row>" +
                              SheetTail;
    ASSERT_TRUE(importBytes(u"strings.xlsx", minimalWorkbook(sheet, shared)));
    // A cell holding "[[begin]]" opens a block in the entry file, as it would in any list file.
    EXPECT_EQ(rowTexts(), (Texts{u"plain", u"rich runs", u"cr\r\nlf", u"inline & 行", u"next"}));
    EXPECT_EQ(shownTexts(), Texts{u"文件数据格式错误！多行数据格式标识符 [[end]] 没找到，显示可能不正确！"});
}

// Each case must be refused with exactly one box, and the row added before must remain the only
// row.
TEST_F(SpreadsheetImportTest, BadWorkbooksAreRefusedAndTheListStays) {
    addRow(u"kept");
    // The table holds a single string, so index 5 is out of range.
    const std::string outOfRange = minimalWorkbook(
        SheetHead + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>" + SheetTail,
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>only</t></si></sst>");
    // The workbook parts come from addWorkbookParts, and the sheet part is then added on its own
    // with a checksum that does not match its data.
    ZipWriter badCrc;
    tessarin::support::addWorkbookParts(badCrc, false);
    badCrc.addWithWrongChecksum("xl/worksheets/sheet1.xml", SheetHead + SheetTail);
    // An internal DTD that declares an entity; the reader refuses any DOCTYPE, so &a; is never
    // expanded.
    const std::string doctype = minimalWorkbook(
        "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + SheetHead + "<row><c t=\"inlineStr\"><is><t>&a;</t></is></c></row>" + SheetTail);

    // Not a zip, or a zip without workbook parts, gets the not-a-spreadsheet box. A damaged
    // workbook gets the damaged box followed by the reader's own error text. The last case cuts
    // the archive to 200 bytes, which drops the end record at the zip's tail.
    struct Case {
        const char16_t* name;
        std::string bytes;
        std::u16string message;
    } cases[] = {
        {u"text.xlsx", "this is not a zip", u"这不是可以导入的表格文件（.xlsx、.xls、.csv），无法导入！"},
        {u"notbook.xlsx", [] { ZipWriter z; z.addDeflated("a.txt", "x"); return z.finish(); }(),
         u"这不是可以导入的表格文件（.xlsx、.xls、.csv），无法导入！"},
        {u"range.xlsx", outOfRange, u"表格文件已损坏，无法导入：shared string index out of range: 5"},
        {u"crc.xlsx", badCrc.finish(), u"表格文件已损坏，无法导入：zip member checksum mismatch"},
        {u"doctype.xlsx", doctype, u"表格文件已损坏，无法导入：XML with a DOCTYPE is not accepted"},
        {u"cut.xlsx", minimalWorkbook(SheetHead + SheetTail).substr(0, 200),
         u"表格文件已损坏，无法导入：zip end record missing"},
    };
    for (const Case& c : cases) {
        // Boxes from the earlier cases are cleared so that each case compares only its own box.
        dialogs.shown.clear();
        EXPECT_FALSE(importBytes(c.name, c.bytes)) << utf16ToUtf8(c.name);
        EXPECT_EQ(shownTexts(), Texts{c.message}) << utf16ToUtf8(c.name);
        EXPECT_EQ(rowTexts(), Texts{u"kept"});
    }
}

// The sheet part is made of 1 MiB pieces of spaces, up to 1 MiB beyond kWorkbookInflateLimit.
// Spaces compress so well that the whole archive stays under 2 MiB.
TEST_F(SpreadsheetImportTest, AZipBombStopsAtTheInflatedSizeLimit) {
    addRow(u"kept");
    ZipWriter bomb;
    tessarin::support::addWorkbookParts(bomb, false);
    std::uint64_t produced = 0;
    const std::uint64_t total = kWorkbookInflateLimit + (1 << 20);
    bomb.addGenerated("xl/worksheets/sheet1.xml", [&](std::string& piece) {
        // The last piece is shortened so the total comes out exact. Returning false after it ends
        // the part.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(1 << 20, total - produced));
        piece.assign(n, ' ');
        produced += n;
        return produced < total;
    });
    const std::string bytes = bomb.finish();
    EXPECT_LT(bytes.size(), 2u << 20);  // a small file...
    EXPECT_FALSE(importBytes(u"bomb.xlsx", bytes));  // ...that would inflate beyond the limit
    EXPECT_EQ(shownTexts(), Texts{u"表格文件解压后超过 256 MB 或超过 1000 万个单元格，可能已损坏或是恶意构造的文件，无法导入！"});
    EXPECT_EQ(rowTexts(), Texts{u"kept"});
}

// 1048576 rows, each with one number cell in column A, are streamed in pieces of 4096 rows. The
// first piece holds only SheetHead.
TEST_F(SpreadsheetImportTest, ASheetOfEveryRowFillsTheListToItsCapacityWithTheMessage) {
    ZipWriter zip;
    tessarin::support::addWorkbookParts(zip, false);
    int row = 0;
    bool headDone = false;
    zip.addGenerated("xl/worksheets/sheet1.xml", [&](std::string& piece) {
        if (!headDone) {
            piece = SheetHead;
            headDone = true;
            return true;
        }
        for (int k = 0; k < 4096 && row < 1048576; ++k) {
            ++row;
            const std::string r = std::to_string(row);
            piece += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + r + "</v></c></row>";
        }
        // The final piece holds the last rows plus SheetTail, and returning false ends the part.
        if (row < 1048576) return true;
        piece += SheetTail;
        return false;
    });
    ASSERT_TRUE(importBytes(u"rows.xlsx", zip.finish()));
    // Text at index i is row i + 1, so "100001" at index EntryCapacity means rows 1 to
    // EntryCapacity + 1 were kept. The capacity box is shown, and the import still counts as a
    // success.
    EXPECT_EQ(app->store().count(), HistoryStore::EntryCapacity + 1);
    EXPECT_EQ(app->store().text(0), u"1");
    EXPECT_EQ(app->store().text(HistoryStore::EntryCapacity), u"100001");
    EXPECT_EQ(shownTexts(), Texts{u"文本太多>100000，装不下,建议立刻清空或部分删除"});
}

// A quoted field may hold commas, doubled quotes and a bare LF, and the LF comes back as CR LF. An
// empty field between commas stays an empty entry.
TEST_F(SpreadsheetImportTest, CsvWithQuotesLineBreaksAndTheAnsiCodePage) {
    ASSERT_TRUE(importBytes(u"t.csv", "a,\"b,\"\"quoted\"\"\",c\r\n\"two\nlines\",,end\r\n"));
    EXPECT_EQ(rowTexts(), (Texts{u"a", u"b,\"quoted\"", u"c", u"two\r\nlines", u"", u"end"}));
    // codepage.toAnsi gives the text in the fake system's ANSI code page, and the file has no
    // mark, so it is decoded with that code page. Row 2 has one field, and the missing second cell
    // comes in as the empty last text.
    ASSERT_TRUE(importBytes(u"gbk.csv", codepage.toAnsi(u"甲,乙\r\n丙\r\n")));
    EXPECT_EQ(rowTexts(), (Texts{u"甲", u"乙", u"丙", u""}));
    // Marked as UTF-8 with a damaged byte: the field keeps its text around a replacement character.
    ASSERT_TRUE(importBytes(u"damaged.csv", "\xEF\xBB\xBFn\xD5" "a,b\r\n"));
    EXPECT_EQ(rowTexts(), (Texts{u"n\uFFFDa", u"b"}));
}

// Until workbooks.status is set to Ok, the .xls file is refused with the box about the spreadsheet
// program.
TEST_F(SpreadsheetImportTest, LegacyWorkbooksNeedTheSpreadsheetProgram) {
    addRow(u"kept");
    EXPECT_FALSE(importBytes(u"old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, '\0')));
    EXPECT_EQ(shownTexts(), Texts{u"无法打开！你的系统没有正确安装 Microsoft Excel"});
    EXPECT_EQ(rowTexts(), Texts{u"kept"});

    // With the spreadsheet program: its cells, in the chosen order; a failure leaves the list.
    workbooks.status = LegacyReadStatus::Ok;
    // Two by two cells given row by row (a b / empty d). Read in column order they give a, empty,
    // b, d.
    workbooks.sheet = {2, 2, {u"a", u"b", u"", u"d"}};
    app->options().importByRows = false;
    ASSERT_TRUE(import.importFile(file(u"old.xls")));
    EXPECT_EQ(rowTexts(), (Texts{u"a", u"", u"b", u"d"}));
    EXPECT_EQ(workbooks.opened.back(), file(u"old.xls"));
    dialogs.shown.clear();
    workbooks.status = LegacyReadStatus::Failed;
    // A Failed read shows the non-text data box and keeps the rows of the previous import.
    EXPECT_FALSE(import.importFile(file(u"old.xls")));
    EXPECT_EQ(shownTexts(), Texts{u"打开出错！Excel表格数据中有非文本数据，数据不能是图片或文件！"});
    EXPECT_EQ(rowTexts(), (Texts{u"a", u"", u"b", u"d"}));
}

// The fake dialogs record the request. No file is chosen, so the import is cancelled and the row
// stays.
TEST_F(SpreadsheetImportTest, TheDialogOffersExcelFilesAndCancelDoesNothing) {
    addRow(u"kept");
    import.importWithDialog();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].filter, u"Excel files (*.xls;*.xlsx)|*.xls;*.xlsx;|CSV (*.csv)|*.csv|allfile(*.*)|*.*");
    // The default extension is compared exactly, trailing space included.
    EXPECT_EQ(dialogs.requests[0].defaultExt, u"XLS ");
    EXPECT_EQ(rowTexts(), Texts{u"kept"});
}

// A sheet of `rows` x `columns` cells (some left out, some in odd order), half of them shared
// strings; the cell at row r, column c holds "r,c".
std::string gridWorkbook(int rows, int columns, bool oddOrder) {
    std::string sheet = SheetHead, strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    int shared = 0;
    const auto cell = [&](int r, int c) {
        // Cells where 7r + 3c is a multiple of 11 are left out; for example r = 1, c = 5 gives 22.
        if ((r * 7 + c * 3) % 11 == 0) return;  // empty
        // Column letters are a single character counted from 'A', so shapes must stay at 26
        // columns or fewer.
        const std::string ref = std::string(1, static_cast<char>('A' + c - 1)) + std::to_string(r);
        const std::string text = std::to_string(r) + "," + std::to_string(c);
        // Cells where r + c is odd become shared strings, numbered in the order they are written;
        // the others are inline strings.
        if ((r + c) % 2) {
            sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(shared++) + "</v></c>";
            strings += "<si><t>" + text + "</t></si>";
        } else {
            sheet += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
        }
    };
    for (int r = 1; r <= rows; ++r) {
        // Rows may come in any order: the last one first.
        const int row = oddOrder ? (r == 1 ? rows : r - 1) : r;
        sheet += "<row r=\"" + std::to_string(row) + "\">";
        for (int c = 1; c <= columns; ++c) cell(row, c);
        sheet += "</row>";
    }
    return minimalWorkbook(sheet + SheetTail, strings + "</sst>");
}

// For each shape, a read limited to kept cells must report the same last row and column as a whole
// read. In either order it must yield the same first kept texts while holding at most 2 * kept
// cells. A read that is also told the order holds at most kept cells.
TEST(SheetReader, OnlyTheCellsImportedKeepTheirTextsAndTheyComeAsFromTheWholeSheet) {
    struct Shape {
        int rows, columns;
        bool oddOrder;
    };
    for (const Shape& shape : {Shape{40, 1, false}, Shape{40, 3, false}, Shape{3, 26, false}, Shape{30, 5, true}}) {
        const std::string book = gridWorkbook(shape.rows, shape.columns, shape.oddOrder);
        SheetData whole = readXlsx(book);
        // The kept values 1, 7 and 45 go from part of one row up to more than a whole 40 by 1
        // sheet.
        for (const std::size_t kept : {std::size_t{1}, std::size_t{7}, std::size_t{45}}) {
            SheetData part = readXlsx(book, kWorkbookInflateLimit, kept);
            const std::string what = std::to_string(shape.rows) + "x" + std::to_string(shape.columns) +
                                     (shape.oddOrder ? " odd order" : "") + ", " + std::to_string(kept) + " kept";
            EXPECT_EQ(part.lastRow, whole.lastRow) << what;
            EXPECT_EQ(part.lastColumn, whole.lastColumn) << what;
            EXPECT_LE(part.cells.size(), 2 * kept) << what;
            EXPECT_LE(part.pool.size(), 2 * kept * 5) << what;  // no text longer than "40,26"
            for (const bool byRows : {true, false}) {
                const auto want = orderedCellTexts(whole, byRows, kept);
                const auto got = orderedCellTexts(part, byRows, kept);
                EXPECT_EQ(Texts(got.begin(), got.end()), Texts(want.begin(), want.end())) << what << (byRows ? " by rows" : " by columns");
                // Told the order, the reader keeps only what that order takes.
                SheetData one = readXlsx(book, kWorkbookInflateLimit, kept, kSheetCellLimit,
                                         byRows ? SheetOrder::ByRows : SheetOrder::ByColumns);
                EXPECT_LE(one.cells.size(), kept) << what;
                const auto alone = orderedCellTexts(one, byRows, kept);
                EXPECT_EQ(Texts(alone.begin(), alone.end()), Texts(want.begin(), want.end())) << what << (byRows ? " by rows alone" : " by columns alone");
            }
        }
    }
}

// The inflated size is summed over all parts, and the cell count comes from a whole read. The
// exact totals must pass, and one less of either must give TooLarge, so both limits count over the
// whole workbook and not over each part.
TEST(SheetReader, TheLimitsHoldForTheWholeWorkbookNotEachPart) {
    const std::string book = gridWorkbook(200, 4, false);
    std::uint64_t inflated = 0;
    {
        const ZipArchive zip(book);
        // Each part is read with the default limit, which this small workbook stays well under.
        for (const std::string& name : zip.names()) inflated += zip.readAll(name, kWorkbookInflateLimit).size();
    }
    const std::uint64_t cells = readXlsx(book).cells.size();  // every cell written holds a text
    struct Case {
        const char* what;
        std::uint64_t inflateLimit, cellLimit;
        bool refused;
    };
    const Case cases[] = {
        {"all parts just fit", inflated, cells, false},
        {"each part fits, all together do not", inflated - 1, cells, true},
        {"one cell too many", inflated, cells - 1, true},
    };
    for (const Case& c : cases) {
        bool tooLarge = false;
        try {
            // kSheetCellsImported keeps the usual import count, so only the two limits change
            // between cases.
            readXlsx(book, c.inflateLimit, kSheetCellsImported, c.cellLimit);
        } catch (const SpreadsheetError& e) {
            tooLarge = e.kind() == SpreadsheetError::Kind::TooLarge;
        }
        EXPECT_EQ(tooLarge, c.refused) << c.what;
    }
}

// A start tag whose attribute value never closes is streamed as pieces of 'x' up to 40 MiB. The
// reader must refuse it as Damaged once the tag passes 16 MB, without first holding the whole
// part.
TEST(SheetReader, AMadeUpTagThatNeverEndsIsRefusedBeforeItIsHeld) {
    ZipWriter zip;
    tessarin::support::addWorkbookParts(zip, false);
    std::uint64_t produced = 0;
    zip.addGenerated("xl/worksheets/sheet1.xml", [&](std::string& piece) {
        if (produced == 0) piece = SheetHead + "<c r=\"A1\" x=\"";
        piece.append(1 << 20, 'x');
        produced += piece.size();
        return produced < (40u << 20);
    });
    try {
        readXlsx(zip.finish());
        ADD_FAILURE() << "read";
    } catch (const SpreadsheetError& e) {
        EXPECT_EQ(e.kind(), SpreadsheetError::Kind::Damaged);
        EXPECT_STREQ(e.what(), "xl/worksheets/sheet1.xml: an XML tag or comment longer than 16 MB");
    }
    // A long text is read in pieces: it is no such tag.
    const std::string longText(20u << 20, 'y');
    SheetData sheet = readXlsx(minimalWorkbook(SheetHead + "<row><c t=\"inlineStr\"><is><t>" + longText + "</t></is></c></row>" + SheetTail));
    ASSERT_EQ(sheet.cells.size(), 1u);
    EXPECT_EQ(sheet.text(sheet.cells[0]).size(), longText.size());
}

// Sections split by ';' select the positive, negative and zero formats; [Red], [Blue] and [$¥-804]
// only tint or mark the result. Serial 60 shows as 1900-02-29, the day the 1900 date system
// counts, and 61 as 1900-03-01.
TEST(NumberFormatTest, FormatsAsTheSheetShows) {
    struct Case {
        double value;
        const char* code;
        const char16_t* shown;
    } cases[] = {
        {0, "General", u"0"},
        {1e-12, "General", u"1E-12"},
        {-123456789012.0, "General", u"-1.23457E+11"},
        {2.5, "0", u"3"},
        {-0.004, "0.00", u"0.00"},  // a negative that shows as zero has no sign
        {1234.5, "#,##0", u"1,235"},
        {1500000, "#,##0,\"K\"", u"1,500K"},
        {0.5, "0.0%", u"50.0%"},
        {123.456, "##0.0E+0", u"123.5E+0"},
        {1.5, "#.##", u"1.5"},
        {45292, "yyyy/m/d", u"2024/1/1"},
        {45292.75, "yyyy-mm-dd hh:mm:ss AM/PM", u"2024-01-01 06:00:00 PM"},
        {45292.25, "上午/下午h\"时\"mm\"分\"", u"上午6时00分"},
        {60, "yyyy-mm-dd", u"1900-02-29"},
        {61, "yyyy-mm-dd", u"1900-03-01"},
        {1.5, "[h]:mm", u"36:00"},
        {0.000011574, "mm:ss.0", u"00:01.0"},
        {45292, "dddd, mmmm d", u"Monday, January 1"},
        {-5, "0;\"minus\" 0;\"zero\"", u"minus 5"},
        {0, "0;-0;\"zero\"", u"zero"},
        {12, "[Red]0.0;[Blue]-0.0", u"12.0"},
        {3, "[$¥-804]#,##0.00", u"¥3.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCellNumber(c.value, c.code, false), c.shown) << c.code << " " << c.value;
    // true selects the 1904 date system, where serial 0 is its first day.
    EXPECT_EQ(formatCellNumber(0, "yyyy-mm-dd", true), u"1904-01-01");
    // builtinNumberFormat maps a built-in format id to its code; ids 14 and 31 give the two date
    // forms shown.
    EXPECT_EQ(formatCellNumber(45292, builtinNumberFormat(14), false), u"2024/1/1");
    EXPECT_EQ(formatCellNumber(45292, builtinNumberFormat(31), false), u"2024年1月1日");
}

}  // namespace
