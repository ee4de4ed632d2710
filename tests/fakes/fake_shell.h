#pragma once
#include <functional>
#include <map>
#include <optional>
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
    void showInFolder(const std::u16string& file) override { selected.push_back(file); }
    std::optional<ShortcutTarget> resolveShortcut(const std::u16string& link) override {
        const auto it = shortcuts.find(link);
        if (it == shortcuts.end()) return std::nullopt;
        return it->second;
    }
    void start(const ShortcutTarget& target) override { started.push_back(target); }

    std::vector<Call> calls;
    std::vector<std::u16string> selected;          // files shown selected in their folder
    std::map<std::u16string, ShortcutTarget> shortcuts;  // the shortcuts that resolve, by path
    std::vector<ShortcutTarget> started;
    int restarts = 0;
    std::function<void()> onStartAgain;  // runs when the program would start again
};

}  // namespace tessarin::fakes
