#pragma once
// What the favourites file holds on disk, and what the favourites read from it: tests of the
// commands that rewrite the fixed view compare both.
#include <string>
#include <vector>

#include "app/app.h"
#include "base/files.h"
#include "core/entry_file.h"
#include "platform/codepage.h"

namespace tessarin::support {

inline std::vector<std::u16string> fixedFileEntries(App& app, const Codepage& codepage) {
    const std::string bytes = readWholeFile(app.paths().fixedEntriesFile());
    const TextEncoding encoding = detectEncodingFromHead(bytes);
    EntryReader reader = encoding == TextEncoding::Ansi ? EntryReader::ansi(bytes, codepage)
                                                        : EntryReader::unicode(bytes, encoding);
    std::vector<std::u16string> out;
    std::u16string t;
    while (reader.next(t)) out.push_back(t);
    return out;
}

// What the favourites hold after the file was read again.
inline std::vector<std::u16string> favouriteTexts(App& app) {
    std::vector<std::u16string> out;
    for (int n = 1; n <= app.fixedEntries().count(); ++n) out.push_back(app.fixedEntries().text(n));
    return out;
}

}  // namespace tessarin::support
