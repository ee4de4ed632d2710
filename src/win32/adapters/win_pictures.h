#pragma once
#include <optional>

#include "platform/pictures.h"

namespace tessarin::win {

// Pictures through GDI (bitmaps and metafiles of the clipboard) and WIC (PNG, JPEG and BMP).
class WinPictures final : public Pictures {
public:
    // Larger pictures are not held (four bytes a pixel).
    static constexpr unsigned long long MaxPixels = 100'000'000;

    std::optional<Picture> readClipboard() override;
    Bytes encode(const Picture& picture, PictureFormat format) override;
};

// A picture file's bytes (PNG, JPEG, BMP, GIF, ...) as a picture; nothing when WIC cannot read it.
std::optional<Picture> decodePicture(const Bytes& bytes);

}  // namespace tessarin::win
