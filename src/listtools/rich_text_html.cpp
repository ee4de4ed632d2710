// The HTML half of formatted text: web copies, the clipboard's "HTML Format" and ".htm" files.
#include "listtools/rich_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/text.h"

namespace tessarin {

namespace {

// ASCII-only, so the word compared against must already be lower-case ASCII.
std::u16string lower(std::u16string_view s) { return asciiLower(s); }

bool startsWithNoCase(std::u16string_view s, std::size_t at, std::u16string_view word) {
    // The start is clamped to the size, so a position past the end gives false instead of reaching
    // substr.
    if (s.size() - std::min(at, s.size()) < word.size()) return false;
    return lower(s.substr(at, word.size())) == word;
}

void appendCodePoint(std::u16string& out, std::uint32_t cp) {
    // NUL, values above U+10FFFF and surrogate values become U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp >= 0x10000) {
        // Above the BMP the value becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
        // 0xD83D then 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

// --- colours ---

struct NamedColour {
    std::u16string_view name;
    std::uint32_t rgb;
};
constexpr NamedColour NamedColours[] = {
    {u"black", 0x000000},  {u"white", 0xFFFFFF},   {u"red", 0xFF0000},    {u"green", 0x008000},
    {u"blue", 0x0000FF},   {u"yellow", 0xFFFF00},  {u"gray", 0x808080},   {u"grey", 0x808080},
    {u"silver", 0xC0C0C0}, {u"maroon", 0x800000},  {u"purple", 0x800080}, {u"fuchsia", 0xFF00FF},
    {u"lime", 0x00FF00},   {u"olive", 0x808000},   {u"navy", 0x000080},   {u"teal", 0x008080},
    {u"aqua", 0x00FFFF},   {u"orange", 0xFFA500},
};

std::optional<std::uint32_t> parseColour(std::u16string_view value) {
    const std::u16string v = lower(trimBlanks(value));
    if (!v.empty() && v[0] == u'#') {
        // Only six- and three-digit forms are read; a short-form digit counts d × 17: "#abc" gives
        // 0xAABBCC.
        if (v.size() != 7 && v.size() != 4) return std::nullopt;
        std::uint32_t rgb = 0;
        for (std::size_t i = 1; i < v.size(); ++i) {
            const int d = hexDigitValue(v[i]);
            if (d < 0) return std::nullopt;
            rgb = v.size() == 7 ? rgb << 4 | static_cast<std::uint32_t>(d) : rgb << 8 | static_cast<std::uint32_t>(d * 17);
        }
        return rgb;
    }
    // Any value starting "rgb", rgba too, reads three numbers ended by ',' or ')', each clamped to
    // 0..255: "rgb(300,0,10)" gives 0xFF000A.
    if (v.starts_with(u"rgb")) {
        const std::size_t open = v.find(u'(');
        if (open == std::u16string::npos) return std::nullopt;
        std::uint32_t rgb = 0;
        std::size_t at = open + 1;
        for (int k = 0; k < 3; ++k) {
            const std::size_t end = std::min(v.find_first_of(u",)", at), v.size());
            const std::optional<long long> n = parseInteger(v.substr(at, end - at));
            if (!n) return std::nullopt;
            rgb = rgb << 8 | static_cast<std::uint32_t>(std::clamp<long long>(*n, 0, 255));
            at = end + 1;
        }
        return rgb;
    }
    // Names match after lower-casing, so "Red" finds red.
    for (const NamedColour& c : NamedColours)
        if (v == c.name) return c.rgb;
    return std::nullopt;
}

// --- HTML ---

struct Entity {
    std::u16string_view name;
    char16_t c;
};
constexpr Entity Entities[] = {
    {u"amp", u'&'},        {u"lt", u'<'},         {u"gt", u'>'},         {u"quot", u'"'},
    {u"apos", u'\''},      {u"copy", u'\u00A9'},  {u"reg", u'\u00AE'},
    {u"trade", u'\u2122'}, {u"hellip", u'\u2026'}, {u"mdash", u'\u2014'}, {u"ndash", u'\u2013'},
    {u"lsquo", u'\u2018'}, {u"rsquo", u'\u2019'}, {u"ldquo", u'\u201C'}, {u"rdquo", u'\u201D'},
    {u"middot", u'\u00B7'}, {u"bull", u'\u2022'}, {u"times", u'\u00D7'}, {u"divide", u'\u00F7'},
    {u"laquo", u'\u00AB'}, {u"raquo", u'\u00BB'}, {u"yen", u'\u00A5'},   {u"euro", u'\u20AC'},
    {u"deg", u'\u00B0'},   {u"plusmn", u'\u00B1'}, {u"emsp", u' '},       {u"ensp", u' '},
};

// The character reference at s[at] ('&'): appends what it stands for and returns its length, or 0
// when it is none (the '&' is then a character of its own). A no-break space stays U+00A0.
std::size_t decodeEntityAt(std::u16string_view s, std::size_t at, std::u16string& out) {
    const std::size_t semi = s.find(u';', at);
    // The ';' must come within 12 characters of the '&'; a longer or unterminated reference stays
    // as text.
    if (semi == std::u16string_view::npos || semi - at > 12) return 0;
    const std::u16string_view name = s.substr(at + 1, semi - at - 1);
    if (!name.empty() && name[0] == u'#') {
        std::uint32_t cp = 0;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        // At least one digit must follow "#" or "#x": "&#;" and "&#x;" are no references.
        bool ok = name.size() > (hex ? 2u : 1u);
        for (std::size_t k = hex ? 2 : 1; k < name.size() && ok; ++k) {
            const int d = hex ? hexDigitValue(name[k]) : (name[k] >= u'0' && name[k] <= u'9' ? name[k] - u'0' : -1);
            // The range check runs before each further digit, so the value stops growing once past
            // 0x10FFFF; a final out-of-range value reaches appendCodePoint, which makes it U+FFFD.
            ok = d >= 0 && cp < 0x110000;
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        }
        if (!ok) return 0;
        appendCodePoint(out, cp);
        return semi - at + 1;
    }
    // Names are case-sensitive: "&NBSP;" stays as text.
    if (name == u"nbsp") {
        out += u'\u00A0';
        return semi - at + 1;
    }
    for (const Entity& e : Entities)
        if (name == e.name) {
            out += e.c;
            return semi - at + 1;
        }
    return 0;
}

// Decodes the character references of an attribute value.
std::u16string decodeEntities(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // On a reference the index jumps past it (n − 1 here plus the loop's step); otherwise the
        // character, a lone '&' included, is copied.
        const std::size_t n = s[i] == u'&' ? decodeEntityAt(s, i, out) : 0;
        if (n == 0)
            out += s[i];
        else
            i += n - 1;
    }
    return out;
}

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

std::optional<int> cssHalfPoints(std::u16string_view value, int parentHalfPoints) {
    const std::u16string v = lower(trimBlanks(value));
    static constexpr struct {
        std::u16string_view name;
        int points;
    } Keywords[] = {{u"xx-small", 8}, {u"x-small", 10}, {u"small", 10},   {u"medium", 12},
                    {u"large", 14},   {u"x-large", 18}, {u"xx-large", 24}};
    // Keywords give fixed points, doubled: "medium" is 24 half points.
    for (const auto& k : Keywords)
        if (v == k.name) return k.points * 2;
    std::size_t unitAt = 0;
    while (unitAt < v.size() && ((v[unitAt] >= u'0' && v[unitAt] <= u'9') || v[unitAt] == u'.')) ++unitAt;
    if (unitAt == 0) return std::nullopt;
    const double n = std::strtod(utf16ToUtf8(v.substr(0, unitAt)).c_str(), nullptr);
    const std::u16string_view unit = std::u16string_view(v).substr(unitAt);
    // Relative units scale the current size, or 24 half points when none is set; "rem" is taken
    // like "em". Example: "150%" with no size gives 36, "16px" gives 24.
    const int parent = parentHalfPoints > 0 ? parentHalfPoints : 24;
    double half = 0;
    if (unit == u"pt")
        half = n * 2;
    else if (unit == u"px")
        half = n * 1.5;
    else if (unit == u"em" || unit == u"rem")
        half = n * parent;
    else if (unit == u"%")
        half = n * parent / 100;
    else
        return std::nullopt;
    // Results below 2 or above 3276 half points are dropped and the inherited size stays.
    if (half < 2 || half > 3276) return std::nullopt;
    return static_cast<int>(std::lround(half));
}

std::u16string firstFamily(std::u16string_view value) {
    std::u16string_view v = value.substr(0, std::min(value.find(u','), value.size()));
    v = trimBlanks(v);
    // Only the first family counts, with one pair of matching quotes removed: "\"My Font\", serif"
    // gives My Font.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::u16string(trimBlanks(v));
}

void applyCss(std::u16string_view css, TextStyle& style) {
    std::size_t at = 0;
    while (at < css.size()) {
        // Declarations split at ';'; one without a colon is skipped, and keys and values compare
        // in lower case, except the font name, which keeps its case.
        const std::size_t end = std::min(css.find(u';', at), css.size());
        const std::u16string_view decl = css.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = decl.find(u':');
        if (colon == std::u16string_view::npos) continue;
        const std::u16string key = lower(trimBlanks(decl.substr(0, colon)));
        std::u16string value(trimBlanks(decl.substr(colon + 1)));
        // "!important" and what follows are cut off before the value is read.
        if (const std::size_t important = lower(value).find(u"!important"); important != std::u16string::npos)
            value = std::u16string(trimBlanks(std::u16string_view(value).substr(0, important)));
        const std::u16string v = lower(value);
        if (key == u"font-weight") {
            const std::optional<long long> n = parseInteger(v);
            // Numeric weights from 600 up are bold; any other value, "normal" included, clears
            // bold.
            style.bold = n ? *n >= 600 : (v == u"bold" || v == u"bolder");
        } else if (key == u"font-style") {
            style.italic = v == u"italic" || v == u"oblique";
        } else if (key == u"text-decoration" || key == u"text-decoration-line") {
            // A value mentioning underline sets it, "none" clears it, others such as
            // "line-through" leave it inherited.
            if (v.find(u"underline") != std::u16string::npos)
                style.underline = true;
            else if (v == u"none")
                style.underline = false;
        } else if (key == u"color") {
            // An unreadable colour or size keeps the inherited one.
            if (const auto c = parseColour(v)) style.colour = c;
        } else if (key == u"font-family") {
            if (std::u16string f = firstFamily(value); !f.empty()) style.font = std::move(f);
        } else if (key == u"font-size") {
            if (const auto h = cssHalfPoints(v, style.halfPoints)) style.halfPoints = *h;
        }
    }
}

struct Attribute {
    std::u16string name;
    std::u16string value;
};

// Reads HTML in one pass into runs, keeping a stack of open elements whose top style goes with
// each piece of text. Fragment comments switch output on and off; afterSpace_ carries white-space
// collapsing across pieces and tags, and pre_ and cells_ track preformatted text and table cells.
class HtmlReader {
public:
    explicit HtmlReader(std::u16string_view html)
        : s_(html), fragmentMarked_(html.find(u"<!--StartFragment") != std::u16string_view::npos) {
        inFragment_ = !fragmentMarked_;
        // A nameless root keeps the stack non-empty, so style() always has a top; end() never
        // removes it.
        open_.push_back({u"", {}});
    }

