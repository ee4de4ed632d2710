/*
 * Runs one long job over the list at a time. begin copies the rows into a ListSnapshot on the UI
 * thread, notes the store's version, starts the progress view and its timer, and hands the work to
 * the background runner. The worker decodes the snapshot, runs the work and frees the snapshot.
 * The completion calls finished on the UI thread, which settles the job as applied only if it was
 * not cancelled and the version is unchanged. The JobTicket carries the cancel and the progress
 * between the two threads.
 */
#include "core/list_job.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/text.h"

namespace tessarin {

struct ListJobs::Running {
    std::u16string title;
    std::uint64_t version = 0;  // the store's version when the snapshot was taken
    std::size_t total = 0;
    JobTicket ticket;
    ListSnapshot snapshot;
    std::function<void(bool applied)> settle;
};

ListJobs::~ListJobs() {
    // The runner may still finish the work; its completion then finds no job to apply.
    if (running_) running_->ticket.cancel();
}

// A first pass adds up each buffer's size so that each buffer is reserved once. Then each text is
// appended to its own buffer and recorded as a Piece with its offset. For example, a UTF-8 line
// "ab" followed by a 3-unit UTF-16 text gives pieces {0,2,utf8} and {0,3,utf16}.
ListSnapshot ListJobs::snapshot() const {
    ListSnapshot s;
    const auto& rows = c_.store.rows();
    s.pieces.reserve(rows.size());
    s.checked.reserve(rows.size());
    s.packages.reserve(rows.size());
    std::size_t utf8Size = 0, utf16Size = 0;
    for (const HistoryEntry& e : rows) {
        if (e.text.hasUtf8())
            utf8Size += e.text.utf8().size();
        else
            utf16Size += e.text->size();
    }
    s.utf8Bytes.reserve(utf8Size);
    s.utf16Units.reserve(utf16Size);
    for (const HistoryEntry& e : rows) {
        if (e.text.hasUtf8()) {
            const std::string_view bytes = e.text.utf8();
            s.pieces.push_back({s.utf8Bytes.size(), bytes.size(), true});
            s.utf8Bytes.append(bytes);
        } else {
            s.pieces.push_back({s.utf16Units.size(), e.text->size(), false});
            s.utf16Units.append(*e.text);
        }
        s.checked.push_back(e.checked);
        s.packages.push_back(e.package);
    }
    return s;
}

void ListSnapshot::decode() {
    texts.clear();
    texts.reserve(pieces.size());
    for (const Piece& p : pieces) {
        if (p.utf8) {
            const std::string_view bytes = std::string_view(utf8Bytes).substr(p.start, p.size);
            // The UTF-16 length is computed first, so the decoder writes straight into a string of
            // the final size.
            std::u16string text(utf16Length(bytes), u'\0');
            decodeValidUtf8(bytes, text.data());
            texts.push_back(std::move(text));
        } else {
            texts.push_back(utf16Units.substr(p.start, p.size));
        }
    }
    // Once decoded, the pieces are gone, so decode can only run once per snapshot.
    pieces = {};
    utf8Bytes = {};
    utf16Units = {};
}

bool ListJobs::begin(std::u16string title, std::function<void(const ListSnapshot&, JobTicket&)> work,
                     std::function<void(bool applied)> settle) {
    // Refused rather than queued: a second job would work from a snapshot that the first job's
    // result replaces.
    if (running_) {
        c_.dialogs.message(std::u16string(BusyMessage));
        return false;
    }
    auto job = std::make_shared<Running>();
    job->title = std::move(title);
    job->snapshot = snapshot();
    job->version = c_.store.version();
    // Taken here, before the worker's decode empties `pieces`.
    job->total = job->snapshot.pieces.size();
    job->settle = std::move(settle);
    running_ = job;
    c_.progress.jobStarted(job->title, job->total);
    if (!progressTimer_) progressTimer_ = c_.loop.createTimer(ProgressIntervalMs, [this] { showProgress(); });
    progressTimer_->start();
    // The worker sees only the job's snapshot and ticket; the job outlives it through the shared
    // pointers, whatever happens to this object meanwhile.
    std::weak_ptr<int> alive = alive_;
    c_.background.run(
        [job, work = std::move(work)] {
            job->snapshot.decode();
            work(job->snapshot, job->ticket);
            // Freed here, not on the UI thread that gets the job back.
            job->snapshot = ListSnapshot{};
        },
                      [this, alive, job] {
                          // The weak pointer keeps a completion that arrives after this object is
                          // destroyed from touching it.
                          if (!alive.expired()) finished(job);
                      });
    return true;
}

void ListJobs::finished(const std::shared_ptr<Running>& job) {
    // A completion that is not the current job's is ignored.
    if (running_ != job) return;
    running_.reset();
    progressTimer_->stop();
    c_.progress.jobEnded();
    // The cancel is checked first, so a cancelled job is dropped even if the list did not change.
    if (job->ticket.cancelled()) {
        job->settle(false);
        return;
    }
    if (c_.store.version() != job->version) {
        job->settle(false);
        c_.dialogs.message(std::u16string(ListChangedMessage), job->title);
        return;
    }
    job->settle(true);
}

void ListJobs::cancel() {
    // Returning when already cancelled means jobCancelling is shown only once.
    if (!running_ || running_->ticket.cancelled()) return;
    running_->ticket.cancel();
    c_.progress.jobCancelling();
}

void ListJobs::showProgress() {
    if (running_) c_.progress.jobProgress(running_->ticket.done(), running_->total);
}

}  // namespace tessarin
