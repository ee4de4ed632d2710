// The rich-text half of formatted text: what the formatted view's editor reads and writes.
#include "listtools/rich_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "base/text.h"

namespace tessarin {

namespace {

// The characters 0x80 to 0x9F of Windows-1252 (Latin fonts' bytes in rich text); the rest of the
// upper half is Latin-1.
constexpr char16_t Cp1252High[32] = {
    u'\u20AC', u'\uFFFD', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\uFFFD', u'\u017D', u'\uFFFD',
    u'\uFFFD', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\uFFFD', u'\u017E', u'\u0178'};

class RtfReader {
public:
    RtfReader(std::string_view rtf, const Codepage& codepage) : s_(rtf), codepage_(codepage) {}

    // Scans the input once. '{' saves the current state, '}' restores it, a backslash starts a
    // control word or symbol, and every other byte is text. For example, "{\b x}y" yields the run
    // "x" in bold and then the run "y" in the outer style.
    StyledText read() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '{') {
                ++i_;
                // Buffered text is flushed before the state is pushed or popped, so it becomes a
                // run with the style of the group it was written in.
                flush();
                stack_.push_back(st_);
                // A \* seen before this '{' must not mark the first word of the new group.
                starred_ = false;
            } else if (c == '}') {
                ++i_;
                flush();
                closeGroup();
            } else if (c == '\\') {
                controlWord();
            } else if (c == '\r' || c == '\n') {
                ++i_;
            } else {
                ++i_;
                character(c);
            }
        }
        flush();
        // out_ is moved out, so each reader produces its result only once.
        return std::move(out_);
    }

private:
    enum class Dest { Text, Skip, FontTable, ColourTable };
    struct State {
        TextStyle style;
        Dest dest = Dest::Text;
        int uc = 1;
        // -1 means the current font gave no charset, so decoding falls back to the document's code
        // page setting.
        int fontCharset = -1;
    };

    void closeGroup() {
        if (st_.dest == Dest::FontTable) endFontEntry(false);
        if (stack_.empty()) return;
        st_ = stack_.back();
        stack_.pop_back();
        skip_ = 0;
    }

    // A byte of text in the document's (or the font's) code page.
    void character(char c) {
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (st_.dest == Dest::Skip) return;
        if (st_.dest == Dest::ColourTable) {
            if (c == ';') endColour();
            return;
        }
        if (st_.dest == Dest::FontTable) {
            if (c == ';')
                endFontEntry(true);
            else
                fontNameBytes_ += c;
            return;
        }
        // Bytes are only gathered here and decoded later, so multi-byte code page sequences built
        // from \' escapes are decoded together.
        bytes_ += c;
    }

    // Takes an already decoded UTF-16 unit. Pending bytes are decoded first so the text keeps its
    // order.
    void unit(char16_t u) {
        if (st_.dest == Dest::Skip || st_.dest == Dest::ColourTable) return;
        if (st_.dest == Dest::FontTable) {
            decodeFontBytes();
            fontName_ += u;
            return;
        }
        decodeBytes();
        text_ += u;
    }

    std::u16string decode(const std::string& bytes, int charset) const {
        // Charset 0, or no font charset together with \ansicpg1252, uses the table. For example,
        // byte 0x93 maps to Cp1252High[0x13] and byte 0xE9 maps to U+00E9. Every other case goes
        // to the program's code page.
        if (charset == 0 || (charset < 0 && ansiCp1252_)) {
            std::u16string out;
            for (char b : bytes) {
                const auto v = static_cast<unsigned char>(b);
                out += v >= 0x80 && v < 0xA0 ? Cp1252High[v - 0x80] : static_cast<char16_t>(v);
            }
            return out;
        }
        return codepage_.fromAnsi(bytes);
    }

    int currentCharset() const {
        // Any negative charset is reported as -1.
        if (st_.fontCharset >= 0) return st_.fontCharset;
        return -1;
    }

    void decodeBytes() {
        if (bytes_.empty()) return;
        text_ += decode(bytes_, currentCharset());
        bytes_.clear();
    }

    void decodeFontBytes() {
        if (fontNameBytes_.empty()) return;
        fontName_ += decode(fontNameBytes_, fontEntryCharset_);
        fontNameBytes_.clear();
    }

    void flush() {
        decodeBytes();
        if (!text_.empty() && st_.dest == Dest::Text) appendRun(out_, text_, st_.style);
        text_.clear();
    }