    StyledText read() {
        while (i_ < s_.size()) {
            // '<' starts a tag only before '/', '!', '?' or an ASCII letter: "a < b" keeps its '<'
            // as text.
            if (s_[i_] == u'<' && i_ + 1 < s_.size() &&
                (s_[i_ + 1] == u'/' || s_[i_ + 1] == u'!' || s_[i_ + 1] == u'?' || isAsciiLetter(s_[i_ + 1]))) {
                tag();
            } else {
                // The search starts after i_, so a literal '<' at i_ goes out with the text
                // instead of being met again.
                const std::size_t end = std::min(s_.find(u'<', i_ + 1), s_.size());
                text(s_.substr(i_, end - i_));
                i_ = end;
            }
        }
        // Trailing spaces at the document's end, and runs they leave empty, are dropped too.
        trimLineEnd();
        return std::move(out_);
    }

private:
    struct Open {
        std::u16string name;
        TextStyle style;
    };

    // Control characters other than the line break and the tab show nothing and are left out (a
    // page written again would not keep them, and some of them are white space to HTML).
    static bool isHiddenControl(char16_t c) { return c < 0x20 && c != u'\n' && c != u'\t'; }
    static bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
    static bool isBlock(std::u16string_view n) {
        static constexpr std::u16string_view Blocks[] = {
            u"p",  u"div", u"h1", u"h2", u"h3",        u"h4",      u"h5",    u"h6",     u"li",      u"ul",
            u"ol", u"tr",  u"table", u"blockquote", u"pre", u"dd", u"dt", u"section", u"article", u"header",
            u"footer", u"address", u"center"};
        return std::find(std::begin(Blocks), std::end(Blocks), n) != std::end(Blocks);
    }

