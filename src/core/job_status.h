#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/list_job.h"
#include "platform/job_status_view.h"

namespace tessarin {

// What the main window's status line shows while a long command works: its title and how far it
// is ("正在加密  37%"), and the cancel, offered until it has been pressed. The line changes only
// when what it shows changes, however often the progress is asked for.
class JobStatus final : public JobProgressView {
public:
    static constexpr std::u16string_view CancelCaption = u"取消";
    static constexpr std::u16string_view CancellingText = u"正在取消……";

    explicit JobStatus(JobStatusView& view) : view_(view) {}

    void jobStarted(std::u16string_view title, std::size_t total) override;
    void jobProgress(std::size_t done, std::size_t total) override;
    void jobCancelling() override;
    void jobEnded() override;

    // The share of `total` that `done` is, in whole percent, never past 100.
    static int percentOf(std::size_t done, std::size_t total);

private:
    void show();

    JobStatusView& view_;
    std::u16string title_;
    JobStatusLine shown_;
    int percent_ = 0;
    bool cancelling_ = false;
    bool visible_ = false;
};

}  // namespace tessarin
