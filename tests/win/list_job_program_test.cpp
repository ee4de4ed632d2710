// Encryption of a big list in the real program works in the background: the status line shows
// its progress, and a cancel (Esc on the list, or the line's "取消") leaves the list as it was —
// the exit record written at the close is byte for byte the one a run without the command writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "app/command_ids.h"
#include "base/files.h"
#include "hosted_app_folder.h"
#include "list_job_probe.h"
#include "running_program.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

class ProgramListJob : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / L"tessarin_list_job";
        wintest::copyBuiltAppFolder(folder);
        const auto texts = wintest::bigList(Rows);
        wintest::writeRecord(folder / L"temp.txt", texts);
        // The clipboard holds the list's last text: the capture at start is a repeat and adds nothing.
        ASSERT_TRUE(wintest::runClipPut(L"13 \"" + std::wstring(reinterpret_cast<const wchar_t*>(texts.back().c_str())) +
                                        L"\""));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Starts the program on the record, lets `during` act on it, closes it; the record it wrote.
    template <class During>
    std::string runAndClose(During during) {
        {
            wintest::RunningProgram program(folder);
            if (!program.hwnd) {
                ADD_FAILURE() << program.error;
                return {};
            }
            EXPECT_EQ(program.settle(), Rows);
            during(program);
            PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
            EXPECT_TRUE(program.waitExit(60000));
        }
        return readWholeFile(folder / L"temp.txt");
    }

    static constexpr int Rows = 30000;
    fs::path folder;
};

TEST_F(ProgramListJob, EncryptionShowsItsProgressAndACancelLeavesTheExitRecordByteForByte) {
    const std::string untouched = runAndClose([](const wintest::RunningProgram&) {});
    ASSERT_FALSE(untouched.empty());
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the status line's cancel" : "Esc on the list");
        const std::string after = runAndClose([&](const wintest::RunningProgram& program) {
            ASSERT_TRUE(wintest::startEncryption(program, static_cast<int>(CommandId::jiami), L"秘密"));
            // The line shows the work going forward, and the window answers meanwhile.
            int percent = -1;
            ASSERT_TRUE(wintest::waitFor([&] { return (percent = wintest::jobStatusPercent(program.hwnd)) > 0; }, 30000))
                << "status line: " << testing::PrintToString(wintest::jobStatusText(program.hwnd));
            EXPECT_LT(percent, 100);
            EXPECT_EQ(wintest::jobStatusText(program.hwnd).rfind(L"正在加密  ", 0), 0u);
            if (byButton) {
                const HWND cancel = GetDlgItem(wintest::jobStatusBar(program.hwnd), win::JobStatusBar::CancelId);
                PostMessageW(cancel, BM_CLICK, 0, 0);
            } else {
                PostMessageW(program.list(), WM_KEYDOWN, VK_ESCAPE, 0);
            }
            EXPECT_TRUE(wintest::waitFor([&] { return wintest::jobStatusText(program.hwnd).empty(); }, 30000));
            EXPECT_FALSE(IsIconic(program.hwnd)) << "Esc during a job cancels it and leaves the window where it is";
            EXPECT_EQ(program.settle(), Rows);
        });
        EXPECT_TRUE(after == untouched) << "the exit record changed: " << after.size() << " bytes, was "
                                        << untouched.size();
    }
}

}  // namespace
}  // namespace tessarin