    const TextStyle& style() const { return open_.back().style; }

    bool lineEmpty() const {
        if (out_.empty()) return true;
        const std::u16string& t = out_.back().text;
        // True at the very start or right after a line break.
        return t.empty() || t.back() == u'\n';
    }

    void emit(std::u16string_view text) {
        // Outside the fragment nothing is output, though white-space state still changes.
        if (inFragment_) appendRun(out_, text, style());
    }

    // Spaces at the end of a line do not show.
    void trimLineEnd() {
        // Trimming reaches back across runs and removes runs left empty: "a " bold then " " plain
        // loses both spaces.
        while (!out_.empty()) {
            std::u16string& t = out_.back().text;
            while (!t.empty() && t.back() == u' ') t.pop_back();
            if (!t.empty()) return;
            out_.pop_back();
        }
    }

    void lineBreak() {
        // Set even outside the fragment, so text right after the StartFragment comment loses
        // leading white space like a line start.
        afterSpace_ = true;
        if (!inFragment_) return;
        trimLineEnd();
        appendRun(out_, u"\n", style());
    }

    void blockBoundary() {
        // A break is added only on a non-empty line: "<p>a</p><p>b</p>" gives "a\nb", the first
        // end tag breaking the line and the second start tag finding it empty.
        if (!lineEmpty()) lineBreak();
        afterSpace_ = true;
    }

