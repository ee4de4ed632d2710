#pragma once
#include "platform/main_view.h"

namespace tessarin {

// Long loops over the list show the progress bar after their first 200 entries and advance it
// every 100.
class ListProgress {
public:
    explicit ListProgress(MainView& view) : view_(view) {}
    ~ListProgress() {
        if (shown_) view_.progressHide();
    }
    ListProgress(const ListProgress&) = delete;
    ListProgress& operator=(const ListProgress&) = delete;
    void visited(int k) {
        if (k == 200) {
            view_.progressShow();
            shown_ = true;
        } else if (shown_ && k % 100 == 0) {
            view_.progressStep();
        }
    }

private:
    MainView& view_;
    bool shown_ = false;
};

}  // namespace tessarin
