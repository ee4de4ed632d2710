// Formatted text between rich text, HTML and plain text: the basic styles and the line breaks
// travel; what cannot be shown is dropped, never turned into text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/text.h"
#include "fakes/iconv_codepage.h"
#include "listtools/clipboard_html.h"
#include "listtools/rich_text.h"

namespace tessarin {
namespace {

// One code page serves every RTF test: parseRtf and toRtf use it to turn \' byte escapes into text
// and back.
const fakes::IconvCodepage gbk;

TextStyle bold() {
    TextStyle s;
    s.bold = true;
    return s;
}

// The runs as "text|style" lines, for readable comparisons.
std::string describe(const StyledText& runs) {
    std::string out;
    for (const StyledRun& r : runs) {
        std::string text = utf16ToUtf8(r.text);
        // Each newline becomes the two characters \n so a run stays on one output line; tabs are
        // kept as they are.
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) text.replace(at, 1, "\\n");
        out += text + "|";
        if (r.style.bold) out += "b";
        if (r.style.italic) out += "i";
        if (r.style.underline) out += "u";
        if (!r.style.font.empty()) out += " font=" + utf16ToUtf8(r.style.font);
        // Sizes are half points and 0 means unset, so 14pt prints as half=28.
        if (r.style.halfPoints) out += " half=" + std::to_string(r.style.halfPoints);
        if (r.style.colour) {
            char hex[8];
            // The colour is optional; when set it prints as six lower-case hex digits, so 0x123456
            // gives #123456.
            std::snprintf(hex, sizeof hex, "%06x", static_cast<unsigned>(*r.style.colour));
            out += std::string(" #") + hex;
        }
        out += "\n";
    }
    return out;
}

TEST(RichText, HtmlStylesAndBreaks) {
    struct Case {
        const char16_t* html;
        const char* runs;
    };
    // Sizes come out in half points: 14pt gives 28, 16px is 12pt so 24, font size 5 is 18pt so 36,
    // and h1 is bold at 24pt so 48; block ends and <br> become \n, table cells a tab.
    const Case cases[] = {
        {u"plain <b>bold</b> <i>it</i> <u>u</u>", "plain |\nbold|b\n |\nit|i\n |\nu|u\n"},
        {u"<strong><em>both</em></strong>", "both|bi\n"},
        {u"<span style=\"font-weight:700; font-style:italic; text-decoration:underline\">css</span>", "css|biu\n"},
        {u"<span style='font-family:\"Times New Roman\", serif; font-size:14pt; color:#FF0000'>t</span>",
         "t| font=Times New Roman half=28 #ff0000\n"},
        {u"<font face=\"宋体\" size=\"5\" color=\"navy\">f</font>", "f| font=宋体 half=36 #000080\n"},
        {u"<span style=\"color:rgb(0, 128, 255);font-size:16px\">px</span>", "px| half=24 #0080ff\n"},
        {u"<p>one</p><p>two<br>three</p>", "one\\ntwo\\nthree\\n|\n"},
        {u"  a \r\n  b  ", "a b|\n"},                                            // white space collapses
        {u"&lt;&amp;&gt;&quot;&#20013;&#x6587;&nbsp;&copy;&bogus;", "<&>\"中文 ©&bogus;|\n"},
        {u"<script>var x = '<b>';</script><style>b{}</style>text", "text|\n"},
        {u"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a\tb\\nc\\n|\n"},
        {u"<b>open <i>nested</b> after", "open |b\nnested|bi\n after|\n"},        // a stray end tag closes inside
        {u"<h1>Title</h1>", "Title|b half=48\n\\n|\n"},
        {u"<img src=x.png>", ""},
        // Control characters show nothing and are left out; a form feed is white space.
        {u"a\u0001b\u000C c&#1;<pre>d\u0002\u000Ce\tf</pre>", "ab c\\nde\tf\\n|\n"},
        // A no-break space as a character is as &nbsp;: it does not collapse, and at a line's end it
        // does not show either.
        {u"x\u00A0\u00A0y \u00A0<br>z&nbsp;", "x  y\\nz|\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.html));
        EXPECT_EQ(describe(parseHtml(c.html)), c.runs);
    }
}

TEST(RichText, HalfASurrogatePairInAUtf16PageIsAReplacementCharacter) {
    const fakes::IconvCodepage codepage;
    // A little-endian UTF-16 page: the FF FE mark, then each unit low byte first; the lone D800
    // and the lone DC00 each give U+FFFD while the pair D83D DE00 gives one emoji.
    std::string page = "\xFF\xFE";
    for (const char16_t c : std::u16string(u"a\xD800" u"b\xDC00\xD83D\xDE00")) {
        page += static_cast<char>(c & 0xFF);
        page += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(decodeHtmlFile(page, codepage), u"a\uFFFD" u"b\uFFFD\U0001F600");
}

TEST(RichText, ClipboardHtmlKeepsTheFragmentWithItsSurroundingStyles) {
    const std::string html =
        "<html><body><b><!--StartFragment-->粗体 <i>斜体</i><!--EndFragment--></b> outside</body></html>";
    std::string header = "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\nStartFragment:0000000000\r\n"
                         "EndFragment:0000000000\r\n";
    // Each field holds ten zeros; writing the digits into its right end (123 becomes 0000000123)
    // keeps the header's length, so offsets taken from header.size() stay right.
    const auto set = [&](const char* key, std::size_t value) {
        const std::size_t at = header.find(key) + std::string(key).size();
        const std::string digits = std::to_string(value);
        header.replace(at + 10 - digits.size(), digits.size(), digits);
    };
    // The HTML starts right after the header; the fragment starts after the 20 characters of
    // <!--StartFragment--> and ends where <!--EndFragment--> begins.
    const std::size_t start = header.size();
    set("StartHTML:", start);
    set("EndHTML:", start + html.size());
    set("StartFragment:", start + html.find("<!--StartFragment-->") + 20);
    set("EndFragment:", start + html.find("<!--EndFragment-->"));
    std::string block = header + html;
    block.push_back('\0');
    block.push_back('\0');  // blocks are often larger than their payload
    const auto decoded = clipboardHtml(Bytes(block.begin(), block.end()));
    ASSERT_TRUE(decoded);
    // The fragment keeps the bold of the <b> opened before StartFragment; " outside", past
    // EndFragment, is left out.
    EXPECT_EQ(describe(parseHtml(*decoded)), "粗体 |b\n斜体|bi\n");
    // Two zero bytes carry no header, so no text comes back.
    EXPECT_FALSE(clipboardHtml(Bytes{0, 0}));
}

// The "HTML Format" block a save writes: its offsets are byte positions of the UTF-8 block (so a
// Chinese character counts three), the fragment is the body's content.
TEST(RichText, TheHtmlFormatBlockPointsAtItsDocumentAndFragment) {
    // Reads the ten digits after "key:" as an offset; a missing key gives size_t(-1), which no
    // check can match.
    const auto number = [](const std::string& block, const std::string& key) {
        const std::size_t at = block.find(key + ":");
        return at == std::string::npos ? std::size_t(-1) : std::stoul(block.substr(at + key.size() + 1, 10));
    };
    struct Case {
        const char* what;
        std::string document;
        std::string fragment;
    } cases[] = {
        {"a document", "<html><body class=\"x\"><b>粗体</b> text</body></html>", "<b>粗体</b> text"},
        {"a fragment alone", "<i>only</i>", "<i>only</i>"},
        {"an empty body", "<html><body></body></html>", ""},
    };
    for (const Case& c : cases) {
        const Bytes bytes = clipboardHtmlBlock(c.document);
        ASSERT_EQ(bytes.back(), 0) << c.what;
        // The closing zero byte is dropped before offsets are compared, so EndHTML must equal the
        // length without it.
        const std::string block(bytes.begin(), bytes.end() - 1);
        const std::size_t startHtml = number(block, "StartHTML"), endHtml = number(block, "EndHTML");
        const std::size_t startFragment = number(block, "StartFragment"), endFragment = number(block, "EndFragment");
        EXPECT_EQ(endHtml, block.size()) << c.what;
        // The document between StartHTML and EndHTML is the one given, with the two markers.
        std::string html = block.substr(startHtml, endHtml - startHtml);
        for (const std::string marker : {"<!--StartFragment-->", "<!--EndFragment-->"}) {
            const std::size_t at = html.find(marker);
            ASSERT_NE(at, std::string::npos) << c.what;
            html.erase(at, marker.size());
        }
        EXPECT_EQ(html, c.document) << c.what;
        EXPECT_EQ(block.substr(startFragment, endFragment - startFragment), c.fragment) << c.what;
    }
    // What the program's own reader makes of a saved document: its styles.
    StyledText runs;
    TextStyle bold;
    bold.bold = true;
    appendRun(runs, u"粗体", bold);
    appendRun(runs, u" plain", {});
    // Runs go through toHtml, the clipboard block and back through parseHtml, and must come out
    // equal.
    EXPECT_EQ(parseHtml(clipboardHtml(clipboardHtmlBlock(toHtml(runs))).value_or(u"")), runs);
}

TEST(RichText, ReadsRichTextAsEditorsWriteIt) {
    // As WordPad writes bold text in a Chinese font, a colour, a Latin font and a picture.
    const std::string wordpad =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
        "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0}\\viewkind4\\uc1 \r\n\\pard\\f0\\fs24\\lang2052 plain \\b bold\\b0  "
        "\\f1\\fs28\\cf1 red\\cf0\\f0  \\'d6\\'d0\\'ce\\'c4 \\u-10179?\\u-8704?\\par\r\n"
        "{\\pict\\wmetafile8 0100090000}next\\line line\\tab tab\\i  it\\i0\\ul  ul\\ulnone\\par\r\n}";
    EXPECT_EQ(describe(parseRtf(wordpad, gbk)),
              "plain |\nbold|b\n |\nred| font=Arial half=28 #ff0000\n"
              " \u4e2d\u6587 \U0001F600\\nnext\\nline\ttab| half=28\n"
              " it|i half=28\n ul|u half=28\n\\n| half=28\n");
}

TEST(RichText, RichTextEdgeCases) {
    struct Case {
        const char* rtf;
        const char* runs;
    };
    // \bin3 skips three raw bytes, so xyz goes and b stays; a field keeps only its result text; in
    // code page 1252 \'93 and \'94 are curly quotes; an unclosed group still gives its text.
    const Case cases[] = {
        {"{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d|\n"},
        {"{\\rtf1 {\\*\\unknown skipped}{\\info{\\title t}}kept}", "kept|\n"},
        {"{\\rtf1\\uc2 \\u20013\\'d6\\'d0x}", "中x|\n"},                    // two fallback bytes skipped
        {"{\\rtf1 \\b on{\\b0  off} on}", "on|b\n off|\n on|b\n"},         // groups restore the state
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}", "link|\n"},
        {"{\\rtf1 a\\bin3 xyzb}", "ab|\n"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 caf\\'e9 \\'93q\\'94}", "café “q”|\n"},
        {"{\\rtf1 unterminated", "unterminated|\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(describe(parseRtf(c.rtf, gbk)), c.runs);
    }
}

TEST(RichText, RoundTripsKeepTheStyles) {
    TextStyle styled;
    styled.bold = styled.underline = true;
    styled.font = u"微软雅黑";
    styled.halfPoints = 21;
    styled.colour = 0x123456;
    TextStyle italic;
    italic.italic = true;
    StyledText runs;
    appendRun(runs, u"普通 {plain} \\ text\n", {});
    appendRun(runs, u"粗体\t带格式", styled);
    appendRun(runs, u" \U0001F600  two spaces", italic);
    appendRun(runs, u"\nlast", bold());

    // RTF goes through the GBK code page and HTML through UTF-8, and both give equal runs back, so
    // braces, backslashes, tabs, doubled spaces and the emoji survive escaping.
    EXPECT_EQ(parseRtf(toRtf(runs, gbk), gbk), runs);
    EXPECT_EQ(parseHtml(utf8ToUtf16Lossy(toHtml(runs))), runs);
    // Styles go and each \n becomes \r\n.
    EXPECT_EQ(plainText(runs), u"普通 {plain} \\ text\r\n粗体\t带格式 \U0001F600  two spaces\r\nlast");
    // \r\n, a lone \r and a lone \n each become \n, in a single unstyled run.
    EXPECT_EQ(fromPlainText(u"a\r\nb\rc\nd"), (StyledText{{u"a\nb\nc\nd", {}}}));
}

TEST(RichText, HtmlFilesByTheirDeclaredCharacterSet) {
    const std::u16string text = u"<p>中文</p>";
    const std::string utf8 = utf16ToUtf8(text);
    const std::string ansi = gbk.toAnsi(text);
    EXPECT_EQ(decodeHtmlFile("\xEF\xBB\xBF" + utf8, gbk), text);
    EXPECT_EQ(decodeHtmlFile(utf8, gbk), text);  // undeclared, valid UTF-8
    EXPECT_EQ(decodeHtmlFile(ansi, gbk), text);  // undeclared, not UTF-8
    // The declared charset decides the reading even though the bytes are not UTF-8; the meta tag
    // stays in the text.
    EXPECT_EQ(decodeHtmlFile("<meta charset=\"gb2312\">" + ansi, gbk), u"<meta charset=\"gb2312\">" + text);
    // The length is given because the UTF-16 bytes hold zeros that would end a C string.
    EXPECT_EQ(decodeHtmlFile(std::string("\xFF\xFE<\0a\0>\0", 8), gbk), u"<a>");
}

TEST(RichText, FontSizeItems) {
    // fontSizeItem gives the size's index in the font size list, and -1 for a size the list lacks,
    // such as 13.
    EXPECT_EQ(fontSizeItem(8), 0);
    EXPECT_EQ(fontSizeItem(36), 6);
    EXPECT_EQ(fontSizeItem(13), -1);
    // HTML sizes 1 to 7 map to 8, 10, 12, 14, 18, 24 and 36 points; +2 and -5 count from 3, and
    // results past the ends stop at 8 and 36.
    EXPECT_EQ(htmlSizePoints(u"3"), 12);
    EXPECT_EQ(htmlSizePoints(u"+2"), 18);
    EXPECT_EQ(htmlSizePoints(u"-5"), 8);
    EXPECT_EQ(htmlSizePoints(u"9"), 36);
    EXPECT_EQ(htmlSizePoints(u"big"), std::nullopt);
}

}  // namespace
}  // namespace tessarin
