/*
 * Builds the translator's request addresses and JSON bodies and reads the answers back, using only
 * byte and text functions with no network access. Values put into an address go through
 * percentEncode, and parseV2Answer and parseLibreAnswer reduce a raw body to a Translation or to a
 * TranslationFailure carrying kBadAnswer or the service's own error. xmlText and JsonReader are
 * the small decoders behind those two parsers, and appIdFromIni reads the AppID out of an ini
 * file's bytes.
 */
#include "language/translation_requests.h"

#include <cstdint>

#include "base/text.h"

namespace tessarin {

namespace {

constexpr char Hex[] = "0123456789ABCDEF";

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Writes the high four bits, then the low four, as upper-case hex digits: the byte 0x27 becomes
// "%27".
void appendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += Hex[c >> 4];
    out += Hex[c & 15];
}

// Encodes one code point as one to four UTF-8 bytes, chosen by its range: 233 (0xE9) is below
// 0x800, so it becomes 0xC0|3 = 0xC3, then 0x80|41 = 0xA9.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Drops every byte up to 32 at both ends, so control bytes go as well as blanks; an all-blank
// input gives an empty view.
std::string_view trimAscii(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

// Compares names case-insensitively by lower-casing their ASCII letters, as ini section and key
// names are matched.
bool sameAsciiName(std::u16string_view a, std::u16string_view b) { return asciiLower(a) == asciiLower(b); }

TranslationFailure badAnswer() { return {std::u16string(kBadAnswer)}; }

// Decodes the character references and the five named entities of XML text; nothing when the
// text holds markup or an unknown or broken reference.
std::optional<std::string> xmlText(std::string_view s) {
    // Each '&' must close with ';' within 12 characters, so a stray '&' fails instead of
    // swallowing the rest of the text.
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') return std::nullopt;
        if (c != '&') {
            out += c;
            continue;
        }
        const std::size_t end = s.find(';', i);
        if (end == std::string_view::npos || end - i > 12) return std::nullopt;
        const std::string_view name = s.substr(i + 1, end - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            // A numeric reference needs at least one digit after "#" or "#x": "&#65;" reads 65 and
            // appends the single byte 'A'.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            if (digits.empty()) return std::nullopt;
            std::uint32_t cp = 0;
            for (const char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                if (v < 0) return std::nullopt;
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                // Checked after every digit, so a long run of digits fails before the value can
                // overflow 32 bits.
                if (cp > 0x10FFFF) return std::nullopt;
            }
            // Code point 0 and the surrogate range are not characters and cannot be written as
            // UTF-8.
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
            appendUtf8(out, cp);
        } else {
            return std::nullopt;
        }
        // Continues after the ';', since the loop's own increment steps past it.
        i = end;
    }
    return out;
}

// --- a small reader for the one JSON object of a LibreTranslate answer ---

class JsonReader {
public:
    explicit JsonReader(std::string_view s) : s_(s) {}

    // Skips JSON whitespace; take, atEnd and peek call it first, so callers never skip blanks
    // themselves.
    void blanks() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\r' || s_[p_] == '\n')) ++p_;
    }
    bool take(char c) {
        blanks();
        if (p_ < s_.size() && s_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    bool atEnd() {
        blanks();
        return p_ == s_.size();
    }
    char peek() {
        blanks();
        // Gives '\0' at the end of the input, which matches no value's first character.
        return p_ < s_.size() ? s_[p_] : '\0';
    }

    // Collects raw bytes between escapes and converts each run to UTF-16 at the next escape or the
    // closing quote, so bytes that are not UTF-8 make the whole string fail.
    std::optional<std::u16string> string() {
        if (!take('"')) return std::nullopt;
        std::u16string out;
        std::string run;  // raw UTF-8 bytes between escapes
        const auto flush = [&]() -> bool {
            if (run.empty()) return true;
            std::optional<std::u16string> part = utf8ToUtf16(run);
            if (!part) return false;
            out += *part;
            run.clear();
            return true;
        };
        while (p_ < s_.size()) {
            const char c = s_[p_++];
            if (c == '"') return flush() ? std::optional(out) : std::nullopt;
            // Raw control bytes are not allowed inside a JSON string; they must be escaped.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                run += c;
                continue;
            }
            if (!flush() || p_ >= s_.size()) return std::nullopt;
            const char e = s_[p_++];
            switch (e) {
            case '"': out += u'"'; break;
            case '\\': out += u'\\'; break;
            case '/': out += u'/'; break;
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u': {
                if (p_ + 4 > s_.size()) return std::nullopt;
                char16_t unit = 0;
                for (int k = 0; k < 4; ++k) {
                    const char d = s_[p_++];
                    int v = -1;
                    if (d >= '0' && d <= '9') v = d - '0';
                    else if (d >= 'a' && d <= 'f') v = d - 'a' + 10;
                    else if (d >= 'A' && d <= 'F') v = d - 'A' + 10;
                    if (v < 0) return std::nullopt;
                    unit = static_cast<char16_t>(unit * 16 + v);
                }
                out += unit;
                break;
            }
            default: return std::nullopt;
            }
        }
        // Reached only when the input ends before the closing quote.
        return std::nullopt;  // cut off inside the string
    }

