// Opening a list file: the loader detects the encoding, refuses what it cannot read and otherwise
// replaces the list. Oracles: a refused file leaves the list as it was and says why; a loaded one
// gives exactly the entries the reader gives.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/entry_file.h"
#include "core/list_loader.h"
#include "fakes/fake_listeners.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_ui.h"
#include "fakes/iconv_codepage.h"
#include "fuzz_check.h"

using namespace tessarin;
namespace fs = std::filesystem;

namespace {

fs::path scratchFolder() {
    // In memory where there is such a folder: rewriting a file on disk for every input costs more
    // than everything the harness checks.
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// One file per process (parallel jobs run side by side), removed when the process ends.
struct ListFile {
    fs::path path = scratchFolder() / ("tessarin_fuzz_list_" + std::to_string(::getpid()) + ".txt");
    ~ListFile() {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
};

const fs::path& listFile() {
    static const ListFile file;
    return file.path;
}

std::vector<std::u16string> rowsOf(const HistoryStore& store) {
    std::vector<std::u16string> out;
    for (const auto& row : store.rows()) out.push_back(row.str());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fakes::IconvCodepage gbk;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        // A plain write: the program's own saves flush to the disk.
        std::ofstream out(listFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // One store for the whole run: it reserves room for a full list, which costs more than a run.
    static HistoryStore store;
    store.clearRows();
    FileState files;
    fakes::FakeMainView view;
    fakes::FakeDialogs dialogs;
    fakes::FakeEventLoop loop;
    fakes::RecordingBookmarkKeeper bookmarks;
    ListLoader loader({store, files, view, dialogs, loop, gbk, bookmarks});
    store.addRow(makeText(u"before"));
    const std::vector<std::u16string> before = rowsOf(store);

    const bool loaded = loader.open(listFile());

    const TextEncoding encoding = detectEncodingOfText(bytes);
    if (encoding == TextEncoding::UnicodeBigEndian) {
        FUZZ_CHECK(!loaded);
        FUZZ_CHECK(dialogs.texts() == std::vector<std::u16string>{std::u16string(kUnknownFormatMessage)});
        FUZZ_CHECK(rowsOf(store) == before);
        return 0;
    }
    EntryReader reader = encoding == TextEncoding::Ansi ? EntryReader::ansi(bytes, gbk)
                                                        : EntryReader::unicode(bytes, encoding);
    if (reader.undecodable()) {
        FUZZ_CHECK(!loaded);
        FUZZ_CHECK(dialogs.shown.size() == 1);
        FUZZ_CHECK(dialogs.shown[0].text.starts_with(ListLoader::UndecodableMessage));
        FUZZ_CHECK(rowsOf(store) == before);
        return 0;
    }
    FUZZ_CHECK(loaded);
    std::vector<std::u16string> expected;
    std::u16string text;
    while (reader.next(text)) expected.push_back(text);
    FUZZ_CHECK(rowsOf(store) == expected);
    FUZZ_CHECK(files.saveFile == listFile());
    return 0;
}
