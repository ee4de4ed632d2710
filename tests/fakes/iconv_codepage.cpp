/*
 * Converts between UTF-16 and code pages 936 and 950 through iconv for IconvCodepage. Encoding
 * goes one character, or one surrogate pair, at a time through a Converter, so a refused character
 * becomes '?' and the rest of the text still converts. For GBK, the GB18030 converter is asked
 * next, and only its two-byte answers are taken. Decoding converts as far as iconv gets; at a
 * refused byte it tries two bytes through GB18030, and otherwise emits DefaultCharacter and skips
 * that byte. Each conversion first resets the iconv state, so no state carries over from an
 * earlier call.
 */
#include "fakes/iconv_codepage.h"

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

namespace tessarin::fakes {

namespace {

// Owns one iconv descriptor and closes it on destruction; it cannot be copied, so the descriptor
// is closed only once.
struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {
        // iconv_open reports failure as (iconv_t)-1, not as a null pointer.
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    }
    ~Converter() { iconv_close(cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // One conversion of a whole input; nothing when iconv refuses any of it.
    std::optional<std::string> convert(const char* data, std::size_t size) const {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // One character's output must fit in 16 bytes; a larger output makes iconv fail with
        // E2BIG, which counts as a refusal here.
        char buf[16];
        char* ip = const_cast<char*>(data);
        char* op = buf;
        std::size_t il = size, ol = sizeof buf;
        // Input left unconverted counts as a refusal, just as an error return does, so a partly
        // converted character yields nothing.
        if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return std::nullopt;
        return std::string(buf, op);
    }
};

constexpr char16_t DefaultCharacter = u'\u30FB';

// One character at a time so that an unmappable one becomes '?', as WideCharToMultiByte does.
// `doubleByteFallback` (if any) is asked for characters the first refuses; only its double-byte
// answers count.
std::string toBytes(const char* charset, const char* doubleByteFallback, std::u16string_view text) {
    Converter c(charset, "UTF-16LE");
    std::optional<Converter> fallback;
    if (doubleByteFallback) fallback.emplace(doubleByteFallback, "UTF-16LE");
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate with a unit after it is converted together with that unit; for example,
        // U+1F600 is D83D DE00, which gives four input bytes. A high surrogate in the last
        // position goes alone.
        std::size_t units = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
        char in[4];
        for (std::size_t k = 0; k < units; ++k) {
            // Little-endian byte order, to match the "UTF-16LE" source charset.
            in[2 * k] = static_cast<char>(text[i + k] & 0xFF);
            in[2 * k + 1] = static_cast<char>(text[i + k] >> 8);
        }
        std::optional<std::string> bytes = c.convert(in, units * 2);
        if (!bytes && fallback) {
            bytes = fallback->convert(in, units * 2);
            // A four-byte GB18030 answer is dropped, so such a character still becomes '?'.
            if (bytes && bytes->size() != 2) bytes.reset();
        }
        out += bytes ? *bytes : std::string("?");
        // Steps past the second unit of a pair that was converted together.
        i += units - 1;
    }
    return out;
}

std::u16string fromBytes(const char* charset, const char* doubleByteFallback, std::string_view bytes) {
    Converter c("UTF-16LE", charset);
    std::optional<Converter> fallback;
    if (doubleByteFallback) fallback.emplace("UTF-16LE", doubleByteFallback);
    std::u16string out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char* ip = const_cast<char*>(bytes.data() + pos);
        std::size_t il = bytes.size() - pos;
        char buf[4096];
        char* op = buf;
        std::size_t ol = sizeof buf;
        // Reset before every round, because a round can begin right after a refused byte.
        iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
        std::size_t r = iconv(c.cd, &ip, &il, &op, &ol);
        // Only whole UTF-16 units are copied, each assembled from its little-endian byte pair.
        for (char* p = buf; p + 1 < op; p += 2)
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8)));
        // iconv leaves il as the count of unconsumed bytes, so pos lands just past everything
        // converted.
        pos = bytes.size() - il;
        // E2BIG only means buf filled up; the loop then continues from pos. Any other error stops
        // iconv at the offending byte at pos.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // For example, iconv's GBK refuses a user-defined double byte; GB18030 turns it into
            // one UTF-16 unit, which is kept, and both bytes are consumed.
            if (fallback && pos + 1 < bytes.size()) {
                const std::optional<std::string> unit = fallback->convert(bytes.data() + pos, 2);
                if (unit && unit->size() == 2) {
                    out.push_back(static_cast<char16_t>(static_cast<unsigned char>((*unit)[0]) |
                                                        (static_cast<unsigned char>((*unit)[1]) << 8)));
                    pos += 2;
                    continue;
                }
            }
            out.push_back(DefaultCharacter);  // an invalid byte decodes to the default character
            // Only one byte is skipped, so the next byte can start a character. A lone lead byte
            // at the end has no partner for the fallback and also becomes DefaultCharacter.
            ++pos;
        }
    }
    return out;
}

}  // namespace

// Code page 936 is GBK, with GB18030 asked for what GBK refuses.
std::string IconvCodepage::toAnsi(std::u16string_view text) const { return toBytes("GBK", "GB18030", text); }

std::u16string IconvCodepage::fromAnsi(std::string_view bytes) const { return fromBytes("GBK", "GB18030", bytes); }

// Big5 has no fallback: unmappable characters become '?', and undecodable bytes become
// DefaultCharacter.
std::string IconvCodepage::toBig5(std::u16string_view text) const { return toBytes("CP950", nullptr, text); }

std::u16string IconvCodepage::fromBig5(std::string_view bytes) const { return fromBytes("CP950", nullptr, bytes); }

}  // namespace tessarin::fakes