    // named is true when a ';' ended the entry. Then even an empty name is stored. Without a ';',
    // the entry is kept only if it has a name; otherwise fontIndex_ stays open for later text.
    void endFontEntry(bool named) {
        if (fontIndex_ < 0) return;
        decodeFontBytes();
        std::u16string name(trimBlanks(fontName_));
        if (named || !name.empty()) {
            fonts_[fontIndex_] = {std::move(name), fontEntryCharset_};
            fontIndex_ = -1;
        }
        fontName_.clear();
    }

    void endColour() {
        // Each ';' adds one entry. An entry with no \red, \green or \blue becomes nullopt, so the
        // leading ';' of a colour table leaves index 0 empty.
        colours_.push_back(colourSet_ ? std::optional<std::uint32_t>(colour_) : std::nullopt);
        colour_ = 0;
        colourSet_ = false;
    }

    static bool isSkippedDestination(std::string_view w) {
        static constexpr std::string_view Skipped[] = {
            "stylesheet", "info",     "pict",        "object",     "header",  "footer",    "headerl", "headerr",
            "headerf",    "footerl",  "footerr",     "footerf",    "footnote", "fldinst",  "listtable",
            "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
            "latentstyles", "datastore", "filetbl",  "revtbl",     "nonshppict", "shp",     "pntext",  "pntxta",
            "pntxtb",     "bkmkstart", "bkmkend",    "mmathPr",    "wgrffmtfilter", "pgdsctbl"};
        // A linear search over the destinations whose content is never text.
        return std::find(std::begin(Skipped), std::end(Skipped), w) != std::end(Skipped);
    }

