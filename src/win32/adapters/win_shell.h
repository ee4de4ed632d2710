#pragma once
#include "platform/shell.h"

namespace tessarin::win {

// ShellExecute with the "open" verb.
class WinShell final : public Shell {
public:
    void openDocument(const std::u16string& target, bool maximised) override;
    void run(const std::u16string& program, const std::u16string& parameters, bool maximised) override;
    void startProgramAgain() override;
    void showInFolder(const std::u16string& file) override;
    std::optional<ShortcutTarget> resolveShortcut(const std::u16string& link) override;
    void start(const ShortcutTarget& target) override;
};

}  // namespace tessarin::win
