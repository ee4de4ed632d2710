/*
 * Turns a spreadsheet cell's stored number and its format code into the text the sheet would show.
 * formatCellNumber splits the code into sections at unquoted, unbracketed semicolons, picks the
 * section for the value's sign, and tokenizes it into literals, date/time tokens and
 * number-pattern runs. A section with a date or time token goes through formatDate, which splits
 * the serial into whole days and time of day. Other sections go through formatNumber, which lays
 * fixedDigits into the pattern. Empty, General and @ sections fall back to formatGeneral, and
 * builtinNumberFormat maps built-in ids to codes from a fixed table.
 */
#include "listtools/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/text.h"

namespace tessarin {

namespace {

// One built-in format: its id and its code in UTF-8. Ids absent from the table, such as 23 to 26,
// make builtinNumberFormat return an empty view.
struct Builtin {
    int id;
    const char* code;
};
// As a Chinese-language Excel shows them (ids 5-8, 14, 22, 27-36 and 50-58 follow the locale).
constexpr Builtin Builtins[] = {
    {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
    {5, "\"¥\"#,##0;\"¥\"-#,##0"}, {6, "\"¥\"#,##0;[Red]\"¥\"-#,##0"}, {7, "\"¥\"#,##0.00;\"¥\"-#,##0.00"},
    {8, "\"¥\"#,##0.00;[Red]\"¥\"-#,##0.00"}, {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"}, {12, "General"},
    {13, "General"}, {14, "yyyy/m/d"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"}, {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "yyyy/m/d h:mm"},
    {27, "yyyy\"年\"m\"月\""}, {28, "m\"月\"d\"日\""}, {29, "m\"月\"d\"日\""}, {30, "m-d-yy"},
    {31, "yyyy\"年\"m\"月\"d\"日\""}, {32, "h\"时\"mm\"分\""}, {33, "h\"时\"mm\"分\"ss\"秒\""},
    {34, "上午/下午h\"时\"mm\"分\""}, {35, "上午/下午h\"时\"mm\"分\"ss\"秒\""}, {36, "yyyy\"年\"m\"月\""},
    {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mm:ss.0"}, {48, "##0.0E+0"},
    {49, "@"}, {50, "yyyy\"年\"m\"月\""}, {51, "m\"月\"d\"日\""}, {52, "yyyy\"年\"m\"月\""},
    {53, "m\"月\"d\"日\""}, {54, "m\"月\"d\"日\""}, {55, "上午/下午h\"时\"mm\"分\""},
    {56, "上午/下午h\"时\"mm\"分\"ss\"秒\""}, {57, "yyyy\"年\"m\"月\""}, {58, "m\"月\"d\"日\""},
};

// Indexed by month minus one; formatDate takes the first three letters for mmm and the first
// letter for mmmmm.
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
// Indexed by the weekday formatDate computes, with Sunday at 0.
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Lowers ASCII letters only, so the UTF-8 bytes of Chinese literals pass through unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One piece of a section: a literal, or a date/number token.
struct Token {
    // Elapsed is a bracketed [h], [m] or [s]; SecondFraction follows a seconds or elapsed token;
    // Number holds a run of 0 # ? . , % and any E+/E- exponent.
    enum Kind { Literal, Year, Month, Day, Hour, Minute, Second, AmPm, Elapsed, SecondFraction, Number } kind;
    std::string text;  // literal text, or the token as written
    // For SecondFraction, the count of zeros after the point, so .000 gives 3; for Elapsed, the
    // length of the bracketed text.
    int width = 0;     // y/m/d/h/s repeat count; fraction digits
};

// Example: "0;[Red]-0" gives "0" and "[Red]-0". A semicolon inside quotes or brackets, or after a
// backslash, stays in its section, and the result holds at least one section, possibly empty.
std::vector<std::string> splitSections(std::string_view code) {
    std::vector<std::string> sections(1);
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // The backslash and the byte after it are copied together, so an escaped quote, bracket or
        // semicolon does not toggle any state; tokenize reads the escape later.
        if (c == '\\' && !quoted && i + 1 < code.size()) {
            sections.back() += c;
            sections.back() += code[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '[') bracket = true;
        if (!quoted && c == ']') bracket = false;
        if (c == ';' && !quoted && !bracket) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// Takes the sequence length from the lead byte, so escapes and literals consume a whole character.
std::size_t utf8SequenceLength(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

// Walks the section once, collecting digit-pattern characters into one pending run and flushing
// that run whenever another token starts, so "#,##0.00" becomes a single Number token. isDate
// turns true on any y/e/d/h/s letter, on m when no run is pending, and on an elapsed bracket.
std::vector<Token> tokenize(std::string_view s, bool& isDate) {
    std::vector<Token> out;
    isDate = false;
    std::string number;  // a run of number characters
    auto flushNumber = [&] {
        if (!number.empty()) out.push_back({Token::Number, std::move(number), 0});
        number.clear();
    };
    auto literal = [&](std::string text) {
        flushNumber();
        out.push_back({Token::Literal, std::move(text), 0});
    };
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const char l = lower(c);
        if (c == '"') {
            // An unclosed quote takes the rest of the section as literal text.
            const std::size_t end = s.find('"', i + 1);
            literal(std::string(s.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1)));
            i = end == std::string_view::npos ? s.size() : end + 1;
        } else if (c == '\\' && i + 1 < s.size()) {
            const std::size_t n = utf8SequenceLength(static_cast<unsigned char>(s[i + 1]));
            literal(std::string(s.substr(i + 1, n)));
            i += 1 + n;
        } else if (c == '_' && i + 1 < s.size()) {
            literal(" ");
            i += 1 + utf8SequenceLength(static_cast<unsigned char>(s[i + 1]));
        } else if (c == '*' && i + 1 < s.size()) {
            i += 1 + utf8SequenceLength(static_cast<unsigned char>(s[i + 1]));
        } else if (c == '[') {
            const std::size_t end = s.find(']', i);
            const std::string inner(s.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1));
            const char first = inner.empty() ? 0 : lower(inner[0]);
            if (first == 'h' || first == 'm' || first == 's') {
                flushNumber();
                out.push_back({Token::Elapsed, inner, static_cast<int>(inner.size())});
                isDate = true;
            } else if (inner.size() > 1 && inner[0] == '$') {
                // [$¥-804]: the currency text before the minus is shown
                const std::size_t dash = inner.find('-');
                literal(inner.substr(1, dash == std::string::npos ? std::string::npos : dash - 1));
            }
            i = end == std::string_view::npos ? s.size() : end + 1;
        } else if ((c == 'E' || c == 'e') && !number.empty() && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
            number += "E";
            number += s[i + 1];
            i += 2;
        } else if (l == 'y' || l == 'e' || l == 'd' || l == 'h' || l == 's' || (l == 'm' && number.empty())) {
            flushNumber();
            std::size_t n = 1;
            while (i + n < s.size() && lower(s[i + n]) == l) ++n;
            const Token::Kind kind = l == 'y' || l == 'e' ? Token::Year
                                     : l == 'm'           ? Token::Month
                                     : l == 'd'           ? Token::Day
                                     : l == 'h'           ? Token::Hour
                                                          : Token::Second;
            out.push_back({kind, std::string(s.substr(i, n)), static_cast<int>(n)});
            isDate = true;
            i += n;
        } else if (s.substr(i, 5) == "AM/PM" || s.substr(i, 5) == "am/pm") {
            flushNumber();
            out.push_back({Token::AmPm, "AM/PM", 0});
            i += 5;
        } else if (s.substr(i, 3) == "A/P" || s.substr(i, 3) == "a/p") {
            flushNumber();
            out.push_back({Token::AmPm, std::string(s.substr(i, 3)), 0});
            i += 3;
        } else if (s.substr(i, std::string_view("上午/下午").size()) == "上午/下午") {
            flushNumber();
            out.push_back({Token::AmPm, "上午/下午", 0});
            i += std::string_view("上午/下午").size();
        } else if (c == '.' && isDate && i + 1 < s.size() && s[i + 1] == '0' && !out.empty() &&
                   (out.back().kind == Token::Second || out.back().kind == Token::Elapsed)) {
            std::size_t n = 1;
            while (i + n < s.size() && s[i + n] == '0') ++n;
            out.push_back({Token::SecondFraction, {}, static_cast<int>(n - 1)});
            i += n;
        } else if (c == '0' || c == '#' || c == '?' || c == '.' || c == ',' || c == '%') {
            number += c;
            ++i;
        } else {
            const std::size_t n = utf8SequenceLength(static_cast<unsigned char>(c));
            literal(std::string(s.substr(i, n)));
            i += n;
        }
    }
    flushNumber();
    // "m" after an hour or before a second counts minutes.
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (out[k].kind != Token::Month) continue;
        // Only literals are skipped when looking back and forward. In "h:mm" the colon is skipped
        // and the hour turns mm into Minute; in "mm:ss" the following seconds does the same. Any
        // other token ends the search.
        for (std::size_t b = k; b-- > 0;) {
            if (out[b].kind == Token::Literal) continue;
            if (out[b].kind == Token::Hour || (out[b].kind == Token::Elapsed && lower(out[b].text[0]) == 'h'))
                out[k].kind = Token::Minute;
            break;
        }
        for (std::size_t a = k + 1; a < out.size(); ++a) {
            if (out[a].kind == Token::Literal) continue;
            if (out[a].kind == Token::Second) out[k].kind = Token::Minute;
            break;
        }
    }
    return out;
}

// Pads to two digits only for tokens written with two or more letters: 5 gives "5" for m and "05"
// for mm. Wider values are never cut.
std::string twoDigits(long long v, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, width >= 2 ? "%02lld" : "%lld", v);
    return buffer;
}

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian).
void civilFromDays(long long z, int& y, int& m, int& d) {
    // Shifts the count so that day 0 is 0000-03-01, which puts the leap day last in each year.
    // Eras are 400-year cycles of 146097 days, and the floor division keeps negative counts in the
    // right era.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March, so 10 and 11 are January and February of the next year, hence
    // the year bump for m <= 2.
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::string formatDate(double value, const std::vector<Token>& tokens, bool date1904) {
    bool hasAmPm = false;
    int fractionDigits = 0;
    for (const Token& t : tokens) {
        hasAmPm = hasAmPm || t.kind == Token::AmPm;
        if (t.kind == Token::SecondFraction) fractionDigits = t.width;
    }
    // Rounded to the shown fraction of a second.
    const double scale = std::pow(10.0, fractionDigits);
    // Rounding happens before the split, so time and date roll over together. Example: 1.75 with
    // no fraction gives days 1 and 64800 seconds, that is 18:00:00.
    const double totalUnits = std::round(value * 86400.0 * scale);
    const long long days = static_cast<long long>(std::floor(totalUnits / (86400.0 * scale)));
    const long long dayUnits = static_cast<long long>(totalUnits - static_cast<double>(days) * 86400.0 * scale);
    const long long seconds = dayUnits / static_cast<long long>(scale);
    const long long fraction = dayUnits % static_cast<long long>(scale);
    const int hour = static_cast<int>(seconds / 3600), minute = static_cast<int>(seconds / 60 % 60),
              second = static_cast<int>(seconds % 60);

    // These defaults serve serial 0 in the 1900 system: year 1900, month 1, day 0, with weekday
    // index 6.
    int y = 1900, m = 1, d = 0, weekday = 6;
    if (date1904) {
        // 1904-01-01 lies 24107 days before 1970-01-01, so serial 0 maps there.
        civilFromDays(days - 24107, y, m, d);  // 1904-01-01 is day 0
        weekday = static_cast<int>(((days + 5) % 7 + 7) % 7);
    } else if (days == 60) {
        m = 2, d = 29;  // the day the 1900 system counts that never was
        weekday = 3;
    } else if (days >= 1) {
        // Serial 25569 is 1970-01-01. Below 61 the offset is one smaller, because those serials
        // come before the extra day 60: serial 1 gives 1900-01-01 and serial 59 gives 1900-02-28.
        civilFromDays(days - (days > 60 ? 25569 : 25568), y, m, d);
        weekday = static_cast<int>(((days - (days > 60 ? 1 : 0)) % 7 + 7) % 7);
    }

    std::string out;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Token::Literal: out += t.text; break;
        case Token::Number: out += t.text; break;
        // y and yy show the last two digits padded; yyy and longer show the full year.
        case Token::Year: out += t.width <= 2 ? twoDigits(y % 100, 2) : std::to_string(y); break;
        case Token::Month:
            if (t.width <= 2)
                out += twoDigits(m, t.width);
            else if (t.width == 3)
                out += std::string(MonthNames[m - 1]).substr(0, 3);
            else if (t.width == 4)
                out += MonthNames[m - 1];
            else
                out += MonthNames[m - 1][0];
            break;
        case Token::Day:
            if (t.width <= 2)
                out += twoDigits(d, t.width);
            else
                out += t.width == 3 ? std::string(DayNames[weekday]).substr(0, 3) : DayNames[weekday];
            break;
        case Token::Hour: {
            int h = hour;
            // With any AM/PM token the hour is shown on a 12-hour clock: 0 and 12 show 12, and 13
            // shows 1.
            if (hasAmPm) h = h % 12 == 0 ? 12 : h % 12;
            out += twoDigits(h, t.width);
            break;
        }
        case Token::Minute: out += twoDigits(minute, t.width); break;
        case Token::Second: out += twoDigits(second, t.width); break;
        case Token::SecondFraction: {
            if (t.width == 0) break;
            char buffer[32];
            // The fraction is zero-padded to the width, so 5 hundredths under .00 shows ".05".
            std::snprintf(buffer, sizeof buffer, ".%0*lld", t.width, fraction);
            out += buffer;
            break;
        }
        // Elapsed units count across days: 1.5 shows 36 under [h] and 2160 under [m].
        case Token::Elapsed: {
            const char unit = lower(t.text[0]);
            const long long total = days * 86400 + seconds;
            const long long v = unit == 'h' ? total / 3600 : unit == 'm' ? total / 60 : total;
            out += twoDigits(v, t.width);
            break;
        }
        case Token::AmPm:
            // 上午/下午 shows the Chinese half-day word; A/P shows the letter before or after the
            // slash, in the case it was written.
            if (t.text == "上午/下午")
                out += hour < 12 ? "上午" : "下午";
            else if (t.text == "AM/PM" || t.text == "am/pm")
                out += hour < 12 ? "AM" : "PM";
            else
                out += hour < 12 ? t.text.substr(0, 1) : t.text.substr(2, 1);
            break;
        }
    }
    return out;
}

// The value with `decimals` decimals, halves rounded away from zero as the sheet rounds them
// (after taking the value to the 15 significant digits a sheet keeps).
std::string fixedDigits(double magnitude, int decimals) {
    // Example: 0.05 with 2 decimals is kept as 0.05 and scaled and rounded to 5.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.15g", magnitude);
    const double kept = std::strtod(buffer, nullptr);
    const double scaled = std::round(kept * std::pow(10.0, decimals));
    // Beyond 2^53 the rounded integer is no longer exact, and beyond 15 decimals the scaling
    // overflows what is kept. Both cases fall back to printf rounding.
    if (scaled >= 9007199254740992.0 || decimals > 15) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, kept);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    const std::string_view digits = buffer;
    if (decimals == 0) return std::string(digits);
    const auto d = static_cast<std::size_t>(decimals);
    // Zeros in front when the value is below one, then the point before the last `d` digits.
    std::string out(digits.size() <= d ? d + 1 - digits.size() : 0, '0');
    out.append(digits);
    std::string result(out, 0, out.size() - d);
    result.push_back('.');
    result.append(out, out.size() - d, d);
    return result;
}

// Inserts a comma before each group of three counted from the right: "1234567" becomes
// "1,234,567".
std::string withThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        if ((n - i - 1) % 3 == 0 && i + 1 < n) out += ',';
    }
    return out;
}

