#include "core/list_job.h"

#include <utility>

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

ListSnapshot ListJobs::snapshot() const {
    ListSnapshot s;
    const auto& rows = c_.store.rows();
    s.texts.reserve(rows.size());
    s.checked.reserve(rows.size());
    s.packages.reserve(rows.size());
    for (const HistoryEntry& e : rows) {
        s.texts.push_back(e.str());
        s.checked.push_back(e.checked);
        s.packages.push_back(e.package);
    }
    return s;
}

bool ListJobs::begin(std::u16string title, std::function<void(const ListSnapshot&, JobTicket&)> work,
                     std::function<void(bool applied)> settle) {
    if (running_) {
        c_.dialogs.message(std::u16string(BusyMessage));
        return false;
    }
    auto job = std::make_shared<Running>();
    job->title = std::move(title);
    job->snapshot = snapshot();
    job->version = c_.store.version();
    job->total = job->snapshot.texts.size();
    job->settle = std::move(settle);
    running_ = job;
    c_.progress.jobStarted(job->title, job->total);
    if (!progressTimer_) progressTimer_ = c_.loop.createTimer(ProgressIntervalMs, [this] { showProgress(); });
    progressTimer_->start();
    // The worker sees only the job's snapshot and ticket; the job outlives it through the shared
    // pointers, whatever happens to this object meanwhile.
    std::weak_ptr<int> alive = alive_;
    c_.background.run([job, work = std::move(work)] { work(job->snapshot, job->ticket); },
                      [this, alive, job] {
                          if (!alive.expired()) finished(job);
                      });
    return true;
}

void ListJobs::finished(const std::shared_ptr<Running>& job) {
    if (running_ != job) return;
    running_.reset();
    progressTimer_->stop();
    c_.progress.jobEnded();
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
    if (!running_ || running_->ticket.cancelled()) return;
    running_->ticket.cancel();
    c_.progress.jobCancelling();
}

void ListJobs::showProgress() {
    if (running_) c_.progress.jobProgress(running_->ticket.done(), running_->total);
}

}  // namespace tessarin
