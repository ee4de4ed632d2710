// The auto-login file "自动登录设置.ini" (UTF-16 or UTF-8 with their marks, else ANSI): its sections
// become the login menu, their values the texts it types; "保护" rewrites the plain values in the
// protected form.
// Oracles: protecting keeps every section and key where it was and every value as it is typed
// (read back through the data protection), and protecting the result again changes nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/fake_popups.h"
#include "fakes/iconv_codepage.h"
#include "fuzz_check.h"
#include "paste/login_ini.h"

using namespace tessarin;

namespace {

// What the menu types for each section (nothing for a value that cannot be read back).
std::vector<std::vector<std::optional<std::u16string>>> typed(std::string_view bytes, const Codepage& codepage,
                                                              DataProtection& protection) {
    const std::vector<IniSection> sections = parseIni(decodeIniText(bytes, codepage));
    std::vector<std::vector<std::optional<std::u16string>>> out;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        auto& values = out.emplace_back();
        for (const std::u16string& v : sectionValues(sections, i)) {
            const std::optional<Secret> secret = revealValue(v, protection);
            values.push_back(secret ? std::optional(std::u16string(secret->view())) : std::nullopt);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fakes::IconvCodepage gbk;
    fakes::FakeDataProtection protection;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto before = typed(bytes, gbk, protection);

    int converted = 0;
    const std::optional<std::string> sealed = protectIniValues(bytes, gbk, protection, converted);
    FUZZ_CHECK(sealed.has_value());  // the fake protection never refuses
    FUZZ_CHECK(typed(*sealed, gbk, protection) == before);

    int again = -1;
    const std::optional<std::string> twice = protectIniValues(*sealed, gbk, protection, again);
    FUZZ_CHECK(twice == sealed && again == 0);
    return 0;
}
