#pragma once
#include <string>

namespace tessarin {

// One look of the job line: what it says, how far its bar is, and whether its "取消" answers.
struct JobStatusLine {
    std::u16string text;
    int percent = 0;  // 0..100
    bool cancelOffered = true;
};

// The main window's status line for long commands (JobStatus decides what it shows).
class JobStatusView {
public:
    JobStatusView() = default;
    JobStatusView(const JobStatusView&) = delete;
    JobStatusView& operator=(const JobStatusView&) = delete;
    virtual ~JobStatusView() = default;
    virtual void showJobStatus(const JobStatusLine& line) = 0;
    virtual void hideJobStatus() = 0;
};

}  // namespace tessarin
