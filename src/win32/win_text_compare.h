#pragma once
#include <windows.h>

#include "platform/text_compare.h"

namespace tessarin::win {

// The comparison of sorted list boxes: the user's locale, case ignored.
class WinTextCompare final : public TextCompare {
public:
    int compare(std::u16string_view a, std::u16string_view b) const override {
        const int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                                     static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                                     static_cast<int>(b.size()));
        return r == 0 ? a.compare(b) : r - CSTR_EQUAL;
    }
    // The system's sort keys order exactly as CompareStringW with the same flags.
    void appendSortKey(std::u16string_view text, std::string& out) const override {
        const auto* src = reinterpret_cast<const wchar_t*>(text.data());
        const int length = static_cast<int>(text.size());
        const int bytes = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, src, length, nullptr, 0);
        if (bytes <= 0) return;
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(bytes));
        LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, src, length,
                     reinterpret_cast<wchar_t*>(out.data() + at), bytes);
        out.resize(at + static_cast<std::size_t>(bytes) - 1);  // without the closing zero byte
    }
};

}  // namespace tessarin::win
