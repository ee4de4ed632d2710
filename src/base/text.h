#pragma once
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tessarin {

// UTF-8 <-> UTF-16. Decoding refuses malformed input (nothing returned) rather than guessing.
std::optional<std::u16string> utf8ToUtf16(std::string_view bytes);
std::string utf16ToUtf8(std::u16string_view text);
// For text that is shown, not stored: every byte that starts no valid sequence becomes U+FFFD.
std::u16string utf8ToUtf16Lossy(std::string_view bytes);
// An exception's message for a box: the program's exceptions carry UTF-8 (file paths included).
std::u16string errorText(const std::exception& e);
// Bulk decoding for readers of whole files: validate once, then decode pieces straight into their
// destination. decodeValidUtf8 requires input that isValidUtf8 accepted (a whole-sequence piece
// of it) and writes at most bytes.size() units at `out`; returns the end.
bool isValidUtf8(std::string_view bytes);
char16_t* decodeValidUtf8(std::string_view bytes, char16_t* out);
// The exact number of UTF-16 units decodeValidUtf8 writes for such a piece.
std::size_t utf16Length(std::string_view validUtf8);
// Bulk encoding for writers that assemble a whole file: the exact UTF-8 size of a text, and the
// encoding written at `out` (which must have room for utf8Length bytes); returns the end.
// A lone surrogate has no UTF-8 form and becomes U+FFFD.
std::size_t utf8Length(std::u16string_view text);
// Whether the text has a UTF-8 form: every surrogate is one of a pair.
bool isWellFormedUtf16(std::u16string_view text);
char* encodeUtf8(std::u16string_view text, char* out);

// Removes leading and trailing characters up to and including the space (code <= 32).
std::u16string_view trimBlanks(std::u16string_view text);

std::u16string toU16(long long value);
// Parses an optional sign and decimal digits with blanks around them; nothing on failure.
std::optional<long long> parseInteger(std::u16string_view text);

// The value of a hexadecimal digit (either case); -1 for any other character.
int hexDigitValue(char16_t c);

// ASCII-only lower-casing (file extensions and key names).
std::u16string asciiLower(std::u16string_view text);

// Literal helper for ASCII text in u16 contexts.
std::u16string fromAscii(std::string_view ascii);

}  // namespace tessarin
