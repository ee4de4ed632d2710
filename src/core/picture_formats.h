#pragma once
#include "platform/clipboard.h"

namespace tessarin {

// Whether the clipboard holds a picture: a bitmap, a device-independent bitmap, a metafile, the
// "PNG" copy of today's programs or a "Delphi Picture". A copy that also holds text is a text.
bool clipboardHasPicture(Clipboard& clipboard);

}  // namespace tessarin
