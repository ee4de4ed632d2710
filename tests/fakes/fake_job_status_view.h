#pragma once
// The main window's job status line, as the tests see it: every look it was given.
#include <vector>

#include "platform/job_status_view.h"

namespace tessarin::fakes {

class FakeJobStatusView final : public JobStatusView {
public:
    void showJobStatus(const JobStatusLine& line) override {
        lines.push_back(line);
        shown = true;
    }
    void hideJobStatus() override {
        shown = false;
        ++hides;
    }
    std::vector<JobStatusLine> lines;
    bool shown = false;
    int hides = 0;
};

}  // namespace tessarin::fakes