// Renders the number pattern (0 # ? . , % E) of one section; literals around it stay in place.
std::string formatNumber(double value, const std::vector<Token>& tokens) {
    // Every Number token joins one pattern, so runs split by a literal act as one. The body is
    // placed at the first run, and later runs add only their % signs.
    std::string pattern;
    for (const Token& t : tokens)
        if (t.kind == Token::Number) pattern += t.text;
    // Each % in the pattern multiplies the value by 100.
    for (const Token& t : tokens)
        if (t.kind == Token::Number) {
            for (char c : t.text)
                if (c == '%') value *= 100;
        }
    const std::size_t e = pattern.find('E');
    const std::string mantissaPattern = pattern.substr(0, e);
    const std::size_t dot = mantissaPattern.find('.');
    const std::string intPattern = mantissaPattern.substr(0, dot);
    int decimals = 0;
    if (dot != std::string::npos)
        for (char c : mantissaPattern.substr(dot + 1)) decimals += c == '0' || c == '#' || c == '?';
    int minInt = 0;
    for (char c : intPattern) minInt += c == '0';
    // Trailing commas scale by thousands; a comma between digits groups them.
    std::size_t scaleCommas = 0;
    // Example: "#,##0," has one trailing comma, so 1234567 becomes 1234.567. Grouped by the inner
    // comma, it shows "1,235".
    while (!intPattern.empty() && scaleCommas < intPattern.size() && intPattern[intPattern.size() - 1 - scaleCommas] == ',')
        ++scaleCommas;
    for (std::size_t k = 0; k < scaleCommas; ++k) value /= 1000;
    const bool grouping = intPattern.substr(0, intPattern.size() - scaleCommas).find(',') != std::string::npos;

    std::string body;
    char buffer[400];
    if (e != std::string::npos) {
        int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
        int intDigits = std::max<int>(1, static_cast<int>(intPattern.size()));
        // Engineering-style patterns (##0.0E+0) keep the exponent a multiple of the integer width.
        if (intDigits > 1) exponent = static_cast<int>(std::floor(static_cast<double>(exponent) / intDigits)) * intDigits;
        // Engineering example: 12345 under "##0.0E+0" has exponent 4, which is floored to 3. The
        // mantissa 12.345 with one decimal then shows "12.3E+3".
        const double mantissa = value / std::pow(10.0, exponent);
        body = fixedDigits(std::fabs(mantissa), decimals);
        // The characters after E and its sign are the exponent digits, and their zeros set its
        // minimum width, at least 1. A minus always shows; a plus shows only for E+.
        const std::string expPattern = pattern.substr(e + 2);
        int expDigits = 0;
        for (char c : expPattern) expDigits += c == '0';
        std::snprintf(buffer, sizeof buffer, "%0*d", std::clamp(expDigits, 1, 9), std::abs(exponent));
        body += std::string("E") + (exponent < 0 ? "-" : (pattern[e + 1] == '+' ? "+" : "")) + buffer;
    } else {
        std::string fixed = fixedDigits(std::fabs(value), decimals);
        const std::size_t p = fixed.find('.');
        std::string intPart = fixed.substr(0, p), fracPart = p == std::string::npos ? "" : fixed.substr(p + 1);
        // Optional decimals (#) drop their trailing zeros.
        if (dot != std::string::npos) {
            const std::string fracPattern = mantissaPattern.substr(dot + 1);
            // Example: "0.0#" requires one decimal, so 1.50 shows "1.5" and 1.00 shows "1.0".
            std::size_t required = 0;
            for (std::size_t k = 0; k < fracPattern.size(); ++k)
                if (fracPattern[k] == '0') required = k + 1;
            while (fracPart.size() > required && fracPart.back() == '0') fracPart.pop_back();
        }
        // With no required integer digit, as in "#.00", 0.5 shows ".50".
        if (intPart == "0" && minInt == 0) intPart.clear();
        if (static_cast<int>(intPart.size()) < minInt)
            intPart = std::string(static_cast<std::size_t>(minInt) - intPart.size(), '0') + intPart;
        if (grouping) intPart = withThousands(intPart);
        body = intPart;
        // A pattern ending in a point keeps the point even with no decimals, so 3 under "0." shows
        // "3.".
        if (dot != std::string::npos && (!fracPart.empty() || mantissaPattern.back() == '.')) body += "." + fracPart;
    }
    std::string out;
    bool placed = false;
    for (const Token& t : tokens) {
        if (t.kind == Token::Literal) {
            out += t.text;
        } else if (t.kind == Token::Number) {
            if (!placed) out += body;
            placed = true;
            for (char c : t.text)
                if (c == '%') out += '%';
        } else {
            // Any other token, such as an AM/PM in a number section, shows the text it was written
            // with.
            out += t.text;
        }
    }
    return out;
}

}  // namespace

