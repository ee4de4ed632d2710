// The storage libraries as the Windows build links them (SQLite, libgcrypt, zlib, expat, all
// static), on the real file system with Chinese paths, and the input box.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "base/files.h"
#include "core/clip_package.h"
#include "core/list_database.h"
#include "hosted_app_folder.h"
#include "listtools/file_cipher.h"
#include "listtools/sheet_reader.h"
#include "unit/zip_writer.h"
#include "win32/adapters/win_codepage.h"
#include "win32/adapters/win_dialogs.h"
#include "win32/adapters/win_workbooks.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Each test gets a new folder under the temp directory whose name holds Chinese characters and the
// process id, so test processes running at once never share a folder.
class WinStorage : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / (L"tessarin 存储 " + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps teardown from throwing if a file inside is still held
        // open.
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(WinStorage, ListDatabaseRoundTripsUnderAChinesePathWithTheShippedTemplate) {
    const Bytes rtf{'{', '\\', 'r', 't', 'f', '1', '}'};
    std::vector<HistoryEntry> rows;
    // The first entry's text has an emoji, a surrogate pair in UTF-16, and its package carries the
    // RTF bytes under a format number and name, so both text encoding and package blobs must
    // survive the round trip.
    rows.push_back({makeText(u"格式 😀"), std::make_shared<const Bytes>(encodePackage({{0xC0FF, u"Rich Text Format", rtf}})), false});
    rows.push_back({makeText(u"plain\r\ntwo lines"), nullptr, false});
    const fs::path target = folder / L"列表.db";
    // The test stops here if the built app folder lacks the database, rather than failing later
    // inside the write.
    const fs::path shipped = wintest::builtAppFolder() / L"kongsujuku.db";
    ASSERT_TRUE(fs::exists(shipped));
    writeListDatabase(target, rows, shipped);
    const ListDatabaseContent back = readListDatabase(target, 10);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(*back.entries[0].text, u"格式 😀");
    ASSERT_TRUE(back.entries[0].package);
    EXPECT_EQ(decodePackage(*back.entries[0].package)[0].data, rtf);
    EXPECT_EQ(*back.entries[1].text, u"plain\r\ntwo lines");
    // An entry written with no package comes back with a null package, not an empty one.
    EXPECT_EQ(back.entries[1].package, nullptr);
}

TEST_F(WinStorage, SavingOverADatabaseThatAnotherProgramHoldsOpenFailsAndKeepsIt) {
    std::vector<HistoryEntry> rows{{makeText(u"old"), nullptr, false}};
    const fs::path target = folder / L"held.db";
    // An empty template path makes the first write without the shipped database.
    writeListDatabase(target, rows, {});
    // Another program reading it: Windows refuses to replace a file that is open without
    // delete sharing.
    HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    rows[0].text = makeText(u"new");
    // The replace fails because the handle was opened without FILE_SHARE_DELETE.
    EXPECT_THROW(writeListDatabase(target, rows, {}), ListDatabaseError);
    CloseHandle(held);
    // A failed save leaves no temporary file beside the target.
    EXPECT_FALSE(fs::exists(temporaryBeside(target)));
    // The old content is still there and readable after the refused save.
    EXPECT_EQ(*readListDatabase(target, 10).entries[0].text, u"old");
}

TEST_F(WinStorage, CiphersWorkWithTheSystemCodePage) {
    win::WinCodepage codepage;
    // Computed with openssl from the GBK bytes of the password and the text.
    const LegacyCipher cipher(u"密码", codepage);
    // The legacy cipher always gives the same output for the same password and text, so a fixed
    // expected string works.
    EXPECT_EQ(cipher.encrypt(u"剪贴板 text"), u"aGmyjmPbaO9DtsM=");
    EXPECT_EQ(cipher.decrypt(u"aGmyjmPbaO9DtsM="), u"剪贴板 text");
    StrongCipher strong(u"密码");
    const std::u16string sealed = strong.encrypt(u"😀 秘密");
    // Two encryptions of the same text differ, so the strong cipher adds something random to each
    // output.
    EXPECT_NE(sealed, strong.encrypt(u"😀 秘密"));
    EXPECT_EQ(StrongCipher(u"密码").decrypt(sealed), u"😀 秘密");
    // A wrong password yields nullopt rather than garbled text.
    EXPECT_EQ(StrongCipher(u"wrong").decrypt(sealed), std::nullopt);
}

TEST_F(WinStorage, WorkbooksInflateAndParse) {
    const std::string book = tessarin::support::minimalWorkbook(
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"0\"><v>45292</v></c></row></sheetData></worksheet>",
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>表格</t></si></sst>");
    SheetData sheet = readXlsx(book);
    const auto texts = orderedCellTexts(sheet, true, 10);
    // A1 is shared string 0, so it reads as its text; B1 is a number and comes back as its raw
    // digits.
    EXPECT_EQ(texts, (std::vector<std::u16string_view>{u"表格", u"45292"}));
}

// Wine has no Excel: a legacy workbook is refused as "no spreadsheet program" (the import then
// tells the user so), and nothing is left half-started.
TEST_F(WinStorage, LegacyWorkbooksWithoutExcelAreRefusedCleanly) {
    const fs::path book = folder / L"旧表格.xls";
    // An eight-byte file with an .xls name stands in as the legacy workbook.
    writeFileAtomically(book, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    win::WinWorkbooks workbooks;
    // The sheet is filled beforehand so a refused read can be shown to leave its cells alone.
    LegacySheet sheet{1, 1, {u"untouched"}};
    for (int i = 0; i < 2; ++i)  // the apartment is left as it was found: a second reading works the same
        EXPECT_EQ(workbooks.readActiveSheet(book, sheet), LegacyReadStatus::NoSpreadsheetProgram);
    EXPECT_EQ(sheet.cells, std::vector<std::u16string>{u"untouched"});
}

TEST(WinInputBox, ReturnsWhatWasTypedAndNothingForCancel) {
    win::WinDialogs dialogs([] { return HWND(nullptr); }, [] { return std::u16string(u"Tessarin"); });
    for (const bool ok : {true, false}) {
        std::atomic<bool> done{false};
        // input blocks this thread in the dialog's modal loop, so a second thread polls for the
        // box, up to 200 times at 50 ms each, and answers it.
        std::thread answerer([&] {
            for (int i = 0; i < 200 && !done; ++i) {
                if (HWND box = FindWindowW(L"#32770", L"文件解密的密码")) {
                    SetDlgItemTextW(box, 101, L"口令 pass");
                    // PostMessageW rather than SendMessageW, so this thread never blocks on the
                    // dialog it is closing.
                    PostMessageW(box, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
                    return;
                }
                Sleep(50);
            }
        });
        const auto answer = dialogs.input({u"文件解密的密码", u"请输入密码", {}, true});
        // If the box never appeared, this stops the polling so join does not wait out the full ten
        // seconds.
        done = true;
        answerer.join();
        if (ok)
            EXPECT_EQ(answer, std::u16string(u"口令 pass"));
        else
            EXPECT_EQ(answer, std::nullopt);
    }
}

}  // namespace
}  // namespace tessarin
