#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/clipboard.h"

namespace tessarin::fakes {

// The viewer chain as seen from the main window; every call is written to `calls` as
// "join", "leave N", "notify TO REMOVED NEXT", "passOn N".
class FakeViewerChain final : public ViewerChain {
public:
    FakeViewerChain(WindowId self = 100, WindowId application = 100) : self_(self), application_(application) {}

    WindowId self() const override { return self_; }
    WindowId application() const override { return application_; }
    WindowId join() override;
    void leave(WindowId next) override;
    void notifyChainChange(WindowId to, WindowId removed, WindowId next) override;
    WindowId head() override { return head_; }
    void passOn(WindowId next) override;

    // The viewer that join() reports as next, and the current head of the chain.
    void setNext(WindowId next) { next_ = next; }
    void setHead(WindowId head) { head_ = head; }

    std::vector<std::string> calls;
    // Runs inside passOn, after the call is written down. Passing on is a SendMessage to another
    // program's window: while it waits for the answer, this thread handles the notifications
    // sent to it meanwhile, which tests simulate here.
    std::function<void()> whilePassingOn;

private:
    WindowId self_;
    WindowId application_;
    WindowId next_ = 0;
    WindowId head_ = 0;
};

}  // namespace tessarin::fakes
