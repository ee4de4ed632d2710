/*
 * Turns job callbacks into a status line of the title plus a percent or the cancelling text.
 * show() builds the line and sends it to the view only when it differs from the last one sent;
 * jobStarted clears visible_ so each new job always repaints.
 */
#include "core/job_status.h"

#include <algorithm>

#include "base/text.h"

namespace tessarin {

int JobStatus::percentOf(std::size_t done, std::size_t total) {
    // Clamping done to total caps the result at 100, and the cast truncates, so 2 of 3 gives 66,
    // not 67.
    if (total == 0) return 0;
    // In floating point: done * 100 may not fit.
    return static_cast<int>(static_cast<double>(std::min(done, total)) * 100.0 / static_cast<double>(total));
}

void JobStatus::jobStarted(std::u16string_view title, std::size_t) {
    title_ = std::u16string(title);
    percent_ = 0;
    cancelling_ = false;
    visible_ = false;
    show();
}

void JobStatus::jobProgress(std::size_t done, std::size_t total) {
    percent_ = percentOf(done, total);
    show();
}

void JobStatus::jobCancelling() {
    cancelling_ = true;
    show();
}

void JobStatus::jobEnded() {
    // Hides only when a line was shown, so repeated ends reach the view once.
    if (!visible_) return;
    visible_ = false;
    view_.hideJobStatus();
}

void JobStatus::show() {
    JobStatusLine line;
    line.text = title_ + u"  " + (cancelling_ ? std::u16string(CancellingText) : toU16(percent_) + u"%");
    line.percent = percent_;
    line.cancelOffered = !cancelling_;
    if (visible_ && line.text == shown_.text && line.percent == shown_.percent &&
        line.cancelOffered == shown_.cancelOffered)
        return;
    visible_ = true;
    shown_ = line;
    view_.showJobStatus(line);
}

}  // namespace tessarin