    // Text between tags: white space collapses to one space (none at the start of a line); the
    // characters that references stand for are taken as they are.
    void text(std::u16string_view raw) {
        std::u16string piece;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char16_t c = raw[i];
            if (c == u'&') {
                std::u16string decoded;
                if (const std::size_t n = decodeEntityAt(raw, i, decoded)) {
                    // A decoded no-break space is a plain space that clears afterSpace_, so a
                    // following real space is still written: "a&nbsp; b" keeps two spaces.
                    for (char16_t& d : decoded)
                        if (d == u'\u00A0') d = u' ';
                    std::erase_if(decoded, isHiddenControl);
                    piece += decoded;
                    afterSpace_ = false;
                    i += n - 1;
                    continue;
                }
            }
            if (c == u'\u00A0') {
                // As &nbsp;: a space that does not collapse (and, like any, none at a line's end).
                piece += u' ';
                afterSpace_ = false;
                continue;
            }
            // Inside pre every character is kept, spaces and tabs too; each LF breaks the line,
            // and a CR is dropped as a hidden control, so CR LF gives one break.
            if (pre_ > 0) {
                if (c == u'\n') {
                    emit(piece);
                    piece.clear();
                    lineBreak();
                } else if (!isHiddenControl(c)) {
                    piece += c;
                }
                continue;
            }
            if (isSpace(c)) {
                // Runs of white space become one space, none while afterSpace_ is set: "  a   b"
                // at a line start gives "a b".
                if (!afterSpace_) piece += u' ';
                afterSpace_ = true;
                continue;
            }
            if (isHiddenControl(c)) continue;
            piece += c;
            afterSpace_ = false;
        }
        emit(piece);
    }

