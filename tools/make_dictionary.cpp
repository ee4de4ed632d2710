// Makes the offline dictionary's table "汉英词典.dat" from CC-CEDICT's text form at build time.
//   make_dictionary CEDICT_U8 OUT_TABLE
// Lines that are neither comments nor entries are named and left out; the table is replaced
// atomically, so that a failed run leaves the previous one.
#include <cstdio>
#include <exception>
#include <string>

#include "base/files.h"
#include "language/dictionary_builder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_dictionary CEDICT_U8 OUT_TABLE\n");
        return 2;
    }
    try {
        const tessarin::CedictSource source = tessarin::parseCedict(tessarin::readWholeFile(argv[1]));
        for (const std::size_t line : source.refusedLines)
            std::fprintf(stderr, "make_dictionary: line %zu of %s is not an entry, left out\n", line, argv[1]);
        // A handful of odd lines is the source's business; a file that is mostly not entries is
        // not CC-CEDICT.
        if (source.entries.empty() || source.refusedLines.size() > source.entries.size() / 100) {
            std::fprintf(stderr, "make_dictionary: %s does not read as CC-CEDICT\n", argv[1]);
            return 1;
        }
        const std::string table = tessarin::buildDictionaryTable(source);
        tessarin::writeFileAtomically(argv[2], table);
        std::printf("make_dictionary: %zu entries (%s), %zu bytes\n", source.entries.size(), source.date.c_str(),
                    table.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_dictionary: %s\n", e.what());
        return 1;
    }
}
