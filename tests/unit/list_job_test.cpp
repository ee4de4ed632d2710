/*
 * These tests exercise ListJobs against fakes. A Fixture wires one HistoryStore, a fake event
 * loop, a background held from the start, a recording progress view and fake dialogs into a single
 * ListJobs. startMarking starts a job whose worker reads a ListSnapshot and returns the marked
 * texts, and whose apply writes those texts back by index. Each test first calls
 * background.release to run the worker and then loop.runPending to deliver the completion. The
 * tests check that the result lands only at that second step, and only if nothing was cancelled
 * and the list did not change. They also check that jobs run one at a time, and that a completion
 * arriving after ListJobs is destroyed has no effect.
 */
#include "core/list_job.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/shared_text.h"
#include "fakes/fake_background.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_ui.h"

namespace tessarin {
namespace {

// Writes start, cancel and end as text events, and keeps each reported done count. showing is true
// from jobStarted until jobEnded.
class RecordingProgress final : public JobProgressView {
public:
    void jobStarted(std::u16string_view title, std::size_t total) override {
        // With three rows, for example, the recorded event is "start 加密 3".
        events.push_back(u"start " + std::u16string(title) + u" " + toU16(static_cast<long long>(total)));
        showing = true;
    }
    // Only the done count is kept. The total has already been recorded at start.
    void jobProgress(std::size_t done, std::size_t) override { shownDone.push_back(done); }
    void jobCancelling() override { events.push_back(u"cancelling"); }
    void jobEnded() override {
        events.push_back(u"end");
        showing = false;
    }
    std::vector<std::u16string> events;
    std::vector<std::size_t> shownDone;
    bool showing = false;
};

// jobs is declared last because members are built in declaration order. Its references to store,
// background, progress, dialogs and loop are therefore all constructed before it, and background
// is built after the loop it is given.
struct Fixture {
    HistoryStore store;
    fakes::FakeEventLoop loop;
    fakes::FakeBackground background{loop};
    RecordingProgress progress;
    fakes::FakeDialogs dialogs;
    ListJobs jobs{{store, background, progress, dialogs, loop}};

