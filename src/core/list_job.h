#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/history_store.h"
#include "platform/background.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"

namespace tessarin {

// Where a long command shows that it is at work: the main window's status bar, or a small
// progress window for the modal commands. Both offer a cancel that calls ListJobs::cancel().
class JobProgressView {
public:
    virtual ~JobProgressView() = default;
    virtual void jobStarted(std::u16string_view title, std::size_t total) = 0;
    virtual void jobProgress(std::size_t done, std::size_t total) = 0;
    // The cancel was pressed: the worker stops at its next entry, then jobEnded() follows.
    virtual void jobCancelling() = 0;
    virtual void jobEnded() = 0;
};

// What the worker gets: plain copies of the texts, made on the UI thread. The list's own texts are
// counted without atomic operations and decoded lazily, so a worker must never hold or read them.
// The packages are shared as they are: their bytes never change and their count is atomic.
// Taking the snapshot copies bytes only (a loaded line's UTF-8, another text's UTF-16, each kind
// into one buffer): `texts` is decoded from them on the worker, before the work sees it, so the
// window is not held up by decoding 100000 lines.
struct ListSnapshot {
    std::vector<std::u16string> texts;
    std::vector<bool> checked;
    std::vector<SharedPackage> packages;

    // Where each text lies in the buffers until it is decoded.
    struct Piece {
        std::size_t start = 0, size = 0;
        bool utf8 = false;
    };
    std::vector<Piece> pieces;
    std::string utf8Bytes;
    std::u16string utf16Units;
    // Fills `texts` from the buffers and lets them go.
    void decode();
};

// Shared by the worker and the UI thread: the worker reads the cancel and writes its progress.
class JobTicket {
public:
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    std::size_t done() const { return done_.load(std::memory_order_relaxed); }
    void advance(std::size_t done) { done_.store(done, std::memory_order_relaxed); }

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<std::size_t> done_{0};
};

// Long work over the whole list (encryption, big imports, database lists, the text tools at
// 100000 entries), by one pattern: the work runs on the background runner over a snapshot of the
// rows and never touches the store; the window shows progress and a cancel; the result is applied
// in one step on the UI thread, and only if the list did not change meanwhile (otherwise the user
// is told and nothing is applied). A cancel leaves the list exactly as it was. One job at a time.
class ListJobs {
public:
    struct Context {
        HistoryStore& store;
        Background& background;
        JobProgressView& progress;
        Dialogs& dialogs;
        // Its timer shows the worker's progress while a job runs.
        EventLoop& loop;
    };
    explicit ListJobs(Context c) : c_(c) {}
    ~ListJobs();

    // Told when a job's result is dropped because the list changed while it ran.
    static constexpr std::u16string_view ListChangedMessage = u"处理期间列表已被修改，结果没有应用。";
    // Told when a second long command is asked for while one is at work.
    static constexpr std::u16string_view BusyMessage = u"另一项处理正在进行，请等它完成或取消它。";

    // The work computes over the snapshot, checks ticket.cancelled() and reports ticket.advance()
    // as it goes, and returns a result (nothing when it stopped for a cancel). `apply` then runs
    // on the UI thread with the result; `discard`, when given, gets a result that is not applied
    // (cancelled after the work was done, or the list changed), to undo what the work left
    // outside the list. Returns false when another job is at work.
    template <class Result>
    bool start(std::u16string title, std::function<std::optional<Result>(const ListSnapshot&, JobTicket&)> work,
               std::function<void(Result&&)> apply, std::function<void(Result&&)> discard = {}) {
        auto result = std::make_shared<std::optional<Result>>();
        return begin(
            std::move(title),
            [work = std::move(work), result](const ListSnapshot& s, JobTicket& t) { *result = work(s, t); },
            [apply = std::move(apply), discard = std::move(discard), result](bool applied) {
                if (!*result) return;
                if (applied) {
                    apply(std::move(**result));
                } else if (discard) {
                    discard(std::move(**result));
                }
            });
    }

    bool busy() const { return static_cast<bool>(running_); }
    // The cancel of the progress display: the worker stops at its next entry, nothing is applied.
    void cancel();
    // Shows how far the worker is; a timer calls it every ProgressIntervalMs while a job runs.
    void showProgress();
    static constexpr int ProgressIntervalMs = 100;

    ListSnapshot snapshot() const;

private:
    struct Running;
    // `settle(true)` applies the result, `settle(false)` drops it.
    bool begin(std::u16string title, std::function<void(const ListSnapshot&, JobTicket&)> work,
               std::function<void(bool applied)> settle);
    void finished(const std::shared_ptr<Running>& job);

    Context c_;
    std::shared_ptr<Running> running_;
    std::unique_ptr<Timer> progressTimer_;
    // A completion that arrives after this object is gone finds it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tessarin
