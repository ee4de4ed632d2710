#include "core/entry_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace {

constexpr std::string_view kBegin = "[[begin]]";
constexpr std::string_view kEnd = "[[end]]";
constexpr std::u16string_view kBegin16 = u"[[begin]]";
constexpr std::u16string_view kEnd16 = u"[[end]]";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::u16string_view kCrLf16 = u"\r\n";

// Compares the line, with bytes up to and including the space removed at both ends. Working on
// the ANSI bytes is exact: GBK lead bytes are >= 0x81, so blanks and the markers are plain ASCII.
bool isMarker(std::string_view line, std::string_view marker) {
    // Nearly every line starts with its text, and a marker's text starts with "[".
    if (!line.empty() && static_cast<unsigned char>(line[0]) > 32 && line[0] != marker[0]) return false;
    std::size_t b = 0, e = line.size();
    while (b < e && static_cast<unsigned char>(line[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(line[e - 1]) <= 32) --e;
    return line.substr(b, e - b) == marker;
}

bool isMarker(std::u16string_view line, std::u16string_view marker) {
    if (!line.empty() && line[0] > 32 && line[0] != marker[0]) return false;
    return trimBlanks(line) == marker;
}

// Scans in branch-free blocks (vectorised by the compiler): the writers ask this of every text.
bool hasCrLf(std::u16string_view text) {
    const char16_t* p = text.data();
    const std::size_t n = text.size();
    constexpr std::size_t kBlock = 64;
    for (std::size_t start = 1; start < n; start += kBlock) {
        const std::size_t stop = std::min(n, start + kBlock);
        unsigned found = 0;
        for (std::size_t i = start; i < stop; ++i) found |= (p[i] == u'\n') & (p[i - 1] == u'\r');
        if (found) return true;
    }
    return false;
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// UTF-16LE bytes to a string; a final odd byte is lost.
std::u16string fromUtf16Le(std::string_view bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    return out;
}

}  // namespace

std::u16string_view encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return u"tfUtf8";
    case TextEncoding::Unicode: return u"tfUnicode";
    case TextEncoding::UnicodeBigEndian: return u"tfUnicodeBigEndian";
    case TextEncoding::Ansi: break;
    }
    return u"tfANSI";
}

TextEncoding detectEncodingFromHead(std::string_view head) {
    if (head.size() < 2) return TextEncoding::Ansi;
    const auto b0 = static_cast<unsigned char>(head[0]);
    const auto b1 = static_cast<unsigned char>(head[1]);
    if (b0 == 0xFF && b1 == 0xFE) return TextEncoding::Unicode;
    if (b0 == 0xFE && b1 == 0xFF) return TextEncoding::UnicodeBigEndian;
    if (b0 == 0xEF && b1 == 0xBB) return TextEncoding::Utf8;
    return TextEncoding::Ansi;
}

TextEncoding detectEncoding(const std::filesystem::path& path) {
    return detectEncodingFromHead(readFileHead(path, 2));
}

