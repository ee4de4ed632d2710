#include "win32/adapters/win_pictures.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "win32/support/com.h"
#include "win32/support/unique_resource.h"

namespace tessarin::win {

namespace {

// The classes and formats of WIC (the values of wincodec.h, kept here so that no GUID library is
// needed).
constexpr GUID ImagingFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
constexpr GUID ContainerJpeg = {0x19e4a5aa, 0x5662, 0x4fc5, {0xa0, 0xc0, 0x17, 0x58, 0x02, 0x8e, 0x10, 0x57}};
constexpr GUID ContainerPng = {0x1b7cfaf4, 0x713f, 0x473c, {0xbb, 0xcd, 0x61, 0x37, 0x42, 0x5f, 0xae, 0xaf}};
constexpr GUID ContainerBmp = {0x0af1d87e, 0xfcfe, 0x4188, {0xbd, 0xeb, 0xa7, 0x90, 0x64, 0x71, 0xcb, 0xe3}};
constexpr GUID Format24bppBGR = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0c}};
constexpr GUID Format32bppBGRA = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0f}};

void check(HRESULT hr, const char* what) {
    if (FAILED(hr)) throw std::runtime_error(std::string("WIC: ") + what + " failed");
}

ComPtr<IWICImagingFactory> factory() {
    ComPtr<IWICImagingFactory> f;
    check(CoCreateInstance(ImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory), f.putVoid()),
          "CoCreateInstance");
    return f;
}

bool sizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && static_cast<unsigned long long>(width * height) <= WinPictures::MaxPixels;
}

Picture opaque(int width, int height, std::vector<std::uint32_t> pixels) {
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
    return {width, height, std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels)), false};
}

std::optional<Picture> fromBitmap(HBITMAP bitmap) {
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof info, &info) || !sizeAllowed(info.bmWidth, info.bmHeight)) return std::nullopt;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = info.bmWidth;
    bi.bmiHeader.biHeight = -info.bmHeight;  // top down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight));
    WindowDC screen(nullptr);
    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS) !=
        info.bmHeight)
        return std::nullopt;
    return opaque(info.bmWidth, info.bmHeight, std::move(pixels));
}

std::optional<Picture> fromMetafile(HENHMETAFILE metafile) {
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(metafile, sizeof header, &header)) return std::nullopt;
    // The picture's own size: its frame (hundredths of a millimetre) on its reference device.
    long long width = 0, height = 0;
    if (header.szlMillimeters.cx > 0 && header.szlMillimeters.cy > 0) {
        width = MulDiv(header.rclFrame.right - header.rclFrame.left, header.szlDevice.cx, header.szlMillimeters.cx * 100);
        height = MulDiv(header.rclFrame.bottom - header.rclFrame.top, header.szlDevice.cy, header.szlMillimeters.cy * 100);
    }
    if (width <= 0 || height <= 0) {
        width = header.rclBounds.right - header.rclBounds.left + 1;
        height = header.rclBounds.bottom - header.rclBounds.top + 1;
    }
    if (!sizeAllowed(width, height)) return std::nullopt;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = static_cast<LONG>(width);
    bi.bmiHeader.biHeight = -static_cast<LONG>(height);
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    WindowDC screen(nullptr);
    UniqueBitmap target(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!target || !bits) return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    {
        const UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
        if (!dc) return std::nullopt;
        const SelectedObject selected(dc.get(), target.get());
        std::fill_n(static_cast<std::uint32_t*>(bits), count, 0xFFFFFFFFu);  // on white paper
        const RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
        PlayEnhMetaFile(dc.get(), metafile, &area);
        GdiFlush();
    }
    const auto* p = static_cast<const std::uint32_t*>(bits);
    return opaque(static_cast<int>(width), static_cast<int>(height), std::vector<std::uint32_t>(p, p + count));
}

Bytes globalBytes(HANDLE h) {
    const SIZE_T size = GlobalSize(h);
    GlobalLockGuard lock(h);
    if (!lock.get() || size == 0) return {};
    const auto* p = static_cast<const std::uint8_t*>(lock.get());
    return Bytes(p, p + size);
}

}  // namespace

std::optional<Picture> decodePicture(const Bytes& bytes) {
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) return std::nullopt;
    const ComScope com;
    try {
        const ComPtr<IWICImagingFactory> wic = factory();
        ComPtr<IWICStream> stream;
        check(wic->CreateStream(stream.put()), "CreateStream");
        check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())),
              "InitializeFromMemory");
        ComPtr<IWICBitmapDecoder> decoder;
        check(wic->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put()),
              "CreateDecoderFromStream");
        ComPtr<IWICBitmapFrameDecode> frame;
        check(decoder->GetFrame(0, frame.put()), "GetFrame");
        ComPtr<IWICFormatConverter> converter;
        check(wic->CreateFormatConverter(converter.put()), "CreateFormatConverter");
        check(converter->Initialize(frame.get(), Format32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                    WICBitmapPaletteTypeCustom),
              "Initialize");
        UINT width = 0, height = 0;
        check(converter->GetSize(&width, &height), "GetSize");
        if (!sizeAllowed(width, height)) return std::nullopt;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        check(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size() * 4),
                                    reinterpret_cast<BYTE*>(pixels.data())),
              "CopyPixels");
        return Picture{static_cast<int>(width), static_cast<int>(height),
                       std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels)), true};
    } catch (const std::runtime_error&) {
        return std::nullopt;  // not a picture WIC can read: the caller tries the clipboard's other formats
    }
}

