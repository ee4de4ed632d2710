/*
 * Tests setFileAside, which copies a file into a backup folder, creating the folder on demand, and
 * returns the copy's path. The original is left in place. The copy's name is the stem, the given
 * reason and the time stamp, followed by the original extension. A name taken within the same
 * second gets a "_2" suffix. A missing source gives an empty result, and a backup folder that
 * cannot be created throws FileError.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "base/files.h"
#include "core/file_backup.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// The time fields are zero-padded to two digits in the name, so 9, 5 and 7 become "090507".
constexpr LocalTime kWhen{2026, 12, 3, 9, 5, 7};

TEST(FileBackupTest, ACopyWithTheOldBytesGoesIntoTheFolderUnderADatedName) {
    support::TempFolder folder;
    const fs::path file = folder.path() / "temp.txt";
    // The length is given explicitly because of the embedded NUL: 3 + 1 + 9 + 2 + 5 = 20 bytes.
    // Without it the string would stop at the NUL.
    const std::string bytes("\xEF\xBB\xBF\xFF damaged \x00\x1A rest", 20);
    writeFileAtomically(file, bytes);
    const fs::path backups = folder.path() / u"自动备份";  // created on demand

    const auto copy = setFileAside(file, backups, u"未能完整读入", kWhen);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, backups / u"temp_未能完整读入_2026-12-03_090507.txt");
    EXPECT_EQ(readWholeFile(*copy), bytes);
    EXPECT_EQ(readWholeFile(file), bytes);  // the original stays where it was

    // The same second again: a name of its own, the first copy untouched.
    writeFileAtomically(file, "newer");
    const auto second = setFileAside(file, backups, u"未能完整读入", kWhen);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, backups / u"temp_未能完整读入_2026-12-03_090507_2.txt");
    EXPECT_EQ(readWholeFile(*second), "newer");
    EXPECT_EQ(readWholeFile(*copy), bytes);
    // No temporary file is left beside the copies.
    int files = 0;
    // The count also catches a leftover temporary file, which would make it 3.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(backups)) ++files;
    EXPECT_EQ(files, 2);
}

TEST(FileBackupTest, AFileWithoutExtensionAndAMissingFile) {
    support::TempFolder folder;
    writeFileAtomically(folder.path() / "set", "1\r\n");
    const auto copy = setFileAside(folder.path() / "set", folder.path() / "b", u"出错", kWhen);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filename(), fs::path(u"set_出错_2026-12-03_090507"));

    // A missing source is reported through the empty result, not an exception, and no copy is
    // made.
    EXPECT_FALSE(setFileAside(folder.path() / "nothing.txt", folder.path() / "b", u"x", kWhen));
}

TEST(FileBackupTest, AFolderThatCannotBeMadeIsAnError) {
    support::TempFolder folder;
    writeFileAtomically(folder.path() / "temp.txt", "x");
    writeFileAtomically(folder.path() / "blocked", "a file where the folder should be");
    // A plain file occupying the folder's path makes creating the folder fail.
    EXPECT_THROW(setFileAside(folder.path() / "temp.txt", folder.path() / "blocked", u"x", kWhen), FileError);
}

}  // namespace
}  // namespace tessarin
