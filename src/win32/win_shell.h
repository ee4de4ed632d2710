#pragma once
#include "platform/shell.h"

namespace tessarin::win {

// ShellExecute with the "open" verb.
class WinShell final : public Shell {
public:
    void openDocument(const std::u16string& target, bool maximised) override;
    void run(const std::u16string& program, const std::u16string& parameters, bool maximised) override;
    void startProgramAgain() override;
};

}  // namespace tessarin::win
