#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tessarin {

// The other programs' windows and the shell's settings, as the desktop tweaks need them.
class SystemWindows {
public:
    SystemWindows() = default;
    SystemWindows(const SystemWindows&) = delete;
    SystemWindows& operator=(const SystemWindows&) = delete;
    virtual ~SystemWindows() = default;

    // Top-level windows whose class name is this one, compared without regard to case.
    virtual std::vector<WindowId> windowsOfClass(const std::u16string& className) = 0;
    // Posts WM_COMMAND with this command id.
    virtual void postCommand(WindowId window, int command) = 0;
    virtual void showNormal(WindowId window) = 0;
    // A folder window of the shell, minimised and not activated.
    virtual void openFolderMinimised(const std::filesystem::path& folder) = 0;
    // Tells the desktop that its settings changed: the wallpaper is applied again, the shell hears
    // that file associations changed and flushes its notifications; `colours` also broadcasts a
    // colour change to every top-level window without waiting for hung ones.
    virtual void announceSettingsChanged(bool colours) = 0;
    // The visible top-level windows from `first` down the window order, `first` included.
    virtual std::vector<WindowId> visibleWindowsFrom(WindowId first) = 0;
    // Posts the minimise system command.
    virtual void postMinimise(WindowId window) = 0;
};

}  // namespace tessarin