    void controlWord() {
        ++i_;  // the backslash
        if (i_ >= s_.size()) return;
        const char c = s_[i_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++i_;
            switch (c) {
            case '\'': {
                // A truncated \' escape at the end of the input is dropped without reading past
                // it.
                if (i_ + 2 > s_.size()) return;
                const int hi = hexDigitValue(static_cast<char16_t>(s_[i_]));
                const int lo = hexDigitValue(static_cast<char16_t>(s_[i_ + 1]));
                i_ += 2;
                // Invalid hex digits drop the byte, but both characters are still consumed.
                if (hi >= 0 && lo >= 0) character(static_cast<char>(hi << 4 | lo));
                return;
            }
            case '\\':
            case '{':
            // Escaped delimiters are literal text bytes.
            case '}': character(c); return;
            case '~': unitOrSkip(u' '); return;
            case '_': unitOrSkip(u'-'); return;
            case '*': starred_ = true; return;
            case '\r':
            // A backslash before a line break acts as \par.
            case '\n': word("par", false, 0); return;
            default: return;  // \- optional hyphen, \: index entries
            }
        }
        const std::size_t start = i_;
        while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) ++i_;
        const std::string_view w = s_.substr(start, i_ - start);
        bool hasParam = false;
        int param = 0;
        if (i_ < s_.size() && (s_[i_] == '-' || std::isdigit(static_cast<unsigned char>(s_[i_])))) {
            const std::size_t numStart = i_;
            ++i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            // Only the first ten characters are converted, sign included. For example,
            // "-12345678901" gives -123456789.
            param = std::atoi(std::string(s_.substr(numStart, std::min<std::size_t>(i_ - numStart, 10))).c_str());
            hasParam = true;
        }
        // One space after a control word is its delimiter, not text.
        if (i_ < s_.size() && s_[i_] == ' ') ++i_;
        if (w == "bin" && hasParam && param > 0) {
            // \binN skips N raw bytes, clamped to the end of the input.
            i_ = std::min(s_.size(), i_ + static_cast<std::size_t>(param));
            return;
        }
        word(w, hasParam, param);
    }

    // A character that counts for the skip after \u.
    void unitOrSkip(char16_t u) {
        if (skip_ > 0) {
            --skip_;
            return;
        }
        unit(u);
    }

    // Text written before a style change keeps the old style as its own run.
    void styleChange() { flush(); }

    void word(std::string_view w, bool hasParam, int param) {
        // A \* affects only the word right after it.
        const bool starred = std::exchange(starred_, false);
        if (w == "fonttbl") {
            flush();
            st_.dest = Dest::FontTable;
            return;
        }
        if (w == "colortbl") {
            flush();
            st_.dest = Dest::ColourTable;
            return;
        }
        // Starred or listed destinations hide everything up to the end of their group, because the
        // group's closing '}' restores the saved destination.
        if (starred || isSkippedDestination(w)) {
            flush();
            st_.dest = Dest::Skip;
            return;
        }
        if (st_.dest == Dest::Skip) return;
        if (st_.dest == Dest::ColourTable) {
            // Colours are packed as 0xRRGGBB with each part clamped to 0..255. For example,
            // \red255\green128 gives 0xFF8000.
            const int v = std::clamp(param, 0, 255);
            if (w == "red") colour_ = (colour_ & 0x00FFFF) | static_cast<std::uint32_t>(v) << 16, colourSet_ = true;
            if (w == "green") colour_ = (colour_ & 0xFF00FF) | static_cast<std::uint32_t>(v) << 8, colourSet_ = true;
            if (w == "blue") colour_ = (colour_ & 0xFFFF00) | static_cast<std::uint32_t>(v), colourSet_ = true;
            return;
        }
        if (st_.dest == Dest::FontTable) {
            if (w == "f") {
                // A new \f closes the previous entry if it has a name, then starts afresh.
                endFontEntry(false);
                fontIndex_ = param;
                fontEntryCharset_ = -1;
                fontName_.clear();
                fontNameBytes_.clear();
            } else if (w == "fcharset") {
                fontEntryCharset_ = param;
            } else if (w == "u") {
                unit(static_cast<char16_t>(param < 0 ? param + 65536 : param));
                skip_ = st_.uc;
            }
            return;
        }
        if (w == "ansicpg") {
            // Only code page 1252 uses the built-in table; any other value goes to the program's
            // code page.
            ansiCp1252_ = param == 1252;
        } else if (w == "deff") {
            // The default font maps to an empty font name, the same as no font.
            defaultFont_ = param;
        } else if (w == "par" || w == "line" || w == "sect" || w == "row" || w == "page") {
            unit(u'\n');
        } else if (w == "tab" || w == "cell") {
            unit(u'\t');
        } else if (w == "u") {
            unit(static_cast<char16_t>(param < 0 ? param + 65536 : param));
            skip_ = st_.uc;
        } else if (w == "uc") {
            st_.uc = std::max(0, param);
        } else if (w == "b") {
            styleChange();
            st_.style.bold = !hasParam || param != 0;
        } else if (w == "i") {
            styleChange();
            st_.style.italic = !hasParam || param != 0;
        } else if (w == "ul" || w == "uld" || w == "uldash" || w == "uldb" || w == "ulw" || w == "ulwave" ||
                   w == "ulth" || w == "uldashd" || w == "uldashdd") {
            styleChange();
            st_.style.underline = !hasParam || param != 0;
        } else if (w == "ulnone") {
            styleChange();
            st_.style.underline = false;
        } else if (w == "plain") {
            styleChange();
            st_.style = TextStyle{};
            st_.fontCharset = -1;
        } else if (w == "f") {
            styleChange();
            const auto font = fonts_.find(param);
            // An unknown index or the default font gives an empty name.
            st_.style.font = font == fonts_.end() || param == defaultFont_ ? std::u16string() : font->second.name;
            st_.fontCharset = font == fonts_.end() ? -1 : font->second.charset;
        } else if (w == "fs") {
            styleChange();
            // 12 points is the document's size (the size the view and its files start from).
            st_.style.halfPoints = param > 0 && param != 24 ? param : 0;
        } else if (w == "cf") {
            styleChange();
            // \cf0, negative values and indices past the table all mean no colour.
            st_.style.colour = param > 0 && static_cast<std::size_t>(param) < colours_.size()
                                   ? colours_[static_cast<std::size_t>(param)]
                                   : std::nullopt;
        } else if (w == "emdash") {
            unitOrSkip(u'\u2014');
        } else if (w == "endash") {
            unitOrSkip(u'\u2013');
        } else if (w == "bullet") {
            unitOrSkip(u'\u2022');
        } else if (w == "lquote") {
            unitOrSkip(u'\u2018');
        } else if (w == "rquote") {
            unitOrSkip(u'\u2019');
        } else if (w == "ldblquote") {
            unitOrSkip(u'\u201C');
        } else if (w == "rdblquote") {
            unitOrSkip(u'\u201D');
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            unitOrSkip(u' ');
        }
    }

    struct Font {
        std::u16string name;
        // The value of \fcharset, or -1 when the entry had none.
        int charset;
    };

    std::string_view s_;
    const Codepage& codepage_;
    std::size_t i_ = 0;
    State st_;
    std::vector<State> stack_;
    bool starred_ = false;
    int skip_ = 0;
    bool ansiCp1252_ = false;
    int defaultFont_ = 0;
    std::map<int, Font> fonts_;
    // The index of the font-table entry being read, or -1 when none is open.
    int fontIndex_ = -1;
    // The charset of the entry being read, used to decode its name bytes.
    int fontEntryCharset_ = -1;
    std::u16string fontName_;
    std::string fontNameBytes_;
    std::vector<std::optional<std::uint32_t>> colours_;
    std::uint32_t colour_ = 0;
    bool colourSet_ = false;
    // Bytes not yet decoded, followed by decoded text not yet emitted as a run.
    std::string bytes_;
    std::u16string text_;
    StyledText out_;
};