    // Skips any value; false when it is not well formed or cut off.
    bool skipValue(int depth = 0) {
        // The depth limit ends nesting deeper than 64 levels before it can overflow the stack.
        if (depth > 64) return false;
        const char c = peek();
        if (c == '"') return string().has_value();
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            // peek has already skipped blanks, so p_ is on the bracket here.
            ++p_;
            if (take(close)) return true;
            do {
                // Every member of an object needs a string key followed by ':'; array elements
                // need neither.
                if (c == '{' && (!string() || !take(':'))) return false;
                if (!skipValue(depth + 1)) return false;
            } while (take(','));
            return take(close);
        }
        // Numbers and the words true, false and null pass as any non-empty run of the listed
        // characters; their spelling is not checked.
        const std::size_t start = p_;
        while (p_ < s_.size() && std::string_view("+-.0123456789eEtruefalsn").find(s_[p_]) != std::string_view::npos)
            ++p_;
        return p_ > start;
    }

private:
    std::string_view s_;
    std::size_t p_ = 0;
};

}  // namespace

std::string percentEncode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Only the unreserved bytes stay as they are; a UTF-8 "é" (C3 A9) becomes "%C3%A9".
        if (isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_') out += ch;
        else appendEscaped(out, c);
    }
    return out;
}

std::string percentEncodeAllButLetters(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiLetter(c)) out += ch;
        else appendEscaped(out, c);
    }
    return out;
}

std::u16string endpointBase(std::u16string_view setting) {
    std::u16string_view s = trimBlanks(setting);
    while (!s.empty() && s.back() == u'/') s.remove_suffix(1);
    return std::u16string(s);
}

std::u16string v2TranslateUrl(std::u16string_view endpoint, std::u16string_view appId, std::string_view text,
                              std::u16string_view from, std::u16string_view to) {
    // `text` is already in the bytes the service expects and is only encoded, while the appId and
    // the language codes are first converted from UTF-16 to UTF-8; fromAscii is enough because
    // encoded output is pure ASCII.
    return endpointBase(endpoint) + u"/V2/http.svc/Translate?appId=" + fromAscii(percentEncode(utf16ToUtf8(appId))) +
           u"&text=" + fromAscii(percentEncode(text)) + u"&from=" + fromAscii(percentEncode(utf16ToUtf8(from))) +
           u"&to=" + fromAscii(percentEncode(utf16ToUtf8(to)));
}

std::u16string quickLookupUrl(std::u16string_view endpoint, std::string_view text) {
    // The languages are fixed here: the lookup always goes from English to simplified Chinese.
    return endpointBase(endpoint) + u"/translate_a/t?client=t&text=" + fromAscii(percentEncode(text)) +
           u"&sl=en&tl=zh-CN";
}

std::u16string libreTranslateUrl(std::u16string_view endpoint) { return endpointBase(endpoint) + u"/translate"; }