std::optional<Picture> WinPictures::readClipboard() {
    // Today's programs put a "PNG" beside the bitmap: it keeps transparency.
    const UINT png = RegisterClipboardFormatW(L"PNG");
    if (png && IsClipboardFormatAvailable(png))
        if (HANDLE h = GetClipboardData(png))
            if (auto picture = decodePicture(globalBytes(h))) return picture;
    // A device-independent bitmap is read as the bitmap the system makes of it.
    if (IsClipboardFormatAvailable(CF_BITMAP))
        if (auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)))
            if (auto picture = fromBitmap(bitmap)) return picture;
    // A metafile picture is read as the enhanced metafile the system makes of it.
    if (IsClipboardFormatAvailable(CF_ENHMETAFILE))
        if (auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE))) return fromMetafile(metafile);
    return std::nullopt;
}

Bytes WinPictures::encode(const Picture& picture, PictureFormat format) {
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(std::max(picture.height, 0));
    if (picture.width <= 0 || picture.height <= 0 || !picture.pixels || picture.pixels->size() < count)
        throw std::runtime_error("no picture to encode");
    const ComScope com;
    const ComPtr<IWICImagingFactory> wic = factory();
    ComPtr<IStream> stream;
    check(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()), "CreateStreamOnHGlobal");
    const GUID container = format == PictureFormat::Jpeg ? ContainerJpeg : format == PictureFormat::Png ? ContainerPng : ContainerBmp;
    ComPtr<IWICBitmapEncoder> encoder;
    check(wic->CreateEncoder(container, nullptr, encoder.put()), "CreateEncoder");
    check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "Initialize");
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    check(encoder->CreateNewFrame(frame.put(), options.put()), "CreateNewFrame");
    check(frame->Initialize(options.get()), "Initialize frame");  // the encoder's default quality
    const auto width = static_cast<UINT>(picture.width), height = static_cast<UINT>(picture.height);
    check(frame->SetSize(width, height), "SetSize");
    // Transparency only where the file can keep it; JPEG and BMP get the picture on white.
    const bool keepAlpha = format == PictureFormat::Png && picture.hasAlpha;
    WICPixelFormatGUID pixelFormat = keepAlpha ? Format32bppBGRA : Format24bppBGR;
    check(frame->SetPixelFormat(&pixelFormat), "SetPixelFormat");
    const bool bgra = IsEqualGUID(pixelFormat, Format32bppBGRA) != 0;
    if (!bgra && !IsEqualGUID(pixelFormat, Format24bppBGR)) throw std::runtime_error("WIC: no usable pixel format");

    // Rows go to the encoder a band at a time, so a large picture needs no second copy.
    const UINT stride = bgra ? width * 4 : (width * 3 + 3) & ~3u;
    constexpr UINT Band = 256;
    std::vector<BYTE> buffer(static_cast<std::size_t>(stride) * std::min(Band, height));
    const std::uint32_t* source = picture.pixels->data();
    for (UINT top = 0; top < height; top += Band) {
        const UINT rows = std::min(Band, height - top);
        for (UINT r = 0; r < rows; ++r) {
            const std::uint32_t* in = source + static_cast<std::size_t>(top + r) * width;
            BYTE* out = buffer.data() + static_cast<std::size_t>(r) * stride;
            if (bgra) {
                std::memcpy(out, in, static_cast<std::size_t>(width) * 4);
                continue;
            }
            for (UINT x = 0; x < width; ++x) {
                const std::uint32_t p = in[x];
                unsigned b = p & 0xFF, g = (p >> 8) & 0xFF, red = (p >> 16) & 0xFF;
                if (picture.hasAlpha) {
                    const unsigned a = p >> 24;
                    b = (b * a + 255 * (255 - a)) / 255;
                    g = (g * a + 255 * (255 - a)) / 255;
                    red = (red * a + 255 * (255 - a)) / 255;
                }
                out[x * 3] = static_cast<BYTE>(b);
                out[x * 3 + 1] = static_cast<BYTE>(g);
                out[x * 3 + 2] = static_cast<BYTE>(red);
            }
        }
        check(frame->WritePixels(rows, stride, stride * rows, buffer.data()), "WritePixels");
    }
    check(frame->Commit(), "Commit frame");
    check(encoder->Commit(), "Commit");

    HGLOBAL memory = nullptr;
    check(GetHGlobalFromStream(stream.get(), &memory), "GetHGlobalFromStream");
    STATSTG stat{};
    check(stream->Stat(&stat, STATFLAG_NONAME), "Stat");
    GlobalLockGuard lock(memory);
    if (!lock.get()) throw std::runtime_error("WIC: the encoded picture cannot be read");
    const auto* p = static_cast<const std::uint8_t*>(lock.get());
    return Bytes(p, p + stat.cbSize.QuadPart);
}

}  // namespace tessarin::win
