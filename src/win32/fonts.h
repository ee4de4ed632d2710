#pragma once
#include <windows.h>

#include <string>

#include "win32/unique_resource.h"

namespace tessarin::win {

// The font of message boxes and dialogs, as the user has set it.
UniqueFont messageFont();
// A face in the GB2312 character set at a size in points on this screen.
UniqueFont pointFont(const std::u16string& face, int points);
// The same as a description, for a caller that changes its weight or style first.
LOGFONTW pointLogFont(const std::u16string& face, int points);

// A colour as the settings file stores it: negative values name a system colour (0xFF000000 plus
// its index), others are RGB values.
inline COLORREF colourOf(int value) {
    if (value < 0) return GetSysColor(value & 0xFF);
    return static_cast<COLORREF>(value);
}

}  // namespace tessarin::win
