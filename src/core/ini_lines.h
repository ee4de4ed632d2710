#pragma once
// The line grammar of the program's ini files ("扩展设置.ini", skin files): UTF-8 with an optional
// byte order mark, "[section]" and "key=value" lines, ';' or '#' comments. Section and key names
// compare without regard to the case of ASCII letters, as profile files do.
#include <string_view>
#include <vector>

namespace tessarin::ini {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;
    std::string_view value;
};

std::string_view trim(std::string_view s);
bool sameName(std::string_view a, std::string_view b);
Line classify(std::string_view line);
// The lines without their breaks and without the byte order mark.
std::vector<std::string_view> splitLines(std::string_view bytes);

}  // namespace tessarin::ini