namespace {
void appendJsonString(std::string& out, std::u16string_view text) {
    out += '"';
    for (const char c : utf16ToUtf8(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += Hex[u >> 4];
            out += Hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}
}  // namespace

// The language codes go through libreLanguageCode, and "api_key" is added only when the key is not
// blank, its blanks trimmed.
std::string libreTranslateBody(std::u16string_view text, std::u16string_view source, std::u16string_view target,
                               std::u16string_view apiKey) {
    std::string body = "{\"q\":";
    appendJsonString(body, text);
    body += ",\"source\":";
    appendJsonString(body, libreLanguageCode(source));
    body += ",\"target\":";
    appendJsonString(body, libreLanguageCode(target));
    body += ",\"format\":\"text\"";
    if (!trimBlanks(apiKey).empty()) {
        body += ",\"api_key\":";
        appendJsonString(body, trimBlanks(apiKey));
    }
    body += '}';
    return body;
}

std::u16string libreLanguageCode(std::u16string_view code) {
    // Matches case-insensitively, so "ZH-cn" gives "zh" too; every other code is returned as it
    // came.
    if (sameAsciiName(code, u"zh-CHS") || sameAsciiName(code, u"zh-CN")) return u"zh";
    return std::u16string(code);
}

std::u16string languageCode(std::u16string_view item) {
    std::u16string_view s = trimBlanks(item);
    // The cut is at the full-width parenthesis; the second trim then removes the blanks before it,
    // so " en （英文）" gives "en".
    if (const std::size_t cut = s.find(u'（'); cut != std::u16string_view::npos) s = s.substr(0, cut);
    return std::u16string(trimBlanks(s));
}

TranslationResult parseV2Answer(std::string_view body) {
    std::string_view s = trimAscii(body);
    // A UTF-8 byte order mark may come before the body and is removed along with any blanks after
    // it.
    if (s.starts_with("\xEF\xBB\xBF")) s = trimAscii(s.substr(3));
    // An XML declaration may come first.
    if (s.starts_with("<?xml")) {
        const std::size_t end = s.find("?>");
        if (end == std::string_view::npos) return badAnswer();
        s = trimAscii(s.substr(end + 2));
    }
    constexpr std::string_view Open = "<string", Close = "</string>";
    if (!s.starts_with(Open) || s.size() <= Open.size()) return badAnswer();
    const char after = s[Open.size()];
    // The byte after "<string" must end the name, so "<strings>" is rejected while attributes
    // after a blank are allowed.
    if (after != '>' && after != ' ' && after != '\t' && after != '\r' && after != '\n') return badAnswer();
    const std::size_t openEnd = s.find('>');
    // The first '>' ends the opening tag; a '/' just before it marks a self-closing element, which
    // has no content.
    if (openEnd == std::string_view::npos || s[openEnd - 1] == '/' || !s.ends_with(Close)) return badAnswer();
    const std::size_t contentEnd = s.size() - Close.size();
    // Rejects a body whose closing tag overlaps the opening one; "<string></string>" gives openEnd
    // 7 and contentEnd 8, so the content is empty and the result is an empty translation.
    if (contentEnd < openEnd + 1) return badAnswer();
    const std::optional<std::string> bytes = xmlText(s.substr(openEnd + 1, contentEnd - openEnd - 1));
    if (!bytes) return badAnswer();
    std::optional<std::u16string> text = utf8ToUtf16(*bytes);
    if (!text) return badAnswer();
    return Translation{std::move(*text)};
}

TranslationResult parseLibreAnswer(std::string_view body) {
    std::string_view s = trimAscii(body);
    // Blanks after the mark are skipped later by the reader's own take.
    if (s.starts_with("\xEF\xBB\xBF")) s = s.substr(3);
    JsonReader json(s);
    if (!json.take('{')) return badAnswer();
    std::optional<std::u16string> translated, error;
    if (!json.take('}')) {
        do {
            std::optional<std::u16string> key = json.string();
            if (!key || !json.take(':')) return badAnswer();
            // Only string values are kept; any other value under these keys is skipped, and if a
            // key appears twice the later value wins.
            if ((*key == u"translatedText" || *key == u"error") && json.peek() == '"') {
                std::optional<std::u16string> value = json.string();
                if (!value) return badAnswer();
                (*key == u"error" ? error : translated) = std::move(value);
            } else if (!json.skipValue()) {
                return badAnswer();
            }
        } while (json.take(','));
        if (!json.take('}')) return badAnswer();
    }
    // Nothing may follow the object, or the body counts as malformed.
    if (!json.atEnd()) return badAnswer();
    // An "error" member takes precedence even when "translatedText" is also present.
    if (error) return TranslationFailure{u"翻译失败：" + *error};
    if (!translated) return badAnswer();
    return Translation{std::move(*translated)};
}

std::u16string lookupAnswerText(std::string_view body, bool upToEnd) {
    constexpr std::string_view End = "]]]";
    // The cut keeps the "]]]" itself and applies only when upToEnd is set and the marker exists.
    if (const std::size_t at = body.find(End); upToEnd && at != std::string_view::npos)
        body = body.substr(0, at + End.size());
    const std::u16string text = utf8ToUtf16Lossy(body);
    // Read as lines and joined with CR LF.
    std::u16string out;
    out.reserve(text.size());
    // CR, LF and CR LF each become one CR LF: "a\rb\n\n" gives "a\r\nb" once trailing breaks are
    // removed.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out += u"\r\n";
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (text[i] == u'\n') {
            out += u"\r\n";
        } else {
            out += text[i];
        }
    }
    while (out.ends_with(u"\r\n")) out.resize(out.size() - 2);
    return out;
}

std::optional<std::u16string> appIdFromIni(std::string_view bytes) {
    std::u16string text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // Little-endian UTF-16 after the FF FE mark: two bytes per unit, low byte first; an odd
        // final byte is dropped.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
    } else {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        text = utf8ToUtf16Lossy(bytes);
    }
    bool inSection = false;
    std::size_t start = 0;
    // The <= visits the last line even when the text ends without a line break; a CR LF pair
    // yields an empty line in between, which has no '=' and is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        const std::u16string_view line = trimBlanks(std::u16string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.starts_with(u'[')) {
            const std::size_t close = line.find(u']');
            // A header without ']' or with any other name ends the section, so keys after it are
            // ignored until a matching header appears again.
            inSection = close != std::u16string_view::npos && sameAsciiName(trimBlanks(line.substr(1, close - 1)), u"My_Bing_AppID");
            continue;
        }
        const std::size_t eq = line.find(u'=');
        if (!inSection || eq == std::u16string_view::npos) continue;
        // The first AppID key in the section wins, its value trimmed; a line with an empty value
        // returns an empty AppID, not nothing.
        if (sameAsciiName(trimBlanks(line.substr(0, eq)), u"AppID")) return std::u16string(trimBlanks(line.substr(eq + 1)));
    }
    return std::nullopt;
}

}  // namespace tessarin