TextEncoding detectEncodingOfText(std::string_view bytes) {
    const TextEncoding marked = detectEncodingFromHead(bytes);
    if (marked != TextEncoding::Ansi) return marked;
    return !isAscii(bytes) && isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

TextEncoding detectEncodingOfFile(const std::filesystem::path& path) {
    const TextEncoding marked = detectEncoding(path);
    return marked != TextEncoding::Ansi ? marked : detectEncodingOfText(readWholeFile(path));
}

// ---- reader ----

EntryReader EntryReader::ansi(std::string bytes, const Codepage& codepage, MessageSink sink) {
    EntryReader r;
    r.isAnsi_ = true;
    r.bytes_ = std::move(bytes);
    // The end-of-file byte 0x1A ends the text.
    if (const auto eof = r.bytes_.find('\x1A'); eof != std::string::npos) {
        r.cutShort_ = eof + 1 < r.bytes_.size();
        r.bytes_.resize(eof);
    }
    r.codepage_ = &codepage;
    r.sink_ = std::move(sink);
    return r;
}

EntryReader EntryReader::unicode(std::string bytes, TextEncoding encoding, MessageSink sink) {
    EntryReader r;
    r.sink_ = std::move(sink);
    if (encoding == TextEncoding::Utf8) {
        // The mark is three bytes; detection looked at two of them only. A file without it was
        // found to be UTF-8 by its content. The text is validated once here; entries are decoded
        // from it as they are read.
        r.isUtf8_ = true;
        const std::size_t mark = detectEncodingFromHead(bytes) == TextEncoding::Utf8 ? std::min<std::size_t>(3, bytes.size()) : 0;
        if (!isValidUtf8(std::string_view(bytes).substr(mark))) {
            r.undecodable_ = true;
            bytes.clear();
        }
        r.lines_ = Utf8Lines::make(std::move(bytes));
        r.utf8_ = r.lines_->bytes();
        r.pos_ = std::min(mark, r.utf8_.size());
    } else if (encoding == TextEncoding::Unicode) {
        const std::string_view all(bytes);
        if (all.size() >= 2 && all.substr(0, 2) == "\xFF\xFE") {
            r.decoded_ = fromUtf16Le(all.substr(2));
            r.oddByte_ = all.size() % 2 != 0;
        }
    } else {
        throw std::invalid_argument("EntryReader::unicode: not a UTF-8 or UTF-16LE file");
    }
    return r;
}

bool EntryReader::exact() const {
    if (isUtf8_) return true;  // validated: every byte is in the text
    if (!isAnsi_) return !oddByte_ && isWellFormedUtf16(decoded_);
    return isAscii(bytes_) || codepage_->toAnsi(codepage_->fromAnsi(bytes_)) == bytes_;
}

void EntryReader::report(std::u16string_view message) const {
    if (sink_) sink_(message);
}

bool EntryReader::next(std::u16string& text) {
    return isAnsi_ ? nextAnsi(text) : nextUnicode(text);
}

bool EntryReader::ansiLine(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;  // a final line break adds no empty line
    const char* start = bytes_.data() + pos_;
    const std::size_t rest = bytes_.size() - pos_;
    const void* lf = std::memchr(start, '\n', rest);
    const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : rest;
    pos_ += lf ? length + 1 : length;
    line = std::string_view(start, length);
    // The CR of a CR LF, and any lone CR, is dropped; the common case is one CR at the end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) {
        scratch_.clear();
        for (const char c : line)
            if (c != '\r') scratch_.push_back(c);
        line = scratch_;
    }
    return true;
}

bool EntryReader::nextAnsi(std::u16string& text) {
    std::string_view line;
    if (!ansiLine(line)) return false;
    if (!isMarker(line, kBegin)) {
        text = codepage_->fromAnsi(line);
        return true;
    }
    // A block; "[[begin]]" as the last line gives an empty entry with the missing-end message.
    text.clear();
    for (;;) {
        if (!ansiLine(line)) {
            report(kMissingEndMessage);
            return true;
        }
        if (isMarker(line, kEnd)) return true;
        if (isMarker(line, kBegin)) {
            report(kRepeatedBeginMessage);
            report(kMissingEndMessage);
            return true;
        }
        // Each line converted on its own, as it was read; leading empty lines are lost.
        const std::u16string piece = codepage_->fromAnsi(line);
        if (!text.empty()) text += kCrLf16;
        text += piece;
    }
}

namespace {

// Position of the next CR LF pair at or after `from`, or npos.
std::size_t findCrLf(std::string_view s, std::size_t from) {
    for (std::size_t q = from + 1; q < s.size(); ++q) {
        const void* lf = std::memchr(s.data() + q, '\n', s.size() - q);
        if (!lf) break;
        q = static_cast<std::size_t>(static_cast<const char*>(lf) - s.data());
        if (s[q - 1] == '\r') return q - 1;
    }
    return std::string_view::npos;
}

std::size_t findCrLf(std::u16string_view s, std::size_t from) {
    for (std::size_t q = from + 1; q < s.size(); ++q)
        if (s[q] == u'\n' && s[q - 1] == u'\r') return q - 1;
    return std::u16string_view::npos;
}

}  // namespace