// Searches the table linearly; the returned view points at static storage.
std::string_view builtinNumberFormat(int id) {
    for (const Builtin& b : Builtins)
        if (b.id == id) return b.code;
    return {};
}

// Example: 123456789012 becomes "1.23457E+11" and 1.5e-10 becomes "1.5E-10"; the exponent keeps at
// least two digits.
std::string formatGeneral(double value) {
    if (value == 0) return "0";
    // NaN and infinities show as #NUM!.
    if (!std::isfinite(value)) return "#NUM!";
    const double magnitude = std::fabs(value);
    char buffer[64];
    // A standard-width column shows at most 11 characters: scientific beyond that.
    if (magnitude >= 1e11 || magnitude < 1e-9) {
        std::snprintf(buffer, sizeof buffer, "%.5E", value);
        std::string s = buffer;
        const std::size_t epos = s.find('E');
        std::string mant = s.substr(0, epos), exp = s.substr(epos + 1);
        while (mant.back() == '0') mant.pop_back();
        if (mant.back() == '.') mant.pop_back();
        const char sign = exp[0];
        exp = exp.substr(1);
        while (exp.size() > 2 && exp[0] == '0') exp.erase(0, 1);
        return mant + "E" + sign + exp;
    }
    // Whole numbers (most cells) need no floating-point formatting.
    if (value == std::trunc(value)) {
        // Whole numbers here are below 1e11, so they fit a long long.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return std::string(buffer, end);
    }
    // As many decimals as the 11 characters leave after the integer digits and the point;
    // one fewer when rounding carries into another digit.
    const int intDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const std::size_t limit = value < 0 ? 12 : 11;
    for (int decimals = std::clamp(11 - intDigits - 1, 0, 10);; --decimals) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        std::string s(buffer, end);
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        // Decimals shrink until the text fits. At zero decimals the text is returned regardless,
        // and a negative value that rounds to "-0" shows as 0.
        if (s.size() <= limit || decimals == 0) return s == "-0" ? "0" : s;
    }
}

