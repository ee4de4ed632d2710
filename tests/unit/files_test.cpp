/*
 * Tests writeFileAtomically, removeStaleTemporaries and readWholeFile, each test in a fresh folder
 * of its own. A save goes through a sibling temporary with the suffix ".tmp~". The tests check
 * three things: cleanup removes only those temporaries lying directly in the folder, a failed
 * replace keeps the old contents, and a writer killed by SIGKILL in the middle of saving never
 * leaves a torn target.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "base/files.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so parallel test processes and the
    // tests of one run never share a folder. Removing the folder first clears what an earlier run
    // left if it died before TearDown.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 (std::string("tessarin_files_") + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(FilesTest, StaleTemporariesAreRemovedAndNothingElse) {
    writeFileAtomically(folder / "temp.txt", "record");
    writeFileAtomically(folder / "temp.txt.tmp~", "torn");
    writeFileAtomically(folder / u"固定条目.txt.tmp~", "torn");
    writeFileAtomically(folder / "notes.tmp", "user file");
    writeFileAtomically(folder / "tmp~", "user file");
    fs::create_directories(folder / "dir.tmp~");             // not a file the writer makes
    fs::create_directories(folder / "sub");
    writeFileAtomically(folder / "sub" / "x.tmp~", "below");  // only the folder itself is cleaned

    // Only the two files that end in ".tmp~" directly in the folder count. "notes.tmp" lacks the
    // tilde, "tmp~" has no name before the suffix, "dir.tmp~" is a folder and "sub/x.tmp~" is one
    // level down, so the result is 2.
    EXPECT_EQ(removeStaleTemporaries(folder), 2);
    EXPECT_FALSE(fs::exists(folder / "temp.txt.tmp~"));
    EXPECT_FALSE(fs::exists(folder / u"固定条目.txt.tmp~"));
    EXPECT_EQ(readWholeFile(folder / "temp.txt"), "record");
    for (const char* kept : {"notes.tmp", "tmp~", "dir.tmp~", "sub/x.tmp~"}) EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    // A folder that does not exist is no error: nothing is removed and 0 comes back.
    EXPECT_EQ(removeStaleTemporaries(folder / "missing"), 0);
}

TEST_F(FilesTest, ReplaceLeavesNoTemporaryAndKeepsTheOldFileWhenItFails) {
    const fs::path target = folder / "set";
    writeFileAtomically(target, "first");
    writeFileAtomically(target, "second");
    EXPECT_EQ(readWholeFile(target), "second");
    EXPECT_FALSE(fs::exists(folder / "set.tmp~"));

    // With a directory in the temporary's place the temporary cannot be opened, so FileError is
    // thrown and the target still reads the previous contents.
    fs::create_directories(folder / "set.tmp~");  // the temporary cannot be created
    EXPECT_THROW(writeFileAtomically(target, "third"), FileError);
    EXPECT_EQ(readWholeFile(target), "second");
}

// A save killed at any moment leaves the target either old or new, never torn; what it leaves
// behind is only its temporary, which the next start removes.
TEST_F(FilesTest, KilledSavesLeaveTheTargetWhole) {
    const fs::path target = folder / "temp.txt";
    // Both contents are 1 MiB, so a save takes long enough that the kill can land inside one.
    const std::string older(1 << 20, 'a'), newer(1 << 20, 'b');
    writeFileAtomically(target, older);
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child alternates the two contents until it is killed. Exiting with 2 on FileError
        // makes the WIFSIGNALED check below fail instead of hanging the test.
        if (child == 0) {
            for (;;) {
                try {
                    writeFileAtomically(target, newer);
                    writeFileAtomically(target, older);
                } catch (const FileError&) {
                    ::_exit(2);
                }
            }
        }
        // The delays run 5, 12, 19 … 54 ms over the eight rounds, so the kill falls at different
        // points of the save cycle.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = readWholeFile(target);
        EXPECT_TRUE(now == older || now == newer) << "round " << round << ": " << now.size() << " bytes";
        // A killed child may leave temp.txt.tmp~ behind, and cleanup must remove it before the
        // next round forks.
        removeStaleTemporaries(folder);
        EXPECT_FALSE(fs::exists(folder / "temp.txt.tmp~"));
    }
}

}  // namespace
}  // namespace tessarin
