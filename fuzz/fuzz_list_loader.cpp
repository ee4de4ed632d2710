// Opening a list file: the loader detects the encoding, refuses what it cannot read and otherwise
// replaces the list. Oracles: a refused file leaves the list as it was and says why; a loaded one
// gives exactly the entries the reader gives.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/entry_file.h"
#include "fuzz_check.h"
#include "fuzz_list_on_fakes.h"
#include "fuzz_scratch.h"

using namespace tessarin;
using fuzzing::rowTexts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static fuzzing::ScratchFile file(".txt");
    const std::filesystem::path& listFile = file.write(bytes);
    fuzzing::ListOnFakes list;
    const HistoryStore& store = list.store();

    const bool loaded = list.loader.open(listFile);

    const TextEncoding encoding = detectEncodingOfText(bytes);
    if (encoding == TextEncoding::UnicodeBigEndian) {
        FUZZ_CHECK(!loaded);
        FUZZ_CHECK(list.dialogs.texts() == std::vector<std::u16string>{std::u16string(kUnknownFormatMessage)});
        FUZZ_CHECK(rowTexts(store) == list.before);
        return 0;
    }
    EntryReader reader = encoding == TextEncoding::Ansi ? EntryReader::ansi(bytes, list.gbk())
                                                        : EntryReader::unicode(bytes, encoding);
    if (reader.undecodable()) {
        FUZZ_CHECK(!loaded);
        FUZZ_CHECK(list.dialogs.shown.size() == 1);
        FUZZ_CHECK(list.dialogs.shown[0].text.starts_with(ListLoader::UndecodableMessage));
        FUZZ_CHECK(rowTexts(store) == list.before);
        return 0;
    }
    FUZZ_CHECK(loaded);
    std::vector<std::u16string> expected;
    std::u16string text;
    while (reader.next(text)) expected.push_back(text);
    FUZZ_CHECK(rowTexts(store) == expected);
    FUZZ_CHECK(list.files.saveFile == listFile);
    return 0;
}
