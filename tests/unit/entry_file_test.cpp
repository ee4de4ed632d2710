#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "fakes/iconv_codepage.h"

using namespace tessarin;
using namespace std::string_literals;

namespace {

// Markers in a trace for the two block-format messages; everything else is an entry's text.
const std::u16string kRep = u"<repeated [[begin]]>";
const std::u16string kMiss = u"<missing [[end]]>";

using Trace = std::vector<std::u16string>;

Trace drain(EntryReader reader, Trace& trace) {
    std::u16string text;
    while (reader.next(text)) trace.push_back(text);
    return trace;
}

EntryReader::MessageSink recorder(Trace& trace) {
    return [&trace](std::u16string_view message) {
        if (message == kRepeatedBeginMessage)
            trace.push_back(kRep);
        else if (message == kMissingEndMessage)
            trace.push_back(kMiss);
        else
            trace.push_back(u"<unexpected message>");
    };
}

Trace readAnsi(const std::string& bytes) {
    static const fakes::IconvCodepage gbk;
    Trace trace;
    return drain(EntryReader::ansi(bytes, gbk, recorder(trace)), trace);
}

// Both ways of reading a UTF-8 file must give the same entries and messages.
Trace readUtf8(const std::string& withoutMark) {
    const std::string file = "\xEF\xBB\xBF" + withoutMark;
    Trace trace;
    drain(EntryReader::unicode(file, TextEncoding::Utf8, recorder(trace)), trace);
    Trace shared;
    EntryReader reader = EntryReader::unicode(file, TextEncoding::Utf8, [&shared](std::u16string_view m) {
        shared.push_back(m == kRepeatedBeginMessage ? kRep : m == kMissingEndMessage ? kMiss : u"?");
    });
    // Messages land before the entry they concern; drainShared fills the entries in afterwards.
    std::vector<SharedText> texts;
    SharedText text;
    while (reader.next(text)) {
        texts.push_back(text);
        shared.push_back(u"<entry>");
    }
    std::size_t k = 0;
    for (auto& t : shared)
        if (t == u"<entry>") t = *texts[k++];
    EXPECT_EQ(shared, trace) << "shared texts differ from decoded ones";
    return trace;
}

std::string utf16Le(std::u16string_view text) {
    std::string out = "\xFF\xFE";
    for (const char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

Trace readUtf16(std::u16string_view text) {
    Trace trace;
    return drain(EntryReader::unicode(utf16Le(text), TextEncoding::Unicode, recorder(trace)), trace);
}

std::string writeAnsi(std::vector<std::u16string_view> texts) {
    static const fakes::IconvCodepage gbk;
    return writeEntriesAnsi(texts, gbk);
}

std::string writeUtf8(std::vector<std::u16string_view> texts) {
    return writeEntriesUtf8(texts);
}

// Lines that every reader must take the same way: same entries, same messages.
struct SharedCase {
    const char* name;
    std::string file;  // ASCII lines, fed to the ANSI, UTF-8 and UTF-16 readers
    Trace expected;
};

}  // namespace

TEST(EntryFile, ReadersAgreeOnTheFormat) {
    const SharedCase cases[] = {
        {"empty file", "", {}},
        {"final break adds no entry", "A\r\nB\r\n", {u"A", u"B"}},
        {"no final break", "A\r\nB", {u"A", u"B"}},
        {"empty lines are empty entries", "\r\nA\r\n\r\n", {u"", u"A", u""}},
        {"lines are not trimmed", "  A \t\r\n", {u"  A \t"}},
        {"block joined with CR LF", "[[begin]]\r\nB\r\nC\r\n[[end]]\r\nD\r\n", {u"B\r\nC", u"D"}},
        {"blank-padded markers", " \t[[begin]] \t\r\nB\r\nC\r\n\t[[end]]  \r\n", {u"B\r\nC"}},
        {"leading empty lines of a block are lost, later ones stay",
         "[[begin]]\r\n\r\n\r\nX\r\n\r\nY\r\n\r\n[[end]]\r\n", {u"X\r\n\r\nY\r\n"}},
        {"block of empty lines only", "[[begin]]\r\n\r\n\r\n[[end]]\r\nA\r\n", {u"", u"A"}},
        {"empty block", "[[begin]]\r\n[[end]]\r\n", {u""}},
        {"[[end]] outside a block", "[[end]]\r\nA\r\n", {u"[[end]]", u"A"}},
        {"separator is ordinary", "A\r\n=============\r\n", {u"A", u"============="}},
        {"repeated [[begin]] ends the block and is consumed",
         "[[begin]]\r\na\r\n[[begin]]\r\nb\r\n[[end]]\r\nc\r\n", {kRep, kMiss, u"a", u"b", u"[[end]]", u"c"}},
        {"missing [[end]]", "x\r\n[[begin]]\r\na\r\nb\r\n", {u"x", kMiss, u"a\r\nb"}},
        {"missing [[end]] after an empty line", "[[begin]]\r\na\r\n\r\n", {kMiss, u"a\r\n"}},
        {"lines that only look like markers are ordinary", "[x]\r\n[[begin]]x\r\nx[[begin]]\r\n[[end]\r\n",
         {u"[x]", u"[[begin]]x", u"x[[begin]]", u"[[end]"}},
        {"lines of blanks and lines led by blanks", " \r\n\t\r\n A\r\n", {u" ", u"\t", u" A"}},
        {"a block between plain and empty lines", "A\r\n\r\n[[begin]]\r\nB\r\n[[end]]\r\n\r\nC",
         {u"A", u"", u"B", u"", u"C"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAnsi(c.file), c.expected) << "ANSI: " << c.name;
        EXPECT_EQ(readUtf8(c.file), c.expected) << "UTF-8: " << c.name;
        EXPECT_EQ(readUtf16(fromAscii(c.file)), c.expected) << "UTF-16: " << c.name;
    }
}

TEST(EntryFile, LineBreaksDifferBetweenReaders) {
    // ANSI breaks at LF too and drops every CR; the Unicode readers break at CR LF only.
    EXPECT_EQ(readAnsi("a\nb\r\nc\rd\r\r\ne"), (Trace{u"a", u"b", u"cd", u"e"}));
    EXPECT_EQ(readUtf8("a\nb\r\nc\rd\r\r\ne"), (Trace{u"a\nb", u"c\rd\r", u"e"}));
    EXPECT_EQ(readAnsi("[[begin]]\nB\nC\n[[end]]\n"), (Trace{u"B\r\nC"}));
    EXPECT_EQ(readUtf8("A\n"), (Trace{u"A\n"}));
    // A lone CR at the very end of an ANSI file still makes a (now empty) line.
    EXPECT_EQ(readAnsi("A\r\n\r"), (Trace{u"A", u""}));
}

TEST(EntryFile, BeginAsLastLine) {
    // ANSI: an empty entry and the missing-end message; Unicode: an ordinary entry, no message.
    EXPECT_EQ(readAnsi("x\r\n[[begin]]\r\n"), (Trace{u"x", kMiss, u""}));
    EXPECT_EQ(readAnsi("x\r\n [[begin]]"), (Trace{u"x", kMiss, u""}));
    EXPECT_EQ(readUtf8("x\r\n[[begin]]\r\n"), (Trace{u"x", u"[[begin]]"}));
    EXPECT_EQ(readUtf8("x\r\n [[begin]]"), (Trace{u"x", u" [[begin]]"}));
    EXPECT_EQ(readUtf16(u"[[begin]]"), (Trace{u"[[begin]]"}));
    // Inside a block a repeated "[[begin]]" is reported even as the last line.
    EXPECT_EQ(readUtf8("[[begin]]\r\na\r\n[[begin]]\r\n"), (Trace{kRep, kMiss, u"a"}));
}

TEST(EntryFile, AnsiEndOfFileByte) {
    EXPECT_EQ(readAnsi("a\r\nb\x1A" "c\r\nd\r\n"), (Trace{u"a", u"b"}));
    EXPECT_EQ(readAnsi("\x1A" "a"), Trace{});
}

TEST(EntryFile, ThreeEntryRoundTrip) {
    const std::vector<std::u16string_view> list{u"A", u"B\r\nC", u""};
    const std::string lines = "A\r\n[[begin]]\r\nB\r\nC\r\n[[end]]\r\n\r\n";
    EXPECT_EQ(writeAnsi(list), lines);
    EXPECT_EQ(writeUtf8(list), "\xEF\xBB\xBF" + lines);
    const Trace back(list.begin(), list.end());
    EXPECT_EQ(readAnsi(writeAnsi(list)), back);
    EXPECT_EQ(readUtf8(lines), back);
    Trace trace;
    EXPECT_EQ(drain(EntryReader::unicode(writeUtf8(list), TextEncoding::Utf8), trace), back);
}

TEST(EntryFile, RoundTripsOfLineBreaks) {
    struct Case {
        std::u16string text;
        Trace ansi, utf8;
    };
    const Case cases[] = {
        // Leading empty lines of a block are lost.
        {u"\r\nX", {u"X"}, {u"X"}},
        // A trailing CR LF survives: the empty last line is inside the block.
        {u"X\r\n", {u"X\r\n"}, {u"X\r\n"}},
        {u"X\r\n\r\nY", {u"X\r\n\r\nY"}, {u"X\r\n\r\nY"}},
        // A lone LF is written without markers: ANSI splits there, UTF-8 keeps it.
        {u"a\nb", {u"a", u"b"}, {u"a\nb"}},
        {u"中文\r\n第二行", {u"中文\r\n第二行"}, {u"中文\r\n第二行"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::u16string_view> list{c.text};
        EXPECT_EQ(readAnsi(writeAnsi(list)), c.ansi);
        Trace trace;
        EXPECT_EQ(drain(EntryReader::unicode(writeUtf8(list), TextEncoding::Utf8), trace), c.utf8);
    }
    EXPECT_EQ(writeAnsi({u"a\nb"}), "a\nb\r\n");
}

TEST(EntryFile, ChineseThroughGbk) {
    const std::string bytes = writeAnsi({u"中文", u"第一行\r\n第二行", u"😀x"});
    // GBK bytes, not UTF-8; a character without a mapping becomes '?'.
    EXPECT_EQ(bytes, "\xD6\xD0\xCE\xC4\r\n[[begin]]\r\n\xB5\xDA\xD2\xBB\xD0\xD0\r\n\xB5\xDA\xB6\xFE\xD0\xD0\r\n[[end]]\r\n?x\r\n");
    EXPECT_EQ(readAnsi(bytes), (Trace{u"中文", u"第一行\r\n第二行", u"?x"}));
}

TEST(EntryFile, AFileWithoutAMarkIsUtf8WhenAllOfItIsUtf8AndSomeOfItIsNotAscii) {
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
    };
    const std::string utf8 = utf16ToUtf8(u"中文\r\nA\r\n");
    const Case cases[] = {
        {"UTF-8 without the mark", utf8, TextEncoding::Utf8},
        {"GBK", "\xD6\xD0\xCE\xC4\r\nA\r\n", TextEncoding::Ansi},
        {"ASCII alone", "plain\r\n", TextEncoding::Ansi},
        {"UTF-8 but one byte", utf8 + "\xFF", TextEncoding::Ansi},
        {"a sequence cut at the end", utf8 + "\xE4\xB8", TextEncoding::Ansi},
        {"the mark decides", "\xEF\xBB\xBF" "\xD6\xD0", TextEncoding::Utf8},
        {"UTF-16", "\xFF\xFE" "A\0"s, TextEncoding::Unicode},
        {"empty", "", TextEncoding::Ansi},
    };
    const support::TempFolder dir("tessarin_entry_file");
    for (const Case& c : cases) {
        EXPECT_EQ(detectEncodingOfText(c.bytes), c.encoding) << c.what;
        writeFileAtomically(dir / "detect.txt", c.bytes);
        EXPECT_EQ(detectEncodingOfFile(dir / "detect.txt"), c.encoding) << c.what;
    }
    // The UTF-8 reader starts at the first byte when there is no mark.
    Trace trace;
    EXPECT_EQ(drain(EntryReader::unicode(utf8, TextEncoding::Utf8), trace), (Trace{u"中文", u"A"}));
}

TEST(EntryFile, ExactWhenTheEntriesWrittenBackGiveTheFileBack) {
    static const fakes::IconvCodepage gbk;
    struct Case {
        const char* what;
        EntryReader reader;
        bool exact;
    };
    Case cases[] = {
        {"GBK", EntryReader::ansi("\xD6\xD0\xCE\xC4\r\nA\r\n", gbk), true},
        {"ASCII", EntryReader::ansi("A\r\nB", gbk), true},
        {"a byte GBK has no character for", EntryReader::ansi("A\r\n\xFF\r\n", gbk), false},
        {"UTF-8 but one byte", EntryReader::ansi(utf16ToUtf8(u"中文") + "\xFF", gbk), false},
        {"UTF-8", EntryReader::unicode("\xEF\xBB\xBF" "\xE4\xB8\xAD", TextEncoding::Utf8), true},
        {"UTF-16", EntryReader::unicode(utf16Le(u"中\r\n\U0001F600"), TextEncoding::Unicode), true},
        {"UTF-16 with an odd byte", EntryReader::unicode(utf16Le(u"AB") + "C", TextEncoding::Unicode), false},
        {"UTF-16 with a lone surrogate", EntryReader::unicode(utf16Le(std::u16string{u'A', char16_t{0xD800}, u'B'}), TextEncoding::Unicode), false},
    };
    for (Case& c : cases) EXPECT_EQ(c.reader.exact(), c.exact) << c.what;
}

TEST(EntryFile, UnicodeDecodingCorners) {
    // Detection looks at two bytes; the UTF-8 reader drops three whatever the third is.
    Trace trace;
    EXPECT_EQ(drain(EntryReader::unicode("\xEF\xBB" "AB\r\nC", TextEncoding::Utf8), trace), (Trace{u"B", u"C"}));
    // Undecodable UTF-8 reads as no entries, and says so.
    auto bad = EntryReader::unicode("\xEF\xBB\xBF" "A\r\n\xC3(\r\n", TextEncoding::Utf8);
    std::u16string text;
    EXPECT_FALSE(bad.next(text));
    EXPECT_TRUE(bad.undecodable());
    // UTF-16: an odd byte count loses the last byte; without FF FE the text is empty.
    trace.clear();
    EXPECT_EQ(drain(EntryReader::unicode(utf16Le(u"A\r\nB") + "C", TextEncoding::Unicode), trace), (Trace{u"A", u"B"}));
    trace.clear();
    EXPECT_EQ(drain(EntryReader::unicode("A\0B\0"s, TextEncoding::Unicode), trace), Trace{});
    trace.clear();
    EXPECT_EQ(drain(EntryReader::unicode(utf16Le(u"中文\r\n\U0001F600"), TextEncoding::Unicode), trace),
              (Trace{u"中文", u"\U0001F600"}));
    EXPECT_THROW(EntryReader::unicode("\xFE\xFF", TextEncoding::UnicodeBigEndian), std::invalid_argument);
}

TEST(EntryFile, LoadedLinesAreWrittenBackWithoutDecoding) {
    const std::vector<std::u16string_view> list{u"中文 first", u"", u"a\nb", u"X\r\n\r\nY\r\n", u"\U0001F600 ok", u"last\r"};
    const std::string file = writeEntriesUtf8(list);
    std::vector<SharedText> texts;
    {
        EntryReader reader = EntryReader::unicode(file, TextEncoding::Utf8);
        SharedText text;
        while (reader.next(text)) texts.push_back(text);
    }
    ASSERT_EQ(texts.size(), list.size());
    // Mixed with a text of its own, which is encoded; the loaded ones are copied byte for byte,
    // whether or not they have been decoded meanwhile.
    texts.push_back(makeText(u"own \U0001F600\r\nline"));
    EXPECT_EQ(*texts[0], u"中文 first");
    std::vector<const SharedText*> pointers;
    std::vector<std::u16string_view> views;
    for (const SharedText& t : texts) pointers.push_back(&t);
    for (const SharedText& t : texts) views.push_back(*t);
    EXPECT_EQ(writeEntriesUtf8(pointers), writeEntriesUtf8(views));
    EXPECT_EQ(writeEntriesUtf8(std::span(pointers).first(list.size())), file);
    // Handles compare by identity: copies are equal, the same characters elsewhere are not.
    const SharedText copy = texts[4];
    EXPECT_TRUE(copy == texts[4]);
    EXPECT_FALSE(texts[0] == makeText(u"中文 first"));
    EXPECT_FALSE(texts[3] == texts[4]);
}

TEST(EntryFile, EmptyLists) {
    EXPECT_EQ(writeAnsi({}), "");
    const std::string utf8 = writeUtf8({});
    EXPECT_EQ(utf8, "\xEF\xBB\xBF");
    EXPECT_EQ(detectEncodingFromHead(utf8), TextEncoding::Utf8);
    auto reader = EntryReader::unicode(utf8, TextEncoding::Utf8);
    std::u16string text;
    EXPECT_FALSE(reader.next(text));
    EXPECT_FALSE(reader.undecodable());
}

TEST(EntryFile, DetectsEncodingFromTwoBytes) {
    struct Case {
        std::string head;
        TextEncoding encoding;
        std::u16string_view name;
    };
    const Case cases[] = {
        {"\xFF\xFE", TextEncoding::Unicode, u"tfUnicode"},
        {"\xFE\xFF" "\0A"s, TextEncoding::UnicodeBigEndian, u"tfUnicodeBigEndian"},
        {"\xEF\xBB\xBF", TextEncoding::Utf8, u"tfUtf8"},
        {"\xEF\xBB", TextEncoding::Utf8, u"tfUtf8"},
        {"AB", TextEncoding::Ansi, u"tfANSI"},
        {"\xFF", TextEncoding::Ansi, u"tfANSI"},
        {"", TextEncoding::Ansi, u"tfANSI"},
    };
    const support::TempFolder dir("tessarin_entry_file");
    for (const auto& c : cases) {
        EXPECT_EQ(detectEncodingFromHead(c.head), c.encoding);
        EXPECT_EQ(encodingName(c.encoding), c.name);
        const auto file = dir / "detect.txt";
        writeFileAtomically(file, c.head);
        EXPECT_EQ(detectEncoding(file), c.encoding);
    }
    EXPECT_THROW(detectEncoding(dir / "missing.txt"), FileError);
}

TEST(EntryFile, SingleEntryWriters) {
    static const fakes::IconvCodepage gbk;
    // No markers even for a multi-line text.
    EXPECT_EQ(writeSingleEntryAnsi(u"中\r\nb", gbk), "\xD6\xD0\r\nb\r\n");
    EXPECT_EQ(writeSingleEntryUtf8(u"中\r\nb"), "\xEF\xBB\xBF\xE4\xB8\xAD\r\nb\r\n");
}

TEST(EntryFile, AutoSaveRecord) {
    EXPECT_EQ(autoSaveRecord(u"中文"), "\xE4\xB8\xAD\xE6\x96\x87\r\n=============\r\n");
    EXPECT_EQ(autoSaveRecord(u"a\r\nb"), "[[begin]]\r\na\r\nb\r\n[[end]]\r\n=============\r\n");
    EXPECT_EQ(autoSaveRecord(u"a\nb"), "a\nb\r\n=============\r\n");
    // Records appended to a file with the mark read back as entries plus separator entries.
    Trace trace;
    const std::string file = "\xEF\xBB\xBF" + autoSaveRecord(u"x") + autoSaveRecord(u"y\r\nz");
    EXPECT_EQ(drain(EntryReader::unicode(file, TextEncoding::Utf8), trace),
              (Trace{u"x", u"=============", u"y\r\nz", u"============="}));
}