std::u16string formatCellNumber(double value, std::string_view formatCode, bool date1904) {
    if (formatCode.empty()) return fromAscii(formatGeneral(value));
    std::vector<std::string> sections = splitSections(formatCode);
    std::string section = sections[0];
    bool negativeSection = false;
    // An empty second section does not take negatives; they fall to the first section.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        negativeSection = true;
    } else if (value == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    std::string lowered;
    for (char c : section) lowered += lower(c);
    if (lowered == "general" || lowered == "@" || lowered.empty()) return fromAscii(formatGeneral(value));
    bool isDate = false;
    const std::vector<Token> tokens = tokenize(section, isDate);
    std::string text;
    // 2958466 is the serial after 9999-12-31 in the 1900 system.
    if (isDate) {
        // Dates before the epoch or beyond 9999 show as Excel shows them: hashes.
        if (value < 0 || value >= 2958466) return u"########";
        text = formatDate(value, tokens, date1904);
    } else {
        bool hasNumber = false;
        for (const Token& t : tokens) hasNumber = hasNumber || t.kind == Token::Number;
        if (!hasNumber) {
            // A section with no number pattern shows only its literal text and leaves the value
            // out.
            for (const Token& t : tokens) text += t.text;
        } else {
            text = formatNumber(negativeSection ? std::fabs(value) : value, tokens);
            if (value < 0 && !negativeSection) {
                bool shownNonZero = false;
                for (char c : text) shownNonZero = shownNonZero || (c >= '1' && c <= '9');
                if (shownNonZero) text = "-" + text;
            }
        }
    }
    // When the UTF-8 conversion yields no value, the result is empty.
    return utf8ToUtf16(text).value_or(u"");
}

}  // namespace tessarin
