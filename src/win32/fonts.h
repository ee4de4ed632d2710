#pragma once
#include <windows.h>

#include <string>

#include "win32/unique_resource.h"

namespace tessarin::win {

// The font of message boxes and dialogs, as the user has set it.
UniqueFont messageFont();
// A face in the GB2312 character set at a size in points on this screen.
UniqueFont pointFont(const std::u16string& face, int points);

}  // namespace tessarin::win
