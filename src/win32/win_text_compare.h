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
};

}  // namespace tessarin::win
