// UTF-8 checking on 16-byte vectors after Keiser & Lemire, "Validating UTF-8 In Less Than One
// Instruction Per Byte" (2021). Every byte is looked at together with the byte before it: three
// 16-entry tables, indexed by the high and low nibble of the previous byte and the high nibble of
// this one, each give the set of faults that nibble allows; a fault is present where all three
// agree. A continuation byte that follows a continuation is flagged in the same way and is an
// error exactly when no lead byte two or three places back asks for it. The input goes 64 bytes
// at a time, and stretches of ASCII only check that no sequence was left open before them.
//
// Only 128-bit SSSE3: MinGW-w64 GCC does not keep 32-byte stack slots aligned on Windows, so
// 256-bit vectors are not safe there.
#include "base/utf8_validate.h"

#if defined(__x86_64__) || defined(__i386__)

#include <tmmintrin.h>

#include <cstdint>
#include <cstring>

#define TESSARIN_SSSE3 __attribute__((target("ssse3")))

namespace tessarin {

namespace {

// Fault bits. Two faults that can never meet on the same pair of nibbles share a bit.
constexpr std::uint8_t kTooShort = 1 << 0;       // a lead byte not followed by a continuation
constexpr std::uint8_t kTooLong = 1 << 1;        // ASCII followed by a continuation
constexpr std::uint8_t kOverlong3 = 1 << 2;      // E0 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;       // F4 90..BF; F5..FF 90..BF
constexpr std::uint8_t kSurrogate = 1 << 4;      // ED A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5;      // C0..C1 80..BF
constexpr std::uint8_t kTooLarge1000 = 1 << 6;   // F5..FF 80..8F
constexpr std::uint8_t kOverlong4 = 1 << 6;      // F0 80..8F
constexpr std::uint8_t kTwoConts = 1 << 7;       // a continuation after a continuation
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;  // faults of any low nibble

// By the high nibble of the previous byte.
alignas(16) constexpr std::uint8_t kPrevHigh[16] = {
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,  // ASCII
    kTwoConts, kTwoConts, kTwoConts, kTwoConts,                                      // continuation
    kTooShort | kOverlong2,                                                          // C0..CF
    kTooShort,                                                                       // D0..DF
    kTooShort | kOverlong3 | kSurrogate,                                             // E0..EF
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4,                              // F0..FF
};

// By the low nibble of the previous byte.
alignas(16) constexpr std::uint8_t kPrevLow[16] = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4,  // x0
    kCarry | kOverlong2,                            // x1
    kCarry,
    kCarry,
    kCarry | kTooLarge,                             // x4
    kCarry | kTooLarge | kTooLarge1000,             // x5..xF: F5..FF
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,  // xD: ED
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
};

// By the high nibble of this byte.
alignas(16) constexpr std::uint8_t kThisHigh[16] = {
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,  // ASCII
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,  // 80..8F
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,                   // 90..9F
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,                   // A0..AF
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,                   // B0..BF
    kTooShort, kTooShort, kTooShort, kTooShort,                                   // lead bytes
};

// The last three bytes of a block, each above the largest lead byte that would still be complete
// there (saturating subtraction leaves a non-zero byte exactly for those that are cut off).
alignas(16) constexpr std::uint8_t kIncompleteLimit[16] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xF0 - 1, 0xE0 - 1, 0xC0 - 1,
};

struct Tables {
    __m128i prevHigh, prevLow, thisHigh, incompleteLimit, nibble, third, fourth, top;
};

struct State {
    __m128i error;       // sticky: any non-zero byte is a fault
    __m128i incomplete;  // non-zero when the bytes checked last ended inside a sequence
};

