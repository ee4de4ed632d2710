/*
 * Checks how JobStatus turns a job's start, progress, cancelling and end into lines on a fake
 * view. The first tests drive it by hand; the last runs it under ListJobs, with a worker on a fake
 * background over a fake event loop. Each recorded line carries its text, its percent and whether
 * cancel is offered, so the tests compare whole sequences of lines. The last test depends on the
 * worker calling loop.runFor between items, so the progress timer fires while the job runs.
 */
#include "core/job_status.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/shared_text.h"
#include "fakes/fake_background.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_job_status_view.h"
#include "fakes/fake_ui.h"

namespace tessarin {
namespace {

TEST(JobStatus, TheLineSaysHowFarTheJobIsAndOffersTheCancelUntilItIsPressed) {
    fakes::FakeJobStatusView view;
    JobStatus status(view);
    status.jobStarted(u"正在加密", 3);
    ASSERT_EQ(view.lines.size(), 1u);
    // Any job starts at zero percent, with two spaces between the label and the number.
    EXPECT_EQ(view.lines.back().text, u"正在加密  0%");
    EXPECT_TRUE(view.lines.back().cancelOffered);

    status.jobProgress(1, 3);
    // One of three gives 33, not 34: the percent is rounded down.
    EXPECT_EQ(view.lines.back().text, u"正在加密  33%");
    EXPECT_EQ(view.lines.back().percent, 33);
    // The timer asks again and again: the line changes only when what it shows does.
    status.jobProgress(1, 3);
    status.jobProgress(1, 3);
    // Two lines so far: the start and the 33% line, with nothing added by the repeated calls.
    EXPECT_EQ(view.lines.size(), 2u);

    status.jobCancelling();
    EXPECT_EQ(view.lines.back().text, u"正在加密  正在取消……");
    EXPECT_FALSE(view.lines.back().cancelOffered);
    // Progress still moves the percent after cancelling, 2 of 3 giving 66, but does not offer
    // cancel again.
    status.jobProgress(2, 3);
    EXPECT_FALSE(view.lines.back().cancelOffered);
    EXPECT_EQ(view.lines.back().percent, 66);

    status.jobEnded();
    EXPECT_FALSE(view.shown);
    // A second end on a hidden line does not hide it again, so hides stays at 1.
    status.jobEnded();
    EXPECT_EQ(view.hides, 1);

    // The next job starts afresh, cancel offered.
    status.jobStarted(u"正在解密", 10);
    EXPECT_EQ(view.lines.back().text, u"正在解密  0%");
    EXPECT_TRUE(view.lines.back().cancelOffered);
    EXPECT_TRUE(view.shown);
}

TEST(JobStatus, PercentStaysWithinTheBar) {
    struct Case {
        std::size_t done, total;
        int percent;
    };
    // A zero total gives 0 even with work done, and done beyond total is held at 100. The cases 6
    // of 7 and 99999 of 100000 both round down. The last case would overflow if done were
    // multiplied by 100 in size_t, yet it must still give 100.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {5, 0, 0}, {0, 7, 0}, {6, 7, 85}, {7, 7, 100}, {9, 7, 100},
                                           {99999, 100000, 99}, {std::size_t(-1) / 50, std::size_t(-1) / 50, 100}}) {
        SCOPED_TRACE(std::to_string(c.done) + "/" + std::to_string(c.total));
        EXPECT_EQ(JobStatus::percentOf(c.done, c.total), c.percent);
    }
}

// The status line over the real job runner: the timer shows the worker's progress while it runs,
// the cancel is taken back once pressed, and the line goes when the job ends either way.
TEST(JobStatus, TheTimerShowsTheWorkersProgressAndTheLineGoesAtTheEnd) {
    for (const bool cancelHalfway : {false, true}) {
        SCOPED_TRACE(cancelHalfway ? "cancelled halfway" : "to the end");
        HistoryStore store;
        // The rows are cleared first so the list holds exactly four, and each worker step is a
        // quarter.
        store.clearRows();
        for (int i = 0; i < 4; ++i) store.addRow(makeText(u"条目"));
        fakes::FakeEventLoop loop;
        fakes::FakeBackground background{loop};
        fakes::FakeJobStatusView view;
        JobStatus status(view);
        fakes::FakeDialogs dialogs;
        ListJobs jobs{{store, background, status, dialogs, loop}};
        bool applied = false;
        ASSERT_TRUE(jobs.start<int>(
            u"正在加密",
            [&](const ListSnapshot& s, JobTicket& t) -> std::optional<int> {
                for (std::size_t i = 0; i < s.texts.size(); ++i) {
                    if (t.cancelled()) return std::nullopt;
                    // Progress counts items finished, so after item 0 the timer shows 25%.
                    t.advance(i + 1);
                    // Time passes on the UI thread while the worker works.
                    loop.runFor(ListJobs::ProgressIntervalMs);
                    // Cancelling after the 50% line means the next pass sees cancelled() and
                    // returns nullopt, so neither 75% nor the apply step follows.
                    if (cancelHalfway && i == 1) jobs.cancel();
                }
                return 1;
            },
            [&](int&&) { applied = true; }));
        // The test expects the job to have ended once the loop's pending work has run: the line
        // hidden and, unless cancelled, the result applied.
        loop.runPending();
        std::vector<std::u16string> texts;
        for (const auto& l : view.lines) texts.push_back(l.text);
        const std::vector<std::u16string> expected =
            cancelHalfway ? std::vector<std::u16string>{u"正在加密  0%", u"正在加密  25%", u"正在加密  50%",
                                                        u"正在加密  正在取消……"}
                          : std::vector<std::u16string>{u"正在加密  0%", u"正在加密  25%", u"正在加密  50%",
                                                        u"正在加密  75%", u"正在加密  100%"};
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(view.lines.back().cancelOffered, !cancelHalfway);
        EXPECT_FALSE(view.shown);
        EXPECT_EQ(applied, !cancelHalfway);
        // The timer stopped with the job.
        const auto looks = view.lines.size();
        loop.runFor(10 * ListJobs::ProgressIntervalMs);
        EXPECT_EQ(view.lines.size(), looks);
    }
}

}  // namespace
}  // namespace tessarin