    std::vector<Attribute> attributes(std::size_t& at) {
        std::vector<Attribute> attrs;
        // Stops on '>' (tag() steps over it) or at the end of the text; the '/' of "<br/>" is
        // skipped.
        while (at < s_.size() && s_[at] != u'>') {
            if (isSpace(s_[at]) || s_[at] == u'/') {
                ++at;
                continue;
            }
            const std::size_t nameStart = at;
            while (at < s_.size() && !isSpace(s_[at]) && s_[at] != u'=' && s_[at] != u'>' && s_[at] != u'/') ++at;
            // Names are lower-cased; an attribute without '=' is kept with an empty value.
            Attribute a{lower(s_.substr(nameStart, at - nameStart)), {}};
            while (at < s_.size() && isSpace(s_[at])) ++at;
            if (at < s_.size() && s_[at] == u'=') {
                ++at;
                while (at < s_.size() && isSpace(s_[at])) ++at;
                // A quoted value runs to the matching quote or, unterminated, to the end; an
                // unquoted one to white space or '>'. Both have their references decoded.
                if (at < s_.size() && (s_[at] == u'"' || s_[at] == u'\'')) {
                    const char16_t quote = s_[at++];
                    const std::size_t end = std::min(s_.find(quote, at), s_.size());
                    a.value = decodeEntities(s_.substr(at, end - at));
                    at = std::min(end + 1, s_.size());
                } else {
                    const std::size_t start = at;
                    while (at < s_.size() && !isSpace(s_[at]) && s_[at] != u'>') ++at;
                    a.value = decodeEntities(s_.substr(start, at - start));
                }
            }
            // An empty name, as from a stray '=', is dropped.
            if (!a.name.empty()) attrs.push_back(std::move(a));
        }
        return attrs;
    }

    void skipRawText(std::u16string_view name) {
        // The content of script and style elements is not text.
        const std::u16string close = u"</" + std::u16string(name);
        std::size_t at = i_;
        while (at < s_.size() && !startsWithNoCase(s_, at, close)) ++at;
        i_ = at;
    }

    void tag() {
        const std::size_t start = i_;
        if (s_.substr(start, 4) == u"<!--") {
            const std::size_t end = s_.find(u"-->", start + 4);
            const std::u16string_view body = s_.substr(start + 4, (end == std::u16string_view::npos ? s_.size() : end) - start - 4);
            // Only the fragment comments take effect; an unterminated comment runs to the end of
            // the text.
            if (body.starts_with(u"StartFragment")) inFragment_ = true;
            if (body.starts_with(u"EndFragment")) inFragment_ = false;
            i_ = end == std::u16string_view::npos ? s_.size() : end + 3;
            return;
        }
        if (s_[start + 1] == u'!' || s_[start + 1] == u'?') {
            // Declarations and processing instructions are skipped to their '>', or to the end
            // when there is none.
            i_ = std::min(s_.find(u'>', start), s_.size() - 1) + 1;
            return;
        }
        const bool closing = s_[start + 1] == u'/';
        std::size_t at = start + (closing ? 2 : 1);
        const std::size_t nameStart = at;
        while (at < s_.size() && (isAsciiLetter(s_[at]) || (s_[at] >= u'0' && s_[at] <= u'9') || s_[at] == u':')) ++at;
        const std::u16string name = lower(s_.substr(nameStart, at - nameStart));
        const std::vector<Attribute> attrs = attributes(at);
        // at is on the '>' or at the end, so i_ moves past the tag.
        i_ = std::min(at + 1, s_.size());
        if (closing)
            end(name);
        else
            begin(name, attrs);
    }

