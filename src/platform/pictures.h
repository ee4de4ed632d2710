#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace tessarin {

// A picture as the program keeps it: 32-bit pixels, blue-green-red-alpha in memory order, rows
// top down. Pixels are shared, never changed: slots swap pointers, not bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::vector<std::uint32_t>> pixels;
    // The alpha bytes mean something (a "PNG" copy); otherwise the picture is opaque.
    bool hasAlpha = false;
};

enum class PictureFormat { Jpeg, Png, Bmp };

// Reading pictures from the clipboard and encoding them as files.
class Pictures {
public:
    Pictures() = default;
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    virtual ~Pictures() = default;

    // The picture on the clipboard, which the caller holds open: a "PNG" copy, a bitmap (also one
    // the system makes from a device-independent bitmap) or a metafile drawn at its own size.
    // Nothing when there is none or it cannot be read (or is too large to hold).
    virtual std::optional<Picture> readClipboard() = 0;
    // The file's bytes: JPEG with the encoder's default quality, lossless PNG, or BMP. Throws
    // std::runtime_error when the encoder fails.
    virtual Bytes encode(const Picture& picture, PictureFormat format) = 0;
};

// The picture window "查看剪切板中的图片数据": it reads the slots from the logic when it draws.
class PictureWindow {
public:
    PictureWindow() = default;
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;
    virtual ~PictureWindow() = default;
    virtual void show() = 0;
    // A slot's picture, state or label changed: draw again when shown.
    virtual void slotsChanged() = 0;
};

}  // namespace tessarin
