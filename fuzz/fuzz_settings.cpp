// The settings file "set", decoded from the ANSI code page as the program reads it. Oracle: the
// options read from any file that reads cleanly are written as lines that read back as the same
// options (formatting them again gives the same text).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings_file.h"
#include "fakes/iconv_codepage.h"
#include "fuzz_check.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fakes::IconvCodepage gbk;
    const std::u16string text = gbk.fromAnsi(std::string_view(reinterpret_cast<const char*>(data), size));
    Options read;
    if (parseSettings(text, read) != SettingsReadStatus::Ok) return 0;
    const std::u16string written = formatSettings(read);
    Options again;
    FUZZ_CHECK(parseSettings(written, again) == SettingsReadStatus::Ok);
    FUZZ_CHECK(formatSettings(again) == written);
    return 0;
}
