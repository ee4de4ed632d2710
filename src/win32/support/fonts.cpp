/*
 * Makes GDI fonts scaled for a monitor's dpi: the user's message font, and a named face at a point
 * size, each handed back in a UniqueFont.
 */
#include "win32/support/fonts.h"

#include "shell/window_sizing.h"
#include "win32/support/wide.h"

namespace tessarin::win {

namespace {

int systemDpi() {
    const WindowDC screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

}  // namespace

UniqueFont messageFont(int dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // When no dpi is given, or the per-dpi query fails, the system-scale metrics are read instead.
    // For a given dpi the height is then scaled by that dpi over the system dpi: a height of -12
    // at a system dpi of 96 becomes MulDiv(-12, 144, 96) = -18 on a 144-dpi monitor.
    if (dpi <= 0 || !SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                                static_cast<UINT>(dpi))) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        // The system's font, scaled from the system's scale to the monitor's.
        if (dpi > 0) metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, systemDpi());
    }
    return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

LOGFONTW pointLogFont(const std::u16string& face, int points, int dpi) {
    LOGFONTW lf{};
    // A dpi of 0 or less falls back to the screen's LOGPIXELSY.
    lf.lfHeight = fontHeightForDpi(points, dpi > 0 ? dpi : systemDpi());
    lf.lfCharSet = GB2312_CHARSET;
    // A face longer than LF_FACESIZE - 1 characters is cut short, and the buffer always ends in a
    // terminator.
    lstrcpynW(lf.lfFaceName, wide(face), LF_FACESIZE);
    return lf;
}

UniqueFont pointFont(const std::u16string& face, int points, int dpi) {
    const LOGFONTW lf = pointLogFont(face, points, dpi);
    return UniqueFont(CreateFontIndirectW(&lf));
}

}  // namespace tessarin::win
