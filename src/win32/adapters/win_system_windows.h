/*
 * Declares the Win32 implementation of SystemWindows, whose WindowId values are window handles.
 */
#pragma once
#include "platform/system_windows.h"

namespace tessarin::win {

// Holds no state; each method is a direct system call on the given window.
class WinSystemWindows final : public SystemWindows {
public:
    std::vector<WindowId> windowsOfClass(const std::u16string& className) override;
    void postCommand(WindowId window, int command) override;
    void showNormal(WindowId window) override;
    void openFolderMinimised(const std::filesystem::path& folder) override;
    void announceSettingsChanged(bool colours) override;
    std::vector<WindowId> visibleWindowsFrom(WindowId first) override;
    void postMinimise(WindowId window) override;
};

}  // namespace tessarin::win
