/*
 * Checks the standard picture formats first, then two formats that are found only by their
 * registered names.
 */
#include "core/picture_formats.h"

namespace tessarin {

bool clipboardHasPicture(Clipboard& clipboard) {
    for (const std::uint32_t format : {cf::Bitmap, cf::Dib, cf::DibV5, cf::MetafilePict, cf::EnhMetafile})
        if (clipboard.hasFormat(format)) return true;
    for (const char16_t* name : {u"PNG", u"Delphi Picture"}) {
        // A registered id of 0 is skipped instead of being probed.
        const std::uint32_t format = clipboard.registerFormat(name);
        if (format != 0 && clipboard.hasFormat(format)) return true;
    }
    return false;
}

}  // namespace tessarin
