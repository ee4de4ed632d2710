#pragma once
#include <windows.h>

#include <string>

#include "win32/support/unique_resource.h"

namespace tessarin::win {

// The font of message boxes and dialogs, as the user has set it; for a monitor of `dpi` (0: the
// system's scale).
UniqueFont messageFont(int dpi = 0);
// A face in the GB2312 character set at a size in points on a monitor of `dpi` (0: the system's
// scale).
UniqueFont pointFont(const std::u16string& face, int points, int dpi = 0);
// The same as a description, for a caller that changes its weight or style first.
LOGFONTW pointLogFont(const std::u16string& face, int points, int dpi = 0);

// A colour as the settings file stores it: negative values name a system colour (0xFF000000 plus
// its index), others are RGB values.
inline COLORREF colourOf(int value) {
    if (value < 0) return GetSysColor(value & 0xFF);
    return static_cast<COLORREF>(value);
}

}  // namespace tessarin::win
