/*
 * Reads the auto-login INI file and rewrites it with sealed values. The file's bytes are first
 * decoded by their byte-order mark (UTF-16LE, UTF-8, otherwise the ANSI code page) into text.
 * parseIni splits that text into named sections of key/value pairs, and sectionValues answers
 * lookups the way profile reading does. protectIniValues keeps the file in its own encoding and
 * rewrites it line by line through protectLines, sealing each plain value with protectValue. It
 * changes nothing else on the line except the blanks and quotes around a sealed value.
 */
#include "paste/login_ini.h"

#include "base/text.h"

namespace tessarin {

namespace {

template <class Ch>
bool blank(Ch c) {
    // '\r' counts as blank, so trimming also drops the CR of a CRLF line end.
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\r');
}

template <class Ch>
std::basic_string_view<Ch> trim(std::basic_string_view<Ch> s) {
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The profile reader drops one pair of matching quotes around a value.
std::u16string_view unquote(std::u16string_view v) {
    // Only a matching pair is dropped: "'abc'" gives abc, while "'abc\"" and a lone "'" stay as
    // written.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool sameName(std::u16string_view a, std::u16string_view b) { return asciiLower(a) == asciiLower(b); }

std::u16string decodeUtf16Le(std::string_view bytes) {
    // An odd trailing byte has no partner and is dropped.
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return out;
}

std::string encodeUtf16Le(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

bool wholeUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is one whole character; any other surrogate, such
        // as a lone half or a half at the end, makes the text not whole.
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        else if (text[i] >= 0xD800 && text[i] <= 0xDFFF)
            return false;
    }
    return true;
}

// Walks the lines of a file held in its own characters (bytes of an ANSI or UTF-8 file, units of
// a UTF-16 file) and replaces the plain values of sections. `reveal` turns a value's characters
// into text, nothing when they are not whole characters (a sealed value must type exactly what
// the file holds: such a value stays as it is and its key goes to `leftPlain`, named through
// `name`); `spell` turns the protected text back into characters. Line ends stay as they were.
template <class Ch, class Reveal, class Name, class Spell>
bool protectLines(std::basic_string<Ch>& text, Reveal reveal, Name name, Spell spell, DataProtection& protection,
                  int& converted, std::vector<std::u16string>& leftPlain) {
    std::basic_string<Ch> out;
    out.reserve(text.size() * 2);
    bool inSection = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(Ch('\n'), start);
        // A last line without "\n" ends at the text's end, and the next start then stops the loop.
        const std::size_t next = end == std::basic_string<Ch>::npos ? text.size() : end + 1;
        if (end == std::basic_string<Ch>::npos) end = text.size();
        std::basic_string_view<Ch> line(text.data() + start, end - start);
        std::size_t body = line.size();
        // The CR is kept out of the body, so the original line end can be copied back unchanged.
        if (body > 0 && line[body - 1] == Ch('\r')) --body;
        const std::basic_string_view<Ch> content = trim(line.substr(0, body));
        // "=" is searched in the untrimmed body, so eq is an offset into text itself and can be
        // used to copy the key part verbatim.
        const std::size_t eq = line.substr(0, body).find(Ch('='));
        // Once any "[" line is seen, every later line counts as inside a section. Lines before the
        // first section are never touched.
        if (!content.empty() && content.front() == Ch('[')) {
            inSection = true;
        } else if (inSection && !content.empty() && content.front() != Ch(';') && eq != std::basic_string_view<Ch>::npos) {
            const std::optional<std::u16string> written = reveal(trim(line.substr(eq + 1, body - eq - 1)));
            const std::u16string value(unquote(trim(std::u16string_view(written.value_or(u"")))));
            // An unreadable value reveals as empty text, so it is never sealed; only its key is
            // reported.
            if (!written) leftPlain.push_back(name(trim(line.substr(0, eq))));
            // Empty and already protected values are skipped, so a second run converts nothing
            // new.
            if (!value.empty() && !isProtectedValue(value)) {
                const auto sealed = protectValue(value, protection);
                // Returning here leaves text unassigned, so the caller's file stays exactly as it
                // was.
                if (!sealed) return false;
                // For "pw = 'abc'\r\n", eq is 3: the output is "pw =", then the spelled sealed
                // form, then "\r\n". The blanks and quotes after "=" are gone.
                out.append(text, start, eq + 1);
                out += spell(*sealed);
                out.append(text, start + body, next - start - body);  // the line's own end
                ++converted;
                start = next;
                continue;
            }
        }
        out.append(text, start, next - start);
        start = next;
    }
    text = std::move(out);
    return true;
}

}  // namespace

std::u16string decodeIniText(std::string_view bytes, const Codepage& codepage) {
    // FF FE is the UTF-16LE mark. It is stripped before the units are decoded.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        return decodeUtf16Le(bytes.substr(2));
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return utf8ToUtf16Lossy(bytes.substr(3));
    return codepage.fromAnsi(bytes);
}

std::vector<IniSection> parseIni(std::u16string_view text) {
    std::vector<IniSection> sections;
    std::size_t start = 0;
    // The condition is <= so that a last line without "\n" is still read. After the final line,
    // start passes the size and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        const std::u16string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == u';') continue;
        if (line.front() == u'[') {
            const std::size_t close = line.find(u']');
            // A "[" with no "]" takes the rest of the line as the name.
            const std::u16string_view name = line.substr(1, close == std::u16string_view::npos ? line.size() - 1 : close - 1);
            sections.push_back({std::u16string(trim(name)), {}});
            continue;
        }
        const std::size_t eq = line.find(u'=');
        // Keys before the first section header have no section to belong to and are dropped.
        if (sections.empty() || eq == std::u16string_view::npos) continue;
        sections.back().keys.push_back({std::u16string(trim(line.substr(0, eq))), std::u16string(trim(line.substr(eq + 1)))});
    }
    return sections;
}

