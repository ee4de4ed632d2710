#pragma once
// The entry text file format: every list of texts on disk (history lists, the auto-save file, the
// exit record, the fixed entries) is stored in it.
//
// Logical level: one line per entry; a line whose blank-trimmed content is "[[begin]]" opens a
// block whose lines, up to a trimmed "[[end]]", are joined with CR LF into one entry. Three
// encodings: the ANSI code page (no mark), UTF-8 with the mark EF BB BF, UTF-16LE with FF FE.
//
// Everything here works on bytes in memory; the callers read files with readWholeFile and write
// them with writeFileAtomically.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/shared_text.h"
#include "platform/codepage.h"

namespace tessarin {

enum class TextEncoding { Ansi, Utf8, Unicode, UnicodeBigEndian };

// "tfANSI", "tfUtf8", "tfUnicode", "tfUnicodeBigEndian".
std::u16string_view encodingName(TextEncoding encoding);

// Decides from the first two bytes; fewer than two bytes is Ansi.
TextEncoding detectEncodingFromHead(std::string_view head);
// Reads the first two bytes of the file; throws FileError when it cannot be opened.
TextEncoding detectEncoding(const std::filesystem::path& path);
// Decides from the whole file: a mark as detectEncodingFromHead; without one, a file that is valid
// UTF-8 throughout and holds a byte above 0x7F is Utf8 (text in the ANSI code page is almost never
// valid UTF-8: the test is exact), anything else Ansi.
TextEncoding detectEncodingOfText(std::string_view bytes);
// The same for a file on disk (read whole only when it has no mark); throws FileError.
TextEncoding detectEncodingOfFile(const std::filesystem::path& path);

// Shown when a file is neither ANSI, UTF-8 nor UTF-16LE (a big-endian file); the list stays as it was.
inline constexpr std::u16string_view kUnknownFormatMessage =
    u"出错！文件为未知格式，无法导入，请将文件转存为ANSI,Unicode,UTF-8格式中的一种";
// Block-format problems, reported while reading; loading goes on.
inline constexpr std::u16string_view kRepeatedBeginMessage =
    u"文件数据格式错误！多行数据格式标识符 [[begin]] 重复，显示可能不正确！";
inline constexpr std::u16string_view kMissingEndMessage =
    u"文件数据格式错误！多行数据格式标识符 [[end]] 没找到，显示可能不正确！";

// Hands out the entries of a file one at a time, so that the loader can add them one by one,
// show progress, let the message loop run and stop early (it simply stops calling next()).
class EntryReader {
public:
    // Receives kRepeatedBeginMessage / kMissingEndMessage. It is called from inside next(),
    // before next() returns the entry the message concerns, so the messages fall between the
    // entries in file order.
    using MessageSink = std::function<void(std::u16string_view message)>;

    // The whole file in the system ANSI code page; `codepage` must outlive the reader.
    static EntryReader ansi(std::string bytes, const Codepage& codepage, MessageSink sink = {});
    // The whole file, detected as Utf8 (with or without its mark) or Unicode (UTF-16LE). Any other
    // encoding is the caller's to refuse (kUnknownFormatMessage) before the list is touched:
    // std::invalid_argument here.
    static EntryReader unicode(std::string bytes, TextEncoding encoding, MessageSink sink = {});

    // Puts the next entry into `text`; false at the end of the file.
    bool next(std::u16string& text);
    // The same as a shared text. The entries of a UTF-8 file stay lines of the file's bytes,
    // decoded when first read (Utf8Lines): no allocation per entry.
    bool next(SharedText& text);

    // True when a UTF-8 file could not be decoded: it then reads as no entries at all. The loader
    // uses this to avoid presenting a damaged file as an empty list that a later save would
    // write over.
    bool undecodable() const { return undecodable_; }
    // True when an ANSI file holds bytes after its end-of-file byte 0x1A: they are not read.
    bool cutShort() const { return cutShort_; }
    // False when writing the entries back would not give the file's bytes: ANSI bytes that do not
    // come back from their text (the file is neither the ANSI code page nor UTF-8), the odd last
    // byte of a UTF-16 file, a UTF-16 text without a UTF-8 form (a lone surrogate). The ANSI
    // text is converted once more for this, so only callers that write the file back ask.
    bool exact() const;

    EntryReader(EntryReader&&) noexcept = default;
    EntryReader& operator=(EntryReader&&) noexcept = default;

private:
    EntryReader() = default;
    bool nextAnsi(std::u16string& text);
    bool nextUnicode(std::u16string& text);
    // The next entry's span in utf8_ or decoded_ (a block's lines with the CR LFs between them).
    bool nextUnicodeSpan(std::size_t& start, std::size_t& end);
    // ANSI: the next line without its break and without CRs; false at the end.
    bool ansiLine(std::string_view& line);
    // Unicode: the next line as [start, end) of the text (utf8_ for UTF-8, decoded_ for
    // UTF-16); false at the end.
    bool unicodeLine(std::size_t& start, std::size_t& end);
    std::size_t unicodeSize() const;
    // Whether the line is "[[begin]]" (begin) or "[[end]]", blanks trimmed.
    bool unicodeMarker(std::size_t start, std::size_t end, bool begin) const;
    void unicodeText(std::size_t start, std::size_t end, std::u16string& text) const;
    void report(std::u16string_view message) const;

    bool isAnsi_ = false;
    bool isUtf8_ = false;
    bool undecodable_ = false;
    bool cutShort_ = false;
    bool oddByte_ = false;  // UTF-16: the last byte was lost
    std::string bytes_;  // ANSI: the file up to the first 0x1A
    RepPtr<Utf8Lines> lines_;  // UTF-8: the whole file, mark included
    std::string_view utf8_;  // UTF-8: lines_'s bytes
    std::u16string decoded_;  // UTF-16: the whole text
    std::size_t pos_ = 0;
    const Codepage* codepage_ = nullptr;
    MessageSink sink_;
    std::string scratch_;  // ANSI: a line with its CRs removed
};

// The file bytes of a whole list. ANSI: no mark, an empty list gives "". UTF-8: starts with
// EF BB BF, an empty list gives the mark alone. A text holding a CR LF pair is written between
// "[[begin]]" and "[[end]]" lines; every line ends with CR LF.
std::string writeEntriesAnsi(std::span<const std::u16string_view> texts, const Codepage& codepage);
std::string writeEntriesUtf8(std::span<const std::u16string_view> texts);
// The same from entry texts; the lines of a loaded UTF-8 file are copied without decoding them.
std::string writeEntriesUtf8(std::span<const SharedText* const> texts);

// One text alone, without block markers, followed by CR LF (UTF-8: after the mark).
std::string writeSingleEntryAnsi(std::u16string_view text, const Codepage& codepage);
std::string writeSingleEntryUtf8(std::u16string_view text);

// The UTF-8 lines a capture appends to the auto-save file (no mark): "[[begin]]" when the text
// holds CR LF, the text, "[[end]]" after a "[[begin]]", then the separator "=============".
std::string autoSaveRecord(std::u16string_view text);

}  // namespace tessarin
