#pragma once
#include "platform/text_compare.h"

namespace tessarin::win {

// The comparison of sorted list boxes: the user's locale, case ignored.
class WinTextCompare final : public TextCompare {
public:
    int compare(std::u16string_view a, std::u16string_view b) const override;
    // The system's sort keys order exactly as CompareStringW with the same flags.
    void appendSortKey(std::u16string_view text, std::string& out) const override;
};

}  // namespace tessarin::win