    void begin(const std::u16string& name, const std::vector<Attribute>& attrs) {
        if (name == u"br") {
            lineBreak();
            return;
        }
        // These push nothing, so their end tags find no open element.
        if (name == u"script" || name == u"style" || name == u"title") {
            skipRawText(name);
            return;
        }
        static constexpr std::u16string_view Void[] = {u"img", u"hr", u"meta", u"link", u"input", u"col", u"wbr",
                                                        u"area", u"base", u"param", u"source"};
        // Void elements have no end tag and are not pushed; hr still breaks the block.
        if (std::find(std::begin(Void), std::end(Void), name) != std::end(Void)) {
            if (name == u"hr") blockBoundary();
            return;
        }
        if (isBlock(name)) blockBoundary();
        if (name == u"tr") cells_ = 0;
        if (name == u"td" || name == u"th") {
            // Cells after the first in a row are separated by a tab, and white space at a cell's
            // start is dropped.
            if (cells_++ > 0) emit(u"\t");
            afterSpace_ = true;
        }
        if (name == u"pre") ++pre_;
        // Each element starts from its parent's style and adds its own.
        TextStyle s = style();
        if (name == u"b" || name == u"strong") s.bold = true;
        if (name == u"i" || name == u"em" || name == u"cite" || name == u"var" || name == u"dfn") s.italic = true;
        if (name == u"u" || name == u"ins") s.underline = true;
        if (name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6') {
            // Heading sizes in points, h1 the largest; headings are also bold.
            static constexpr int HeadingPoints[] = {24, 18, 14, 12, 10, 8};
            s.bold = true;
            s.halfPoints = HeadingPoints[name[1] - u'1'] * 2;
        }
        for (const Attribute& a : attrs) {
            if (name == u"font" && a.name == u"face" && !firstFamily(a.value).empty()) s.font = firstFamily(a.value);
            if (name == u"font" && a.name == u"size")
                if (const auto points = htmlSizePoints(a.value)) s.halfPoints = *points * 2;
            if (name == u"font" && a.name == u"color")
                if (const auto c = parseColour(a.value)) s.colour = c;
        }
        // The style attribute comes after the tag's own effects and the font attributes, so CSS
        // wins: <b style="font-weight:normal"> is not bold.
        for (const Attribute& a : attrs)
            if (a.name == u"style") applyCss(a.value, s);
        open_.push_back({name, std::move(s)});
    }

    void end(const std::u16string& name) {
        // Closes the element and any left open inside it; a stray end tag changes nothing.
        for (std::size_t k = open_.size(); k-- > 1;) {
            if (open_[k].name != name) continue;
            open_.resize(k);
            if (name == u"pre" && pre_ > 0) --pre_;
            if (isBlock(name)) blockBoundary();
            return;
        }
    }

