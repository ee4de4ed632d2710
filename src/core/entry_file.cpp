#include "core/entry_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>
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
    std::size_t b = 0, e = line.size();
    while (b < e && static_cast<unsigned char>(line[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(line[e - 1]) <= 32) --e;
    return line.substr(b, e - b) == marker;
}

bool isMarker(std::u16string_view line, std::u16string_view marker) {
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

// ---- reader ----

EntryReader EntryReader::ansi(std::string bytes, const Codepage& codepage, MessageSink sink) {
    EntryReader r;
    r.isAnsi_ = true;
    r.bytes_ = std::move(bytes);
    // The end-of-file byte 0x1A ends the text.
    if (const auto eof = r.bytes_.find('\x1A'); eof != std::string::npos) r.bytes_.resize(eof);
    r.codepage_ = &codepage;
    r.sink_ = std::move(sink);
    return r;
}

EntryReader EntryReader::unicode(std::string bytes, TextEncoding encoding, MessageSink sink) {
    EntryReader r;
    r.sink_ = std::move(sink);
    const std::string_view all(bytes);
    if (encoding == TextEncoding::Utf8) {
        // The mark is three bytes; detection looked at two of them only. The whole file is checked
        // here, so that a damaged file gives no entries at all.
        const std::size_t mark = std::min<std::size_t>(3, all.size());
        if (isValidUtf8(all.substr(mark))) {
            r.utf8_ = true;
            r.bytes_ = std::move(bytes);
            r.pos_ = mark;
        } else {
            r.undecodable_ = true;
        }
    } else if (encoding == TextEncoding::Unicode) {
        if (all.size() >= 2 && all.substr(0, 2) == "\xFF\xFE") r.decoded_ = fromUtf16Le(all.substr(2));
    } else {
        throw std::invalid_argument("EntryReader::unicode: not a UTF-8 or UTF-16LE file");
    }
    return r;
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
    // The CR of a CR LF, and any lone CR, is dropped.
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

// The first CR in [p, end), or end. Four units at a time: a block without CR is skipped with one
// test (the zero-lane test may flag lanes after a real CR, never miss one, so hits are checked).
const char16_t* findCr(const char16_t* p, const char16_t* end) {
    constexpr std::uint64_t ones = 0x0001000100010001ULL, highs = 0x8000800080008000ULL;
    constexpr std::uint64_t crs = 0x000D000D000D000DULL;
    while (p < end) {
        if (end - p >= 4) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t x = word ^ crs;
            if (((x - ones) & ~x & highs) == 0) {
                p += 4;
                continue;
            }
        }
        if (*p == u'\r') return p;
        ++p;
    }
    return end;
}

// UTF-8 bytes: memchr.
const char* findCr(const char* p, const char* end) {
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
    return cr ? static_cast<const char*>(cr) : end;
}

}  // namespace

template <typename Char>
bool EntryReader::unicodeLine(std::basic_string_view<Char> all, std::size_t& start, std::size_t& end) {
    const std::size_t size = all.size();
    if (pos_ >= size) return false;  // a final CR LF adds no empty line
    start = pos_;
    // Lines break at CR LF pairs only; a lone CR or LF stays inside the line.
    const Char* const base = all.data();
    const Char* const stop = base + size;
    for (const Char* p = findCr(base + pos_, stop); p != stop; p = findCr(p + 1, stop)) {
        if (p + 1 < stop && p[1] == Char('\n')) {
            end = static_cast<std::size_t>(p - base);
            pos_ = end + 2;
            return true;
        }
    }
    end = size;
    pos_ = size;
    return true;
}

bool EntryReader::nextUnicode(std::u16string& text) {
    if (utf8_) return nextUnicodeIn(std::string_view(bytes_), text);
    return nextUnicodeIn(std::u16string_view(decoded_), text);
}

template <typename Char>
bool EntryReader::nextUnicodeIn(std::basic_string_view<Char> all, std::u16string& text) {
    using View = std::basic_string_view<Char>;
    constexpr bool bytes = std::is_same_v<Char, char>;
    auto isBegin = [](View line) {
        if constexpr (bytes) return isMarker(line, kBegin); else return isMarker(line, kBegin16);
    };
    auto isEnd = [](View line) {
        if constexpr (bytes) return isMarker(line, kEnd); else return isMarker(line, kEnd16);
    };
    auto emit = [&](View part) {
        if constexpr (bytes) {
            if (scratch16_.size() < part.size()) scratch16_.resize(part.size());
            text.assign(scratch16_.data(), decodeUtf8(part, scratch16_.data()));
        } else {
            text.assign(part);
        }
    };
    std::size_t start, end;
    if (!unicodeLine(all, start, end)) return false;
    const auto line = all.substr(start, end - start);
    // Here "[[begin]]" opens a block only when more lines follow; as the last line it is an
    // ordinary entry.
    if (!isBegin(line) || pos_ >= all.size()) {
        emit(line);
        return true;
    }
    // The lines of a block are joined by the CR LF that separated them, so the entry is the span
    // from the first non-empty line to the end of the last line.
    std::size_t first = View::npos, last = 0;
    for (;;) {
        if (!unicodeLine(all, start, end)) {
            report(kMissingEndMessage);
            break;
        }
        const auto inner = all.substr(start, end - start);
        if (isEnd(inner)) break;
        if (isBegin(inner)) {
            report(kRepeatedBeginMessage);
            report(kMissingEndMessage);
            break;
        }
        if (first == View::npos) {
            if (end > start) first = start;  // empty lines at the start of a block are lost
        }
        if (first != View::npos) last = end;
    }
    if (first == View::npos)
        text.clear();
    else
        emit(all.substr(first, last - first));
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

std::string writeEntriesUtf8(std::span<const std::u16string_view> texts) {
    // Sized exactly in a first pass, so that the encoding is written in place in one buffer.
    constexpr std::size_t markers = kBegin.size() + kEnd.size() + 2 * kCrLf.size();
    std::vector<unsigned char> blocks(texts.size());
    std::size_t total = kUtf8Mark.size();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        blocks[i] = hasCrLf(texts[i]);
        total += utf8Length(texts[i]) + kCrLf.size() + (blocks[i] ? markers : 0);
    }
    std::string out(total, '\0');
    char* o = out.data();
    auto put = [&o](std::string_view bytes) {
        std::memcpy(o, bytes.data(), bytes.size());
        o += bytes.size();
    };
    put(kUtf8Mark);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (blocks[i]) {
            put(kBegin);
            put(kCrLf);
        }
        o = encodeUtf8(texts[i], o);
        put(kCrLf);
        if (blocks[i]) {
            put(kEnd);
            put(kCrLf);
        }
    }
    return out;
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