TESSARIN_SSSE3 inline __m128i load(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

TESSARIN_SSSE3 inline __m128i highNibbles(__m128i v, const Tables& t) {
    return _mm_and_si128(_mm_srli_epi16(v, 4), t.nibble);
}

// The faults of the 16 bytes at p (zero bytes where all is well). The bytes one, two and three
// back are read straight from memory: unaligned loads are cheaper than byte shifts, which compete
// with the table lookups for the same execution units.
TESSARIN_SSSE3 inline __m128i blockFaults(const unsigned char* p, __m128i input, const Tables& t) {
    const __m128i prev1 = load(p - 1);
    const __m128i pairs = _mm_and_si128(
        _mm_and_si128(_mm_shuffle_epi8(t.prevHigh, highNibbles(prev1, t)),
                      _mm_shuffle_epi8(t.prevLow, _mm_and_si128(prev1, t.nibble))),
        _mm_shuffle_epi8(t.thisHigh, highNibbles(input, t)));
    // Second and third continuations: where a three- or four-byte lead stands 2 or 3 back.
    const __m128i wanted = _mm_and_si128(
        _mm_or_si128(_mm_subs_epu8(load(p - 2), t.third), _mm_subs_epu8(load(p - 3), t.fourth)), t.top);
    return _mm_xor_si128(wanted, pairs);
}

// A stretch of pure ASCII: only a sequence left open before it can be wrong.
TESSARIN_SSSE3 inline void passAscii(State& s) {
    s.error = _mm_or_si128(s.error, s.incomplete);
    s.incomplete = _mm_setzero_si128();
}

TESSARIN_SSSE3 inline void checkHalf(const unsigned char* p, __m128i a, __m128i b, State& s, const Tables& t) {
    if (_mm_movemask_epi8(_mm_or_si128(a, b)) == 0) return passAscii(s);
    s.error = _mm_or_si128(s.error, _mm_or_si128(blockFaults(p, a, t), blockFaults(p + 16, b, t)));
    s.incomplete = _mm_subs_epu8(b, t.incompleteLimit);
}

// The 64 bytes at p; the three bytes before p must be readable (they are the input's, or zero
// before its start). Besides a whole chunk of ASCII, a 32-byte half of ASCII is passed over too:
// in lines of mixed text most chunks hold some Chinese, but many halves hold none, and the
// lookups cost far more than the branch.
TESSARIN_SSSE3 inline void checkChunk(const unsigned char* p, State& s, const Tables& t) {
    const __m128i a = load(p), b = load(p + 16), c = load(p + 32), d = load(p + 48);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) return passAscii(s);
    checkHalf(p, a, b, s, t);
    checkHalf(p + 32, c, d, s, t);
}

// Up to 64 bytes copied into a zeroed chunk behind `before` bytes of what precedes them (zero
// before the input's start). Zero after a sequence cut off by the end is the same fault as ASCII.
TESSARIN_SSSE3 inline void checkCopied(const unsigned char* p, std::size_t size, std::size_t before, State& s,
                                       const Tables& t) {
    alignas(16) unsigned char chunk[16 + 64] = {};
    std::memcpy(chunk + 16 - before, p - before, before + size);
    checkChunk(chunk + 16, s, t);
}

}  // namespace

bool hasSsse3Utf8Validator() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
}

TESSARIN_SSSE3 bool isValidUtf8Ssse3(std::string_view bytes) {
    if (bytes.empty()) return true;
    const Tables t{load(kPrevHigh),
                   load(kPrevLow),
                   load(kThisHigh),
                   load(kIncompleteLimit),
                   _mm_set1_epi8(0x0F),
                   _mm_set1_epi8(static_cast<char>(0xE0 - 0x80)),
                   _mm_set1_epi8(static_cast<char>(0xF0 - 0x80)),
                   _mm_set1_epi8(static_cast<char>(0x80))};
    State s{_mm_setzero_si128(), _mm_setzero_si128()};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // The first chunk through a copy (nothing may be read before the input), then in place.
    checkCopied(p, size < 64 ? size : 64, 0, s, t);
    std::size_t at = 64;
    for (; at + 64 <= size; at += 64) checkChunk(p + at, s, t);
    if (at < size) checkCopied(p + at, size - at, 3, s, t);
    s.error = _mm_or_si128(s.error, s.incomplete);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(s.error, _mm_setzero_si128())) == 0xFFFF;
}

}  // namespace tessarin

#else  // no x86: the byte-by-byte checker does all the work

namespace tessarin {

bool hasSsse3Utf8Validator() { return false; }
bool isValidUtf8Ssse3(std::string_view bytes) { return isValidUtf8Scalar(bytes); }

}  // namespace tessarin

#endif