    std::u16string_view s_;
    std::size_t i_ = 0;
    bool fragmentMarked_;
    bool inFragment_ = true;
    bool afterSpace_ = true;  // at the start of a line or after a space: white space shows nothing
    // Depth of open pre elements; text is preformatted while it is above zero.
    int pre_ = 0;
    // Cells seen in the current row; tr resets it.
    int cells_ = 0;
    std::vector<Open> open_;
    StyledText out_;
};

void appendEscapedHtml(std::string& out, std::u16string_view text) {
    // previous starts as a line break, so a space at the very start is written as &nbsp;.
    char16_t previous = u'\n';
    std::size_t plainFrom = 0;
    // Unescaped characters are converted to UTF-8 in stretches, so a surrogate pair is never split
    // between calls.
    const auto flushPlain = [&](std::size_t to) {
        if (to > plainFrom) out += utf16ToUtf8(text.substr(plainFrom, to - plainFrom));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const char* escaped = nullptr;
        switch (c) {
        case u'&': escaped = "&amp;"; break;
        case u'<': escaped = "&lt;"; break;
        case u'>': escaped = "&gt;"; break;
        case u'"': escaped = "&quot;"; break;
        // previous becomes '\n' here, so the next line's leading space is written as &nbsp;.
        case u'\n': escaped = "<br>\n"; break;
        case u'\t': escaped = "&#9;"; break;
        case u' ':
            // A space after a space (or at the start of a line) would collapse.
            if (previous == u' ' || previous == u'\n') escaped = "&nbsp;";
            break;
        default:
            // Other control characters are left out: HTML reads some of them (a form feed) as
            // white space, which would change the spaces around them.
            if (c < 0x20) escaped = "";
            break;
        }
        // A removed control leaves previous unchanged, so the spaces around it, now adjacent,
        // still get &nbsp;.
        if (!escaped || *escaped) previous = c;
        if (!escaped) continue;
        flushPlain(i);
        out += escaped;
        plainFrom = i + 1;
    }
    flushPlain(text.size());
}

std::string pointsText(int halfPoints) {
    std::string s = std::to_string(halfPoints / 2);
    // 25 half points gives "12.5pt", 24 gives "12pt".
    if (halfPoints % 2) s += ".5";
    return s + "pt";
}

std::string hexColour(std::uint32_t rgb) {
    char buffer[8];
    // Masked to 24 bits and written "#rrggbb" in lower case; the buffer holds those seven
    // characters and the terminator.
    std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buffer;
}

}  // namespace

StyledText parseHtml(std::u16string_view html) { return HtmlReader(html).read(); }

std::string toHtml(const StyledText& runs) {
    // Each run is written with its own tags, so nothing carries over from one run to the next.
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title></title></head><body>\n";
    for (const StyledRun& run : runs) {
        const TextStyle& s = run.style;
        std::string css;
        if (!s.font.empty()) css += "font-family:'" + utf16ToUtf8(s.font) + "';";
        if (s.halfPoints > 0) css += "font-size:" + pointsText(s.halfPoints) + ";";
        if (s.colour) css += "color:" + hexColour(*s.colour) + ";";
        std::string open, close;
        if (!css.empty()) {
            std::string escaped;
            // The CSS sits in a double-quoted attribute, so its double quotes are escaped; font
            // names are wrapped in single quotes.
            for (char c : css) escaped += c == '"' ? std::string("&quot;") : std::string(1, c);
            open += "<span style=\"" + escaped + "\">";
            close = "</span>" + close;
        }
        const auto wrap = [&](bool on, const char* tag) {
            if (!on) return;
            open += std::string("<") + tag + ">";
            // close is built back to front, so the tags nest: <span><b><i>text</i></b></span>.
            close = std::string("</") + tag + ">" + close;
        };
        wrap(s.bold, "b");
        wrap(s.italic, "i");
        wrap(s.underline, "u");
        out += open;
        appendEscapedHtml(out, run.text);
        out += close;
    }
    out += "\n</body></html>\n";
    return out;
}

