// Skin files ("选择精品皮肤。。。"): an ini of "#RRGGBB" colours in the section "[皮肤]".
// Oracles: a file read as sound, written by the program and read again, gives the same colours
// and name with nothing missing; a damaged one gives the default skin.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/skins.h"
#include "fuzz_check.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SkinFileRead read = parseSkinFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.problem.empty()) {
        FUZZ_CHECK(read.colours == builtInSkin(kDefaultSkin).colours);
        return 0;
    }
    const SkinFileRead again = parseSkinFile(formatSkinFile(read.colours, read.name));
    FUZZ_CHECK(again.problem.empty() && again.missing.empty());
    FUZZ_CHECK(again.colours == read.colours);
    FUZZ_CHECK(again.name == read.name);
    return 0;
}