std::size_t EntryReader::unicodeSize() const {
    return isUtf8_ ? utf8_.size() : decoded_.size();
}

bool EntryReader::unicodeLine(std::size_t& start, std::size_t& end) {
    const std::size_t size = unicodeSize();
    if (pos_ >= size) return false;  // a final CR LF adds no empty line
    start = pos_;
    // Lines break at CR LF pairs only; a lone CR or LF stays inside the line. In UTF-8 both are
    // single bytes that never occur inside a longer sequence, so the bytes can be searched.
    const std::size_t crlf = isUtf8_ ? findCrLf(utf8_, pos_) : findCrLf(decoded_, pos_);
    end = crlf == std::string_view::npos ? size : crlf;
    pos_ = crlf == std::string_view::npos ? size : crlf + 2;
    return true;
}

bool EntryReader::unicodeMarker(std::size_t start, std::size_t end, bool begin) const {
    if (isUtf8_) return isMarker(utf8_.substr(start, end - start), begin ? kBegin : kEnd);
    return isMarker(std::u16string_view(decoded_).substr(start, end - start), begin ? kBegin16 : kEnd16);
}

void EntryReader::unicodeText(std::size_t start, std::size_t end, std::u16string& text) const {
    if (!isUtf8_) {
        text.assign(std::u16string_view(decoded_).substr(start, end - start));
        return;
    }
    const std::string_view piece = utf8_.substr(start, end - start);
    text.resize(piece.size());  // never more units than bytes
    text.resize(static_cast<std::size_t>(decodeValidUtf8(piece, text.data()) - text.data()));
}

bool EntryReader::nextUnicodeSpan(std::size_t& start, std::size_t& end) {
    if (!unicodeLine(start, end)) return false;
    // Here "[[begin]]" opens a block only when more lines follow; as the last line it is an
    // ordinary entry.
    if (!unicodeMarker(start, end, true) || pos_ >= unicodeSize()) return true;
    // The lines of a block are joined by the CR LF that separated them, so the entry is the span
    // from the first non-empty line to the end of the last line.
    std::size_t first = std::string_view::npos, last = 0;
    for (;;) {
        if (!unicodeLine(start, end)) {
            report(kMissingEndMessage);
            break;
        }
        if (unicodeMarker(start, end, false)) break;
        if (unicodeMarker(start, end, true)) {
            report(kRepeatedBeginMessage);
            report(kMissingEndMessage);
            break;
        }
        if (first == std::string_view::npos && end > start) first = start;  // leading empty lines are lost
        if (first != std::string_view::npos) last = end;
    }
    if (first == std::string_view::npos) first = last = 0;
    start = first;
    end = last;
    return true;
}

bool EntryReader::nextUnicode(std::u16string& text) {
    std::size_t start, end;
    if (!nextUnicodeSpan(start, end)) return false;
    unicodeText(start, end, text);
    return true;
}

bool EntryReader::next(SharedText& text) {
    if (!isUtf8_) {
        std::u16string decoded;
        if (!next(decoded)) return false;
        text = makeText(std::move(decoded));
        return true;
    }
    // Nearly every line of a list is an entry of its own: one search for its end, and the marker
    // rules only for a line that could be a marker (its first byte a blank or "[").
    const std::size_t size = utf8_.size();
    if (pos_ >= size) return false;
    const std::size_t crlf = findCrLf(utf8_, pos_);
    std::size_t end = crlf == std::string_view::npos ? size : crlf;
    const auto first = static_cast<unsigned char>(utf8_[pos_]);
    std::size_t start = pos_;
    if (start == end || (first > 32 && first != '[')) {
        pos_ = crlf == std::string_view::npos ? size : crlf + 2;
    } else if (!nextUnicodeSpan(start, end)) {
        return false;
    }
    text = start == end ? emptyText() : SharedText(lines_, lines_->add(start, end));
    return true;
}

