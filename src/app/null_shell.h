#pragma once
#include "platform/shell.h"

namespace tessarin {

// For hosts without a shell (tests of other features): opening does nothing.
class NullShell final : public Shell {
public:
    void openDocument(const std::u16string&, bool) override {}
    void run(const std::u16string&, const std::u16string&, bool) override {}
    static Shell& instance() {
        static NullShell shell;
        return shell;
    }
};

}  // namespace tessarin
