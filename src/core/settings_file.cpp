/*
 * Reads and writes the "set" settings file by walking kSettingLines in order. readSettingsText
 * gives each row to readLine through one shared LineReader cursor and collects the lines that fell
 * back to start values. A DataError thrown by the reader ends the walk, and every remaining row
 * takes its start value. readSettingsFile adds the file check, code-page decoding and at most one
 * message box. formatSettings writes one CR LF line per row. Because the cursor is shared, rows
 * must be read in file order or every later value shifts.
 */
#include "core/settings_file.h"

#include <optional>
#include <stdexcept>

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace {

struct DataError : std::runtime_error {
    DataError() : std::runtime_error("settings data error") {}
};

// Every control character counts as blank along with space, so tabs separate tokens as spaces do.
bool isBlank(char16_t c) { return c <= u' '; }

// Sequential reading with the rules of a Pascal text file; nothing at the end of the file.
class LineReader {
public:
    explicit LineReader(std::u16string_view text) : text_(text) {}

    // The next number token; the rest of its line is skipped.
    std::optional<long long> integer() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        // At the end of the text the row counts as missing rather than as a data error.
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
        // A token that parseInteger rejects, or one outside 32 bits, throws DataError and ends the
        // whole read.
        const long long value = checked(parseInteger(text_.substr(start, pos_ - start)));
        // Anything after the number on the same line, e.g. "5 comment", is dropped together with
        // the line break.
        skipLine();
        return value;
    }

    // The rest of the current line.
    std::optional<std::u16string> line() {
        // An empty line still yields an empty string; only the end of the text yields nothing.
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u'\r' && text_[pos_] != u'\n') ++pos_;
        std::u16string result(text_.substr(start, pos_ - start));
        // A lone CR, a lone LF or CR LF each end exactly one line.
        skipBreak();
        return result;
    }

    // A whole line converted to an integer: missing, empty or non-numeric is a data error.
    long long lineInteger() {
        const auto text = line();
        // Unlike integer(), a missing line here is a data error, not a start value.
        if (!text) throw DataError();
        return checked(parseInteger(*text));
    }

private:
    // Numbers beyond 32 bits fail the conversion as a non-number does.
    static long long checked(std::optional<long long> value) {
        if (!value || *value < INT32_MIN || *value > INT32_MAX) throw DataError();
        return *value;
    }
    void skipLine() {
        while (pos_ < text_.size() && text_[pos_] != u'\r' && text_[pos_] != u'\n') ++pos_;
        skipBreak();
    }
    void skipBreak() {
        if (pos_ < text_.size() && text_[pos_] == u'\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
};

// Reads one row; false when it took its start value for a reason the user should hear of.
bool readLine(LineReader& reader, const SettingLine& row, Options& o, const Options& start) {
    const SettingValue& value = row.value;
    std::optional<long long> number;
    std::optional<std::u16string> text;
    switch (value.kind) {
    case SettingKind::Text: text = reader.line(); break;
    case SettingKind::WholeLineFlag: number = reader.lineInteger(); break;
    default: number = reader.integer(); break;
    }
    const bool present = number || text;
    // A dependent row is consumed while its switch from an earlier line is off, but the read value
    // is ignored. This counts as success, so nothing is reported.
    if (present && row.onlyWhen && !(o.*row.onlyWhen)) {
        takeStart(value, o, start);
        return true;
    }
    // takeNumber and takeText refuse values that fail the row's check, leaving the field untouched
    // for takeStart.
    if (present && (number ? takeNumber(value, *number, o) : takeText(value, std::move(*text), o))) return true;
    takeStart(value, o, start);
    // False, so the line is reported, when it was missing or was refused by a Range or Colour
    // check; a QuietRange refusal returns true silently.
    return present && value.check == SettingCheck::QuietRange;
}

}  // namespace

