#pragma once
#include <windows.h>

#include <filesystem>
#include <functional>

#include "win32/support/unique_resource.h"

namespace tessarin::win {

// A window's big and small icon loaded from an .ico file, kept while the window shows them.
class WindowIcons {
public:
    // Shows the file's icons in the window's frame, and the small one where `alsoShow` puts it (the
    // tray), before the old ones go; false, and the icons shown stay, when the file has none.
    bool load(HWND window, const std::filesystem::path& file, const std::function<void(HICON small)>& alsoShow = {});
    HICON small() const { return small_.get(); }

private:
    UniqueIcon big_;
    UniqueIcon small_;
};

}  // namespace tessarin::win
