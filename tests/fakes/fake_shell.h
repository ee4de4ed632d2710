#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace tessarin::fakes {

// Records what would have been opened or started.
class FakeShell final : public Shell {
public:
    struct Call {
        std::u16string program;  // empty for openDocument
        std::u16string target;   // the document or the parameters
        bool maximised = false;
        bool operator==(const Call&) const = default;
    };
    void openDocument(const std::u16string& target, bool maximised) override { calls.push_back({{}, target, maximised}); }
    void run(const std::u16string& program, const std::u16string& parameters, bool maximised) override {
        calls.push_back({program, parameters, maximised});
    }
    void startProgramAgain() override {
        ++restarts;
        if (onStartAgain) onStartAgain();
    }
    std::vector<Call> calls;
    int restarts = 0;
    std::function<void()> onStartAgain;  // runs when the program would start again
};

}  // namespace tessarin::fakes