std::vector<std::u16string> sectionValues(const std::vector<IniSection>& sections, std::size_t index) {
    std::vector<std::u16string> values;
    if (index >= sections.size()) return values;
    // Profile reading looks a section and a key up by name: the first of each name answers.
    const IniSection* section = &sections[index];
    // When several sections share a name, the first one supplies the values, even for a later
    // index.
    for (const IniSection& s : sections)
        if (sameName(s.name, section->name)) {
            section = &s;
            break;
        }
    // The key names and their order come from the chosen section itself. A name missing from the
    // first same-named section gives an empty value.
    for (const IniKey& key : sections[index].keys) {
        std::u16string_view value;
        for (const IniKey& k : section->keys)
            if (sameName(k.name, key.name)) {
                value = k.value;
                break;
            }
        values.emplace_back(unquote(value));
    }
    return values;
}

std::optional<std::string> protectIniValues(std::string_view bytes, const Codepage& codepage,
                                            DataProtection& protection, int& converted,
                                            std::vector<std::u16string>* leftPlain) {
    converted = 0;
    std::vector<std::u16string> left;
    // leftPlain receives the collected key names on success and on failure alike.
    const auto report = [&](bool ok) {
        if (leftPlain) *leftPlain = std::move(left);
        return ok;
    };
    const auto ascii = [](const std::u16string& s) {
        std::string out;
        for (const char16_t c : s) out += static_cast<char>(c);  // the prefix and Base64 are ASCII
        return out;
    };
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string text = decodeUtf16Le(bytes.substr(2));
        const auto reveal = [](std::u16string_view v) {
            return wholeUtf16(v) ? std::optional(std::u16string(v)) : std::nullopt;
        };
        const auto name = [](std::u16string_view v) { return std::u16string(v); };
        const auto spell = [](const std::u16string& s) { return s; };
        if (!report(protectLines(text, reveal, name, spell, protection, converted, left))) return std::nullopt;
        // The original mark is put back and the text encoded again as UTF-16LE.
        return std::string(bytes.substr(0, 2)) + encodeUtf16Le(text);
    }
    const bool utf8 = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF";
    // mark is the length of the UTF-8 mark, or zero for ANSI. The prefix is copied back unchanged
    // at the end.
    const std::size_t mark = utf8 ? 3 : 0;
    std::string text(bytes.substr(mark));
    bool ok = false;
    if (utf8) {
        const auto name = [](std::string_view v) { return utf8ToUtf16Lossy(v); };
        ok = protectLines(text, [](std::string_view v) { return utf8ToUtf16(v); }, name, ascii, protection, converted,
                          left);
    } else {
        // ANSI bytes: "=" and line ends are never the second byte of a double-byte character. A
        // value is whole when its text gives its bytes back.
        const auto reveal = [&codepage](std::string_view v) -> std::optional<std::u16string> {
            std::u16string t = codepage.fromAnsi(v);
            if (codepage.toAnsi(t) != v) return std::nullopt;
            return t;
        };
        const auto name = [&codepage](std::string_view v) { return codepage.fromAnsi(v); };
        ok = protectLines(text, reveal, name, ascii, protection, converted, left);
    }
    if (!report(ok)) return std::nullopt;
    return std::string(bytes.substr(0, mark)) + text;
}

}  // namespace tessarin
