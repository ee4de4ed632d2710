/*
 * Converts between UTF-16 text and byte strings in the system ANSI code page or in Big5, each
 * direction through one helper that measures first and then converts.
 */
#include "win32/adapters/win_codepage.h"

#include <windows.h>

#include "win32/support/wide.h"

namespace tessarin::win {

namespace {

constexpr UINT Big5 = 950;

// The first call only measures and the second writes into a buffer of that size. Empty input
// returns at once, and a failed measure gives n = 0 and so an empty result.
std::string toBytes(UINT codepage, std::u16string_view text) {
    if (text.empty()) return {};
    const wchar_t* w = wideData(text);
    int n = WideCharToMultiByte(codepage, 0, w, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codepage, 0, w, static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::u16string fromBytes(UINT codepage, std::string_view bytes) {
    if (bytes.empty()) return {};
    int n = MultiByteToWideChar(codepage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    MultiByteToWideChar(codepage, 0, bytes.data(), static_cast<int>(bytes.size()), wide(out.data()), n);
    return out;
}

}  // namespace

std::string WinCodepage::toAnsi(std::u16string_view text) const { return toBytes(CP_ACP, text); }

std::u16string WinCodepage::fromAnsi(std::string_view bytes) const { return fromBytes(CP_ACP, bytes); }

std::string WinCodepage::toBig5(std::u16string_view text) const { return toBytes(Big5, text); }

std::u16string WinCodepage::fromBig5(std::string_view bytes) const { return fromBytes(Big5, bytes); }

}  // namespace tessarin::win
