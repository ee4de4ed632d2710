#pragma once
// The full list the load, save and validation benchmarks share: 100001 entries of about two
// hundred bytes, Chinese among ASCII, every tenth with two more lines (written as a block).
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"

namespace tessarin::bench {

inline constexpr int SampleListEntries = 100001;

inline std::vector<std::u16string> sampleListTexts() {
    std::vector<std::u16string> texts;
    texts.reserve(SampleListEntries);
    for (int i = 0; i < SampleListEntries; ++i) {
        std::u16string t = u"第" + toU16(i) + u"条 剪贴板历史记录 clipboard history entry, mixed 中文 and ASCII text ";
        t += u"with some more words to reach a typical copied paragraph length of about two hundred bytes";
        if (i % 10 == 0) t += u"\r\n第二行 second line\r\n第三行 third line";
        texts.push_back(std::move(t));
    }
    return texts;
}

// The list as the UTF-8 file the save command writes (about 18 MB).
inline std::string sampleListUtf8() {
    const std::vector<std::u16string> texts = sampleListTexts();
    const std::vector<std::u16string_view> views(texts.begin(), texts.end());
    return writeEntriesUtf8(views);
}

// The UTF-8 list file in a temporary folder of its own, removed at the end.
struct SampleListFile {
    std::filesystem::path dir;
    std::filesystem::path file;
    std::size_t bytes = 0;

    explicit SampleListFile(const std::string& folderName)
        : dir(std::filesystem::temp_directory_path() / folderName), file(dir / "list.txt") {
        const std::string content = sampleListUtf8();
        bytes = content.size();
        std::filesystem::create_directories(dir);
        writeFileAtomically(file, content);
    }
    ~SampleListFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    SampleListFile(const SampleListFile&) = delete;
    SampleListFile& operator=(const SampleListFile&) = delete;
};

}  // namespace tessarin::bench
