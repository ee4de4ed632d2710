#pragma once
// Pictures on the fake clipboard: a device-independent bitmap (CF_DIB, as the program puts one
// back), a "PNG" block in the fake encoder's form, or a bitmap handle (no data) that reads as a
// picture of `bitmapSize`. The fake encoder writes a short block naming the format and the size.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/clipboard.h"
#include "platform/pictures.h"

namespace tessarin::fakes {

// A picture of one colour.
Picture solidPicture(int width, int height, std::uint32_t bgra = 0xFF336699);
// The fake encoder's bytes ("FAKEJPEG 640x480") and their size again.
Bytes fakeEncoded(PictureFormat format, int width, int height);
std::optional<std::pair<int, int>> fakeEncodedSize(const Bytes& bytes);
// A DIB as another program puts it on the clipboard.
Bytes dibOf(const Picture& picture);

class FakePictures final : public Pictures {
public:
    explicit FakePictures(Clipboard& clipboard) : clipboard_(clipboard) {}

    std::optional<Picture> readClipboard() override;
    Bytes encode(const Picture& picture, PictureFormat format) override;

    std::pair<int, int> bitmapSize{64, 48};
    bool failEncode = false;
    int reads = 0;
    int encodes = 0;

private:
    Clipboard& clipboard_;
};

class FakePictureWindow final : public PictureWindow {
public:
    void show() override { ++shows; }
    void slotsChanged() override { ++changes; }
    int shows = 0;
    int changes = 0;
};

}  // namespace tessarin::fakes
