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

#include "platform/codepage.h"

namespace tessarin {

enum class TextEncoding { Ansi, Utf8, Unicode, UnicodeBigEndian };

// "tfANSI", "tfUtf8", "tfUnicode", "tfUnicodeBigEndian".
std::u16string_view encodingName(TextEncoding encoding);

// Decides from the first two bytes; fewer than two bytes is Ansi.
TextEncoding detectEncodingFromHead(std::string_view head);
// Reads the first two bytes of the file; throws FileError when it cannot be opened.
TextEncoding detectEncoding(const std::filesystem::path& path);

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

    // The whole file in the system ANSI code page.
    static EntryReader ansi(std::string bytes, const Codepage& codepage, MessageSink sink = {});
    // The whole file, detected as Utf8 or Unicode (UTF-16LE). Any other encoding is the caller's
    // to refuse (kUnknownFormatMessage) before the list is touched: std::invalid_argument here.
    static EntryReader unicode(std::string bytes, TextEncoding encoding, MessageSink sink = {});

    // Puts the next entry into `text`; false at the end of the file.
    bool next(std::u16string& text);

    // True when a UTF-8 file could not be decoded: it then reads as no entries at all. The loader
    // uses this to avoid presenting a damaged file as an empty list that a later save would
    // write over.
    bool undecodable() const { return undecodable_; }

    EntryReader(EntryReader&&) noexcept = default;
    EntryReader& operator=(EntryReader&&) noexcept = default;

private:
    EntryReader() = default;
    bool nextAnsi(std::u16string& text);
    bool nextUnicode(std::u16string& text);
    // ANSI: the next line without its break and without CRs; false at the end.
    bool ansiLine(std::string_view& line);
    // Unicode: the next line of `all` (decoded_, or the UTF-8 bytes_) as [start, end); false at
    // the end. Lines and blocks are found on the UTF-8 bytes directly (CR, LF and the markers are
    // ASCII, never part of a longer sequence), and only the entries are decoded.
    template <typename Char>
    bool unicodeLine(std::basic_string_view<Char> all, std::size_t& start, std::size_t& end);
    template <typename Char>
    bool nextUnicodeIn(std::basic_string_view<Char> all, std::u16string& text);
    void report(std::u16string_view message) const;

    bool isAnsi_ = false;
    bool undecodable_ = false;
    bool utf8_ = false;
    std::string bytes_;  // ANSI: the file up to the first 0x1A; UTF-8: the file
    std::u16string scratch16_;  // UTF-8: an entry decoded before it is copied out at its size
    std::u16string decoded_;  // Unicode: the whole decoded text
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

// One text alone, without block markers, followed by CR LF (UTF-8: after the mark).
std::string writeSingleEntryAnsi(std::u16string_view text, const Codepage& codepage);
std::string writeSingleEntryUtf8(std::u16string_view text);

// The UTF-8 lines a capture appends to the auto-save file (no mark): "[[begin]]" when the text
// holds CR LF, the text, "[[end]]" after a "[[begin]]", then the separator "=============".
std::string autoSaveRecord(std::u16string_view text);

}  // namespace tessarin
