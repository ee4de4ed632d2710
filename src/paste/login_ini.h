#pragma once
// The auto-login file "自动登录设置\自动登录设置.ini", read as Windows reads profile files: a line
// "[name]" starts a section, "key=value" lines follow it; ";" starts a comment line. Each section
// is an item of the login menu; its values, in the order of its keys, are the texts to paste.
// A value may be stored protected for the current user (core/protected_value.h); plain values keep
// working, since users write the file by hand.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protected_value.h"
#include "platform/codepage.h"

namespace tessarin {

struct IniKey {
    std::u16string name;
    std::u16string value;  // as written after "=", without blanks around it
};

struct IniSection {
    std::u16string name;
    std::vector<IniKey> keys;
};

// The file's bytes as text: UTF-16LE or UTF-8 with their marks, otherwise the ANSI code page.
std::u16string decodeIniText(std::string_view bytes, const Codepage& codepage);
// The sections in file order (keys without "=" and comment lines are left out).
std::vector<IniSection> parseIni(std::u16string_view text);

// The values section `index` pastes, as profile reading gives them: for each of its key names in
// file order, the value of the first key of that name in the first section of that name (names
// compare without regard to case), without blanks around it and without one pair of quotes that
// enclose it.
std::vector<std::u16string> sectionValues(const std::vector<IniSection>& sections, std::size_t index);

// The file with every plain value of a section replaced by its protected form, everything else
// (comments, key names, line ends, the encoding) as it was. `converted` counts the values. A value
// that is not made of whole characters (a lone surrogate, a damaged byte) could not be typed back
// exactly once sealed: it stays as it is, and its key is named in `leftPlain`.
// Nothing when a value could not be protected (the file is then left alone).
std::optional<std::string> protectIniValues(std::string_view bytes, const Codepage& codepage,
                                            DataProtection& protection, int& converted,
                                            std::vector<std::u16string>* leftPlain = nullptr);

}  // namespace tessarin
