/*
 * Locale-aware, case-insensitive text ordering for sorted lists, by the user's default locale,
 * plus byte sort keys from the same rules so that keys can be compared instead of strings.
 */
#include "win32/adapters/win_text_compare.h"

#include <windows.h>

#include "win32/support/wide.h"

namespace tessarin::win {

int WinTextCompare::compare(std::u16string_view a, std::u16string_view b) const {
    const int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wideData(a), static_cast<int>(a.size()),
                                 wideData(b), static_cast<int>(b.size()));
    // CompareStringW gives 1, 2 or 3 for less, equal or greater, so subtracting CSTR_EQUAL yields
    // -1, 0 or 1; a failed call (0) falls back to plain code-unit order.
    return r == 0 ? a.compare(b) : r - CSTR_EQUAL;
}

void WinTextCompare::appendSortKey(std::u16string_view text, std::string& out) const {
    const wchar_t* src = wideData(text);
    const int length = static_cast<int>(text.size());
    // With no buffer the call returns the key size in bytes, its closing zero included.
    const int bytes = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, src, length, nullptr, 0);
    // On failure nothing is appended and out keeps its contents.
    if (bytes <= 0) return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(bytes));
    // The key is bytes; the call takes the buffer under the wide type.
    LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, src, length,
                 reinterpret_cast<wchar_t*>(out.data() + at), bytes);
    out.resize(at + static_cast<std::size_t>(bytes) - 1);  // without the closing zero byte
}

}  // namespace tessarin::win