SettingsReport readSettingsText(std::u16string_view text, Options& options, const Options& start) {
    LineReader reader(text);
    SettingsReport report;
    std::size_t i = 0;
    // `i` lives outside the try so the handler can resume at the row that threw.
    try {
        for (; i < kSettingLines.size(); ++i)
            if (!readLine(reader, kSettingLines[i], options, start))
                report.startValueLines.push_back(kSettingLines[i].line);
    } catch (const DataError&) {
        // The failing row and all rows after it take start values; earlier rows keep what was
        // read.
        for (; i < kSettingLines.size(); ++i) takeStart(kSettingLines[i].value, options, start);
        report.status = SettingsReadStatus::DataError;
        // Lines listed before the failure are dropped, so a DataError shows only its own message.
        report.startValueLines.clear();
        return report;
    }
    if (!report.startValueLines.empty()) report.status = SettingsReadStatus::Incomplete;
    return report;
}

SettingsReadStatus parseSettings(std::u16string_view text, Options& options) {
    // The start values come from a default-constructed Options.
    return readSettingsText(text, options, Options{}).status;
}

std::u16string formatSettings(const Options& o) {
    // Its default values are the start values written for dependent rows whose switch is off.
    static const Options start;
    std::u16string out;
    out.reserve(2048);
    for (const SettingLine& row : kSettingLines) {
        const SettingValue& value = row.value;
        const OptionField& f = value.field;
        const Options& from = row.onlyWhen && row.writeStartWhenOff && !(o.*row.onlyWhen) ? start : o;
        switch (value.kind) {
        case SettingKind::Integer: {
            int v = from.*f.number;
            if (row.writtenOutside && !value.range.contains(v)) v = *row.writtenOutside;
            out += toU16(v);
            break;
        }
        case SettingKind::CheckMark: out += from.*f.flag ? u"1" : u"0"; break;
        case SettingKind::StoredFlag:
        // On is written as 1 for CheckMark and as -1 for the other switches; the reader treats any
        // non-zero number as on.
        case SettingKind::WholeLineFlag: out += from.*f.flag ? u"-1" : u"0"; break;
        case SettingKind::Text:
            // A line break inside a text would shift every later line.
            for (char16_t c : from.*f.text) out += (c == u'\r' || c == u'\n') ? u' ' : c;
            break;
        }
        out += u"\r\n";
    }
    return out;
}

std::u16string settingsStartValuesMessage(const std::vector<int>& lines) {
    std::u16string text(kSettingsStartValuesMessage);
    text += u"第";
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
        if (i > 0) text += u"、";
        // Only runs of three or more consecutive lines become a range. {8, 10, 50, 51, 52} gives
        // 第8、10、50～52行, while a pair such as 8, 9 stays as two entries.
        if (j - i >= 2) {
            text += toU16(lines[i]) + u"～" + toU16(lines[j]);
            i = j + 1;
        } else {
            text += toU16(lines[i]);
            ++i;
        }
    }
    return text + u"行";
}

SettingsReadStatus readSettingsFile(const std::filesystem::path& path, Options& options, const Codepage& codepage,
                                    Dialogs& dialogs, const Options& start) {
    std::error_code ec;
    // With the error_code overload a failing status query does not throw; it counts as missing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        dialogs.message(std::u16string(kSettingsMissingMessage), std::u16string(kSettingsErrorTitle));
        return SettingsReadStatus::Missing;
    }
    SettingsReport report;
    try {
        report = readSettingsText(codepage.fromAnsi(readWholeFile(path)), options, start);
    } catch (const FileError&) {
        for (const SettingLine& row : kSettingLines) takeStart(row.value, options, start);
        report.status = SettingsReadStatus::DataError;
    }
    if (report.status == SettingsReadStatus::DataError)
        dialogs.message(std::u16string(kSettingsDataErrorMessage), std::u16string(kSettingsErrorTitle));
    if (report.status == SettingsReadStatus::Incomplete)
        dialogs.message(settingsStartValuesMessage(report.startValueLines), std::u16string(kSettingsErrorTitle));
    return report.status;
}

void writeSettingsFile(const std::filesystem::path& path, const Options& options, const Codepage& codepage) {
    // The text is formatted and converted before the write starts, so a failure there leaves the
    // file untouched.
    writeFileAtomically(path, codepage.toAnsi(formatSettings(options)));
}

}  // namespace tessarin
