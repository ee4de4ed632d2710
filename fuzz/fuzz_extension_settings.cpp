// "扩展设置.ini": the settings beyond "set", read at start and rewritten with every save (lines the
// program does not know are kept).
// Oracles: the options read from any file, written into that file and read again, are the same
// options with no value refused (a line break in a text is written as a space, as the writer
// says), and writing them into the rewritten file changes nothing more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/extension_settings.h"
#include "core/settings_table.h"
#include "fuzz_check.h"

using namespace tessarin;

namespace {

Options asWritten(Options o) {
    for (const ExtensionSetting& row : kExtensionSettings) {
        if (row.value.kind != SettingKind::Text) continue;
        for (char16_t& c : o.*row.value.field.text)
            if (c == u'\r' || c == u'\n') c = u' ';
    }
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const Options start;
    Options read;
    parseExtensionSettings(bytes, read, start);

    const std::string written = formatExtensionSettings(read, bytes);
    Options again;
    FUZZ_CHECK(parseExtensionSettings(written, again, start).empty());
    FUZZ_CHECK(again == asWritten(read));
    FUZZ_CHECK(formatExtensionSettings(again, written) == written);
    return 0;
}