void appendRtfText(std::string& out, std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u'\n')
            out += "\\par\n";
        else if (c == u'\t')
            out += "\\tab ";
        else if (c == u'\\' || c == u'{' || c == u'}')
            out += '\\', out += static_cast<char>(c);
        else if (c >= 0x20 && c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x20)
            continue;
        else
            out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(c))) + "?";
    }
}

// A font name in the document's code page, as the font table of rich text holds it.
void appendRtfFontName(std::string& out, const std::u16string& name, const Codepage& codepage) {
    for (char b : codepage.toAnsi(name)) {
        const auto v = static_cast<unsigned char>(b);
        // Anything outside printable ASCII, or any delimiter, is written as \'hh; for example, ';'
        // becomes \'3b.
        if (v < 0x80 && v >= 0x20 && b != '\\' && b != '{' && b != '}' && b != ';') {
            out += b;
        } else {
            char hex[5];
            // Four characters plus the terminator fit the buffer.
            std::snprintf(hex, sizeof hex, "\\'%02x", v);
            out += hex;
        }
    }
}

}  // namespace

StyledText parseRtf(std::string_view rtf, const Codepage& codepage) { return RtfReader(rtf, codepage).read(); }

// Builds the body first while collecting fonts and colours in order of first use, then writes the
// header with both tables in front of it.
std::string toRtf(const StyledText& runs, const Codepage& codepage) {
    // The document's font is the program's own (宋体), at 12 points.
    std::vector<std::u16string> fonts{u"宋体"};
    std::vector<std::uint32_t> colours;
    const auto fontIndex = [&](const std::u16string& name) {
        // An empty name means the document font, index 0. Repeated names reuse their first index.
        if (name.empty()) return 0;
        const auto at = std::find(fonts.begin(), fonts.end(), name);
        if (at != fonts.end()) return static_cast<int>(at - fonts.begin());
        fonts.push_back(name);
        return static_cast<int>(fonts.size() - 1);
    };
    const auto colourIndex = [&](std::uint32_t rgb) {
        const auto at = std::find(colours.begin(), colours.end(), rgb);
        // The index is 1-based because the colour table opens with an empty entry.
        if (at != colours.end()) return static_cast<int>(at - colours.begin()) + 1;
        colours.push_back(rgb);
        return static_cast<int>(colours.size());
    };
    std::string body;
    for (const StyledRun& run : runs) {
        const TextStyle& s = run.style;
        body += "{";
        if (!s.font.empty()) body += "\\f" + std::to_string(fontIndex(s.font));
        if (s.halfPoints > 0) body += "\\fs" + std::to_string(s.halfPoints);
        if (s.colour) body += "\\cf" + std::to_string(colourIndex(*s.colour));
        if (s.bold) body += "\\b";
        if (s.italic) body += "\\i";
        if (s.underline) body += "\\ul";
        // If no control word was written, body still ends with '{' and no space is needed.
        if (body.back() != '{') body += ' ';  // ends the last control word
        appendRtfText(body, run.text);
        body += "}";
    }
    std::string out = "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        // Every font is declared with \fcharset1.
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset1 ";
        appendRtfFontName(out, fonts[i], codepage);
        out += ";}";
    }
    out += "}{\\colortbl ;";
    for (std::uint32_t rgb : colours)
        out += "\\red" + std::to_string(rgb >> 16 & 0xFF) + "\\green" + std::to_string(rgb >> 8 & 0xFF) + "\\blue" +
               std::to_string(rgb & 0xFF) + ";";
    // \f0\fs24 are the values parseRtf maps back to an empty font and size 0, so unstyled runs
    // come back unstyled.
    out += "}\n\\pard\\f0\\fs24 " + body + "}";
    return out;
}

}  // namespace tessarin
