/*
 * Each FakeViewerChain call appends its text form to calls; join and leave also move the simulated
 * chain head.
 */
#include "fakes/fake_viewer_chain.h"

namespace tessarin::fakes {

WindowId FakeViewerChain::join() {
    calls.push_back("join");
    // With no head set, next_ stands in: head 0 and next 7 returns 7; head 5 returns 5.
    const WindowId previousHead = head_ ? head_ : next_;
    head_ = self_;
    next_ = previousHead;
    return previousHead;
}

void FakeViewerChain::leave(WindowId next) {
    calls.push_back("leave " + std::to_string(next));
    // The head moves only when this window is the head.
    if (head_ == self_) head_ = next;
}

void FakeViewerChain::notifyChainChange(WindowId to, WindowId removed, WindowId next) {
    calls.push_back("notify " + std::to_string(to) + " " + std::to_string(removed) + " " + std::to_string(next));
}

void FakeViewerChain::passOn(WindowId next) {
    calls.push_back("passOn " + std::to_string(next));
    if (whilePassingOn) whilePassingOn();
}

}  // namespace tessarin::fakes