std::u16string decodeHtmlFile(std::string_view bytes, const Codepage& codepage) {
    // A byte order mark decides first; after a UTF-8 mark the rest is read as UTF-8.
    if (bytes.starts_with("\xEF\xBB\xBF")) return utf8ToUtf16Lossy(bytes.substr(3));
    if (bytes.size() >= 2 && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))) {
        const bool little = bytes[0] == '\xFF';
        std::u16string out;
        // Two bytes per unit in the order the mark gives; an odd last byte is dropped.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            out += static_cast<char16_t>(little ? (b << 8 | a) : (a << 8 | b));
        }
        // Half a surrogate pair is no character: U+FFFD, as a browser reads it (and as the page
        // is written again, in UTF-8).
        for (std::size_t i = 0; i < out.size(); ++i) {
            const bool high = out[i] >= 0xD800 && out[i] <= 0xDBFF, low = out[i] >= 0xDC00 && out[i] <= 0xDFFF;
            // A high surrogate followed by a low one is a pair and both stay.
            if (high && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF)
                ++i;
            else if (high || low)
                out[i] = u'\uFFFD';
        }
        return out;
    }
    // A declared character set in the head.
    std::string head(bytes.substr(0, 4096));
    // Without a mark only the first 4096 bytes are searched for "charset=", in ASCII lower case.
    for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (const std::size_t at = head.find("charset="); at != std::string::npos) {
        std::size_t from = at + 8;
        while (from < head.size() && (head[from] == '"' || head[from] == '\'')) ++from;
        std::size_t to = from;
        // Opening quotes are skipped and the name runs over letters, digits, '-' and '_':
        // charset="UTF-8" gives "utf-8".
        while (to < head.size() && (std::isalnum(static_cast<unsigned char>(head[to])) || head[to] == '-' || head[to] == '_'))
            ++to;
        const std::string charset = head.substr(from, to - from);
        if (charset == "utf-8" || charset == "utf8") return utf8ToUtf16Lossy(bytes);
        // Any other declared name is read through the system code page.
        if (!charset.empty()) return codepage.fromAnsi(bytes);
    }
    // With nothing declared, or an empty name, valid UTF-8 is read as UTF-8 and anything else
    // through the code page.
    return isValidUtf8(bytes) ? utf8ToUtf16Lossy(bytes) : codepage.fromAnsi(bytes);
}

std::optional<std::u16string> clipboardHtml(const Bytes& block) {
    std::string_view data(reinterpret_cast<const char*>(block.data()), block.size());
    // The block is cut at its first NUL; nothing after it is read.
    data = data.substr(0, std::min(data.find('\0'), data.size()));
    if (data.empty()) return std::nullopt;
    const auto offset = [&](std::string_view key) -> long long {
        const std::size_t at = data.find(key);
        // A key must start within the first 512 bytes and be followed by at least one digit:
        // "StartHTML:0000000105" gives 105.
        if (at == std::string_view::npos || at > 512) return -1;
        std::size_t end = at + key.size();
        while (end < data.size() && data[end] >= '0' && data[end] <= '9') ++end;
        if (end == at + key.size()) return -1;
        return std::atoll(std::string(data.substr(at + key.size(), end - at - key.size())).c_str());
    };
    const auto within = [&](long long a, long long b) {
        // Offsets must be non-negative, in order and inside the data as cut at the NUL.
        return a >= 0 && b >= a && static_cast<std::size_t>(b) <= data.size();
    };
    const long long startHtml = offset("StartHTML:"), endHtml = offset("EndHTML:");
    const long long startFragment = offset("StartFragment:"), endFragment = offset("EndFragment:");
    // The whole HTML is preferred to the fragment; it keeps its fragment comments, so parseHtml
    // still keeps only the marked part while the surrounding elements' styles apply.
    if (within(startHtml, endHtml))
        return utf8ToUtf16Lossy(data.substr(static_cast<std::size_t>(startHtml), static_cast<std::size_t>(endHtml - startHtml)));
    if (within(startFragment, endFragment))
        return utf8ToUtf16Lossy(
            data.substr(static_cast<std::size_t>(startFragment), static_cast<std::size_t>(endFragment - startFragment)));
    // No offsets: the block is the HTML itself.
    if (data.find('<') != std::string_view::npos) return utf8ToUtf16Lossy(data);
    return std::nullopt;
}

}  // namespace tessarin