// ---- writers ----

std::string writeEntriesAnsi(std::span<const std::u16string_view> texts, const Codepage& codepage) {
    std::string out;
    for (const auto text : texts) {
        const bool block = hasCrLf(text);
        if (block) out.append(kBegin).append(kCrLf);
        out.append(codepage.toAnsi(text)).append(kCrLf);
        if (block) out.append(kEnd).append(kCrLf);
    }
    return out;
}

namespace {

bool hasCrLf(std::string_view utf8) { return findCrLf(utf8, 0) != std::string_view::npos; }

// One entry for the UTF-8 writer: its UTF-8 bytes when it has them (a line of a loaded file is
// copied as it is), else its characters.
struct WriterItem {
    std::u16string_view text;
    std::string_view utf8;
    bool isUtf8;

    bool block() const { return isUtf8 ? hasCrLf(utf8) : hasCrLf(text); }
    std::size_t length() const { return isUtf8 ? utf8.size() : utf8Length(text); }
    char* write(char* o) const {
        if (!isUtf8) return encodeUtf8(text, o);
        std::memcpy(o, utf8.data(), utf8.size());
        return o + utf8.size();
    }
};

template <class ItemAt>
std::string writeUtf8(std::size_t count, ItemAt itemAt) {
    // Sized exactly in a first pass, so that the encoding is written in place in one buffer.
    constexpr std::size_t markers = kBegin.size() + kEnd.size() + 2 * kCrLf.size();
    std::vector<unsigned char> blocks(count);
    std::size_t total = kUtf8Mark.size();
    for (std::size_t i = 0; i < count; ++i) {
        const WriterItem item = itemAt(i);
        blocks[i] = item.block();
        total += item.length() + kCrLf.size() + (blocks[i] ? markers : 0);
    }
    std::string out(total, '\0');
    char* o = out.data();
    auto put = [&o](std::string_view bytes) {
        std::memcpy(o, bytes.data(), bytes.size());
        o += bytes.size();
    };
    put(kUtf8Mark);
    for (std::size_t i = 0; i < count; ++i) {
        if (blocks[i]) {
            put(kBegin);
            put(kCrLf);
        }
        o = itemAt(i).write(o);
        put(kCrLf);
        if (blocks[i]) {
            put(kEnd);
            put(kCrLf);
        }
    }
    return out;
}

}  // namespace

std::string writeEntriesUtf8(std::span<const std::u16string_view> texts) {
    return writeUtf8(texts.size(), [&](std::size_t i) { return WriterItem{texts[i], {}, false}; });
}

std::string writeEntriesUtf8(std::span<const SharedText* const> texts) {
    return writeUtf8(texts.size(), [&](std::size_t i) {
        const SharedText& t = *texts[i];
        return t.hasUtf8() ? WriterItem{{}, t.utf8(), true} : WriterItem{*t, {}, false};
    });
}

std::string writeSingleEntryAnsi(std::u16string_view text, const Codepage& codepage) {
    std::string out = codepage.toAnsi(text);
    out.append(kCrLf);
    return out;
}

std::string writeSingleEntryUtf8(std::u16string_view text) {
    std::string out(kUtf8Mark);
    out.append(utf16ToUtf8(text)).append(kCrLf);
    return out;
}

std::string autoSaveRecord(std::u16string_view text) {
    const bool block = hasCrLf(text);
    std::string out;
    if (block) out.append(kBegin).append(kCrLf);
    out.append(utf16ToUtf8(text)).append(kCrLf);
    if (block) out.append(kEnd).append(kCrLf);
    out.append("=============").append(kCrLf);
    return out;
}

}  // namespace tessarin