    Fixture() {
        // Held, so that a job's worker runs only when a test calls release.
        background.hold = true;
        store.clearRows();  // a new store starts with its welcome row
        for (const char16_t* t : {u"甲", u"乙", u"丙"}) store.addRow(makeText(t));
        // Only 乙 is checked, so a finished job turns the rows into 甲·, 乙✓ and 丙·.
        store.rows()[1].checked = true;
    }
    std::vector<std::u16string> texts() const {
        std::vector<std::u16string> out;
        for (const auto& e : store.rows()) out.push_back(e.str());
        return out;
    }
    // A job that marks each text as checked or not, stopping when cancelled; `during(i)`
    // runs while entry i is being worked on (where a test presses cancel).
    bool startMarking(std::function<void(std::size_t)> during = {}) {
        // Returns what jobs.start returns, so tests can see whether the start was refused.
        return jobs.start<std::vector<std::u16string>>(
            u"加密",
            [during](const ListSnapshot& s, JobTicket& t) -> std::optional<std::vector<std::u16string>> {
                std::vector<std::u16string> out;
                // The worker tests for a cancel after during(i) and before appending entry i. A
                // cancel during entry 0 therefore returns nullopt with nothing produced, and no
                // result is applied.
                for (std::size_t i = 0; i < s.texts.size(); ++i) {
                    if (during) during(i);
                    if (t.cancelled()) return std::nullopt;
                    out.push_back(s.texts[i] + (s.checked[i] ? u"✓" : u"·"));
                    // Reports the count done so far. After all three rows, showProgress shows 3.
                    t.advance(i + 1);
                }
                return out;
            },
            [this](std::vector<std::u16string>&& out) {
                // Writes the texts back by row index.
                for (std::size_t i = 0; i < out.size(); ++i) store.rows()[i].text = makeText(out[i]);
            });
    }
};

TEST(ListJobs, ResultIsAppliedOnTheUiThreadInOneStepAfterTheWork) {
    Fixture f;
    ASSERT_TRUE(f.startMarking());
    EXPECT_TRUE(f.jobs.busy());
    EXPECT_TRUE(f.progress.showing);
    f.background.release();  // the worker has finished; its completion waits in the loop
    // The worker has run, but the store still holds the old texts until the loop runs the
    // completion.
    EXPECT_EQ(f.texts(), (std::vector<std::u16string>{u"甲", u"乙", u"丙"}));
    f.jobs.showProgress();
    EXPECT_EQ(f.progress.shownDone, std::vector<std::size_t>{3});
    f.loop.runPending();
    EXPECT_EQ(f.texts(), (std::vector<std::u16string>{u"甲·", u"乙✓", u"丙·"}));
    // Because no cancel happened, there is no "cancelling" event between start and end.
    EXPECT_EQ(f.progress.events, (std::vector<std::u16string>{u"start 加密 3", u"end"}));
    EXPECT_FALSE(f.jobs.busy());
    EXPECT_TRUE(f.dialogs.shown.empty());
}

// Whatever happens while the worker runs, the list is either the job's result or exactly as it
// was, and the progress display goes away.
TEST(ListJobs, CancelOrAChangedListLeavesTheListAsItWas) {
    struct Case {
        const char* name;
        int cancelAt;        // entry during which the user cancels; -1 never
        bool cancelAfter;    // cancel after the work, before its completion arrives
        bool editMeanwhile;  // the user edits the list while the worker runs
        std::vector<std::u16string> expected;
        bool toldChanged;
    };
    const std::vector<std::u16string> before{u"甲", u"乙", u"丙"};
    // In the last case the list is both edited and cancelled. The edit stays, the result is
    // dropped, and no message is shown: the cancel suppresses the changed-list message.
    const std::vector<Case> cases{
        {"cancel at the first entry", 0, false, false, before, false},
        {"cancel at the last entry", 2, false, false, before, false},
        {"cancel once the work is done", -1, true, false, before, false},
        {"list edited meanwhile", -1, false, true, {u"甲", u"乙", u"丁"}, true},
        {"list edited and then cancelled", 1, false, true, {u"甲", u"乙", u"丁"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The cancel is pressed from inside the worker while it works on entry cancelAt.
        ASSERT_TRUE(f.startMarking([&](std::size_t i) {
            if (static_cast<int>(i) == c.cancelAt) f.jobs.cancel();
        }));
        // Edits the list after the start and before the worker runs.
        if (c.editMeanwhile) f.store.rows()[2].text = makeText(u"丁");
        f.background.release();
        if (c.cancelAfter) f.jobs.cancel();
        f.loop.runPending();
        EXPECT_EQ(f.texts(), c.expected);
        EXPECT_FALSE(f.progress.showing);
        EXPECT_FALSE(f.jobs.busy());
        ASSERT_EQ(f.dialogs.shown.size(), c.toldChanged ? 1u : 0u);
        if (c.toldChanged) {
            EXPECT_EQ(f.dialogs.shown[0].text, ListJobs::ListChangedMessage);
        }
    }
}

TEST(ListJobs, OneJobAtATimeAndAnotherMayFollow) {
    Fixture f;
    ASSERT_TRUE(f.startMarking());
    // A second start while the first job is busy is refused, and the only dialog shown is
    // BusyMessage.
    EXPECT_FALSE(f.startMarking());
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].text, ListJobs::BusyMessage);
    f.background.release();
    f.loop.runPending();
    // Only one run reached the background, so the refused job was never queued.
    EXPECT_EQ(f.background.runs, 1);
    ASSERT_TRUE(f.startMarking());
    f.background.release();
    f.loop.runPending();
    // The second job marks the first job's result again, which doubles each mark.
    EXPECT_EQ(f.texts(), (std::vector<std::u16string>{u"甲··", u"乙✓✓", u"丙··"}));
}

TEST(ListJobs, ACompletionAfterTheJobsAreGoneDoesNothing) {
    HistoryStore store;
    store.clearRows();
    store.addRow(makeText(u"甲"));
    fakes::FakeEventLoop loop;
    fakes::FakeBackground background{loop};
    background.hold = true;
    RecordingProgress progress;
    fakes::FakeDialogs dialogs;
    bool applied = false;
    {
        // This ListJobs lives only in this inner scope. It is destroyed while its worker is still
        // held.
        ListJobs jobs{{store, background, progress, dialogs, loop}};
        jobs.start<int>(
            u"加密", [](const ListSnapshot&, JobTicket&) -> std::optional<int> { return 1; },
            [&](int&&) { applied = true; });
    }
    background.release();
    // The completion now runs after its ListJobs is gone. The test expects that nothing is applied
    // and the row is left as it was.
    loop.runPending();
    EXPECT_FALSE(applied);
    EXPECT_EQ(store.rows()[0].str(), u"甲");
}

}  // namespace
}  // namespace tessarin
