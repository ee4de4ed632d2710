#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace tessarin::win {

// The logic's UTF-16 text and the W functions' wchar_t text are the same code units under two
// type names; these are the only places that say so.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

// The text as a NUL-terminated wide string, for the length of one call. A view need not end in
// NUL: pass std::u16string(view).
inline const wchar_t* wide(const std::u16string& text) noexcept {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline const wchar_t* wide(const char16_t* text) noexcept { return reinterpret_cast<const wchar_t*>(text); }
// The units of a view for calls that take a count (never read past size()).
inline const wchar_t* wideData(std::u16string_view text) noexcept {
    return reinterpret_cast<const wchar_t*>(text.data());
}
// A buffer the system writes into.
inline wchar_t* wide(char16_t* buffer) noexcept { return reinterpret_cast<wchar_t*>(buffer); }

// Wide text the system handed back, as the logic's text.
inline std::u16string fromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// The whole text of a window or control.
inline std::u16string windowText(HWND window) {
    const int n = GetWindowTextLengthW(window);
    if (n <= 0) return {};
    std::u16string text(static_cast<std::size_t>(n) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, wide(text.data()), n + 1)));
    return text;
}

}  // namespace tessarin::win
