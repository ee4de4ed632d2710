/*
 * Builds fonts from system settings: the user's message font, and a named face at a point size
 * converted to pixels for the screen's vertical DPI.
 */
#include "win32/fonts.h"

#include "win32/wide.h"

namespace tessarin::win {

UniqueFont messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // The call's result is not checked; a failure leaves the zeroed description.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

LOGFONTW pointLogFont(const std::u16string& face, int points) {
    const WindowDC screen(nullptr);
    LOGFONTW lf{};
    // A negative height asks for the character height; 12 points at 96 DPI gives -16.
    lf.lfHeight = -MulDiv(points, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    lf.lfCharSet = GB2312_CHARSET;
    // Longer face names are cut to fit LF_FACESIZE with the terminating zero.
    lstrcpynW(lf.lfFaceName, wide(face), LF_FACESIZE);
    return lf;
}

UniqueFont pointFont(const std::u16string& face, int points) {
    const LOGFONTW lf = pointLogFont(face, points);
    return UniqueFont(CreateFontIndirectW(&lf));
}

}  // namespace tessarin::win
