/*
 * Reads a spreadsheet's cells into a SheetData: texts in one UTF-16 pool, each cell holding its
 * position and a span in it. readXlsx walks the package in a fixed order: package relationships,
 * workbook, workbook relationships, styles, the active sheet, then shared strings. All parts draw
 * on one InflateBudget. While the sheet streams through the XML reader, Sheet keeps only the cells
 * the import will take and prunes the rest. Only the shared strings those cells use are then read,
 * and each such cell is rewritten to point at its copy in the pool. readCsv fills the same
 * structure from comma-separated text, and orderedCellTexts lays any SheetData out as a grid in
 * row or column order.
 */
#include "listtools/sheet_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

#include "base/text.h"
#include "base/xml_reader.h"
#include "base/zip_reader.h"
#include "listtools/number_format.h"

namespace tessarin {

namespace {

using K = SpreadsheetError::Kind;

// Used for every kind of malformed content, so callers only have to tell Damaged apart from
// NotSpreadsheet and TooLarge.
[[noreturn]] void damaged(const std::string& what) { throw SpreadsheetError(K::Damaged, what); }

// "_xHHHH_" escapes of the file format stand for one UTF-16 unit each (Excel writes CR as _x000D_).
std::u16string decodeXstring(std::string_view utf8) {
    // Input that is not valid UTF-8 decodes to an empty text; most strings hold no "_x" and return
    // without the second pass.
    std::u16string out = utf8ToUtf16(utf8).value_or(u"");
    if (out.find(u"_x") == std::u16string::npos) return out;
    std::u16string decoded;
    decoded.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // An escape is seven units, from '_' at i to '_' at i + 6, so i + 6 must still be inside
        // the text.
        if (out[i] == u'_' && i + 6 < out.size() && out[i + 1] == u'x' && out[i + 6] == u'_') {
            unsigned v = 0;
            bool hex = true;
            // The four units between "_x" and the closing '_' are read as hex, e.g. "_x0041_"
            // gives v = 0x0, 0x0, 0x4, 0x41, the unit 'A'.
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const char16_t c = out[k];
                const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
                              : c >= u'A' && c <= u'F'                                  ? c - u'A' + 10
                                                                                         : -1;
                // One non-hex unit rejects the whole escape; its '_' is then copied as plain text
                // and scanning resumes at the next unit.
                hex = hex && d >= 0;
                v = v << 4 | static_cast<unsigned>(d < 0 ? 0 : d);
            }
            if (hex) {
                decoded.push_back(static_cast<char16_t>(v));
                // Together with the loop's ++i this skips all seven units of the escape.
                i += 6;
                continue;
            }
        }
        decoded.push_back(out[i]);
    }
    return decoded;
}

// "AB12" -> column 28, row 12. False when it is not a cell reference.
bool parseReference(std::string_view ref, std::uint32_t& row, std::uint32_t& column) {
    std::size_t i = 0;
    std::uint64_t c = 0, r = 0;
    // Letters are a base-26 number without a zero digit, case folded by | 0x20: "AB" gives 1 * 26
    // + 2 = 28. The check inside the loop stops long runs of letters before they can overflow.
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        c = c * 26 + static_cast<std::uint64_t>((ref[i] | 0x20) - 'a' + 1);
        if (c > 16384) return false;
        ++i;
    }
    // No letters (for example "$A$1" or "12") or no digits ("AB") is not a reference.
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9') return false;
        r = r * 10 + static_cast<std::uint64_t>(ref[i] - '0');
        // Limits are the format's 16384 columns and 1048576 rows; row 0 is rejected after the
        // loop.
        if (r > 1048576) return false;
    }
    if (r == 0) return false;
    row = static_cast<std::uint32_t>(r);
    column = static_cast<std::uint32_t>(c);
    return true;
}

// The whole text must be one decimal number: "12x", "" and "+3" give nullopt, while "-3" parses.
std::optional<long long> parseIndex(std::string_view text) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// What all parts of a workbook may still inflate to.
struct InflateBudget {
    // Each part's inflated size is subtracted once the part has been read.
    std::uint64_t left;
};

// The XML reader holds a whole tag (with its attributes) or comment until its end: none of the
// files' own is anywhere near this long, and a made-up one must not make the reader hold the part.
constexpr std::uint64_t XmlTokenLimit = 16u << 20;

// Reads a whole part through the XML reader as it inflates, in pieces, within the budget.
void parsePart(const ZipArchive& zip, const std::string& name, InflateBudget& budget, XmlHandler& handler) {
    // The parser is fed each piece as it inflates, so no whole part is ever held in memory; the
    // remaining budget is handed to the zip reader as this part's limit.
    XmlParser parser(handler);
    std::uint64_t produced = 0;
    zip.read(name, budget.left, [&](std::string_view piece) {
        produced += piece.size();
        parser.feed(piece, false);
        // Checked after every piece, so a tag that never ends is rejected once the bytes held for
        // it pass the limit.
        if (parser.unreportedBytes() > XmlTokenLimit) damaged(name + ": an XML tag or comment longer than 16 MB");
    });
    // The final empty feed tells the parser the input has ended.
    parser.feed({}, true);
    budget.left -= produced;
}

// Relationship targets by id, and by type suffix ("/sharedStrings").
struct Relationships final : XmlHandler {
    std::map<std::string, std::string> byId;
    std::map<std::string, std::string> byType;
    // Only Relationship elements with a Target count; a later entry with the same Id or type
    // suffix replaces the earlier one.
    void startElement(std::string_view name, const XmlAttributes& a) override {
        if (name != "Relationship") return;
        const char* id = a.get("Id");
        const char* target = a.get("Target");
        const char* type = a.get("Type");
        if (!target) return;
        if (id) byId[id] = target;
        if (type) {
            std::string_view t(type);
            // The key is the Type from its last '/' on, e.g. ".../officeDocument" gives
            // "/officeDocument"; a Type without '/' is kept whole.
            byType[std::string(t.substr(t.rfind('/') == std::string_view::npos ? 0 : t.rfind('/')))] = target;
        }
    }
    void endElement(std::string_view) override {}
    void text(std::string_view) override {}
};

struct Workbook final : XmlHandler {
    std::vector<std::string> sheetIds;
    int activeTab = 0;
    bool date1904 = false;
    void startElement(std::string_view name, const XmlAttributes& a) override {
        if (name == "sheet") {
            const char* id = a.get("id");
            // A sheet without an id still takes its place, so positions here stay aligned with
            // activeTab.
            sheetIds.push_back(id ? id : "");
        } else if (name == "workbookView") {
            // An unparseable activeTab gives 0; a negative one becomes a huge size_t later and so
            // also falls back to the first sheet.
            if (const char* tab = a.get("activeTab")) activeTab = static_cast<int>(parseIndex(tab).value_or(0));
        } else if (name == "workbookPr") {
            const char* v = a.get("date1904");
            date1904 = v && (std::string_view(v) == "1" || std::string_view(v) == "true");
        }
    }
    void endElement(std::string_view) override {}
    void text(std::string_view) override {}
};

struct Styles final : XmlHandler {
    // Keyed by numFmtId; an unparseable id lands under -1.
    std::map<int, std::string> customFormats;
    std::vector<int> cellFormatIds;  // numFmtId of each cellXfs entry
    bool inCellXfs = false;
    void startElement(std::string_view name, const XmlAttributes& a) override {
        if (name == "numFmt") {
            const char* id = a.get("numFmtId");
            const char* code = a.get("formatCode");
            if (id && code) customFormats[static_cast<int>(parseIndex(id).value_or(-1))] = code;
        } else if (name == "cellXfs") {
            // Only xf elements between the start and end of cellXfs are cell formats; the flag
            // keeps other xf elements out of the list.
            inCellXfs = true;
        } else if (name == "xf" && inCellXfs) {
            const char* id = a.get("numFmtId");
            cellFormatIds.push_back(id ? static_cast<int>(parseIndex(id).value_or(0)) : 0);
        }
    }
    void endElement(std::string_view name) override {
        if (name == "cellXfs") inCellXfs = false;
    }
    void text(std::string_view) override {}

    // A cell's s attribute indexes cellXfs; an index past the list gives an empty format, which
    // the caller treats as General. A custom format wins over a built-in one with the same id.
    std::string_view formatOf(std::size_t style) const {
        if (style >= cellFormatIds.size()) return {};
        const int id = cellFormatIds[style];
        if (auto found = customFormats.find(id); found != customFormats.end()) return found->second;
        return builtinNumberFormat(id);
    }
};

// Shared strings: the text runs of each <si>, without phonetic runs; only those at the indexes
// asked for (sorted) are kept, in that order, appended to the sheet's pool.
struct SharedStrings final : XmlHandler {
    // wanted is sorted and unique. spans.size() is the number kept so far, so wanted[spans.size()]
    // is the next index sought: with wanted {2, 5} the si elements 0 and 1 are skipped, 2 is kept,
    // then 3 and 4 skipped, 5 kept.
    SharedStrings(const std::vector<std::uint32_t>& wanted, std::u16string& pool) : wanted(wanted), pool(pool) {}
    const std::vector<std::uint32_t>& wanted;
    std::u16string& pool;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;  // offset and length in the pool
    // The number of si elements seen, i.e. the size of the table, used later to check indexes.
    std::uint64_t count = 0;
    // The UTF-8 of all t runs of the current si, rich text runs joined, decoded only when the si
    // ends.
    std::string current;
    // A depth counter, so t runs inside phonetic runs, nested or not, are left out.
    int phonetic = 0;
    bool inText = false;
    bool keep = false;
    void startElement(std::string_view name, const XmlAttributes&) override {
        if (name == "si") {
            current.clear();
            keep = spans.size() < wanted.size() && wanted[spans.size()] == count;
        } else if (name == "rPh") {
            ++phonetic;
        } else if (name == "t" && phonetic == 0) {
            inText = true;
        }
    }
    void endElement(std::string_view name) override {
        if (name == "si") {
            if (keep) {
                const std::u16string text = decodeXstring(current);
                // The span starts at the pool's size before the append, so earlier texts keep
                // their offsets.
                spans.emplace_back(static_cast<std::uint32_t>(pool.size()), static_cast<std::uint32_t>(text.size()));
                pool += text;
            }
            keep = false;
            ++count;
        } else if (name == "rPh") {
            --phonetic;
        } else if (name == "t") {
            inText = false;
        }
    }
    void text(std::string_view utf8) override {
        if (inText && keep) current.append(utf8);
    }
};

struct Sheet final : XmlHandler {
    const Styles& styles;
    bool date1904;
    // How many cells, in the import's order, keep their texts.
    const std::uint64_t cellsKept;
    // How many cells the sheet may hold at all, kept or not.
    const std::uint64_t cellLimit;
    const SheetOrder order;
    SheetData data;
    std::uint64_t cellsRead = 0;
    // The cell count at which prune runs next, so the list cannot grow far past what is kept
    // before dropped cells are removed.
    std::size_t pruneAt;
    bool keep = false;  // the cell being read may be among those imported

    // The cell being read.
    std::uint32_t row = 0, column = 0;
    std::uint32_t rowNumber = 0;  // of the current <row>
    std::uint32_t lastColumnInRow = 0;
    char type = 'n';  // the first letter of the cell type: n s b e d, "str" and "inlineStr" as S and I
    std::size_t style = 0;
    std::string value;
    std::string inlineText;
    int phonetic = 0;
    enum { None, Value, InlineText } collecting = None;
    bool inInline = false;

    Sheet(const Styles& st, bool d1904, std::size_t kept, std::uint64_t limit, SheetOrder order)
        : styles(st), date1904(d1904), cellsKept(kept), cellLimit(limit), order(order), pruneAt(kept + 1024) {}

    // Among the first `cellsKept` cells in the order. The range only grows as cells are read, so a
    // cell outside now stays outside.
    bool imported(std::uint32_t r, std::uint32_t c) const {
        // Row by row the cell's index is (r - 1) * lastColumn + (c - 1): with lastColumn 3 and
        // cellsKept 5, B2 is 1 * 3 + 1 = 4 and kept, C2 is 5 and not. Either accepts a cell that
        // either order takes.
        return (order != SheetOrder::ByColumns && (std::uint64_t{r} - 1) * data.lastColumn + (c - 1) < cellsKept) ||
               (order != SheetOrder::ByRows && (std::uint64_t{c} - 1) * data.lastRow + (r - 1) < cellsKept);
    }

    // Drops the texts of cells the grown range has pushed out of what is imported.
    void prune() {
        // The pool is rebuilt with only the texts of cells still imported; shared cells carry only
        // an index and need no pool text.
        std::vector<SheetCell> cells;
        std::u16string pool;
        for (const SheetCell& cell : data.cells) {
            if (!imported(cell.row, cell.column)) continue;
            SheetCell kept = cell;
            if (!cell.shared) {
                kept.offset = static_cast<std::uint32_t>(pool.size());
                pool.append(data.pool, cell.offset, cell.length);
            }
            cells.push_back(kept);
        }
        data.cells = std::move(cells);
        data.pool = std::move(pool);
        data.pool.shrink_to_fit();
        // The next prune waits until another cellsKept + 1024 cells have been added, so pruning
        // does not repeat on every cell.
        pruneAt = data.cells.size() + cellsKept + 1024;
    }

    void startElement(std::string_view name, const XmlAttributes& a) override {
        if (name == "dimension") {
            // The used range the file states: room for its cells up front (a hint only, capped:
            // the cells themselves decide).
            const char* ref = a.get("ref");
            const std::string_view range = ref ? ref : "";
            std::uint32_t lastRow = 0, lastColumn = 0;
            // The last reference of "A1:C10" is C10, giving room for 10 * 3 = 30 cells; a single
            // reference is used as it stands. At most the cells kept and at most 1 << 18.
            if (parseReference(range.substr(range.find(':') == std::string_view::npos ? 0 : range.find(':') + 1), lastRow,
                               lastColumn))
                data.cells.reserve(std::min<std::size_t>(std::size_t{lastRow} * lastColumn, std::min<std::size_t>(cellsKept, 1u << 18)));
        } else if (name == "row") {
            const char* r = a.get("r");
            // A row without r follows the previous one; an r that does not parse gives 0 and is
            // rejected just below.
            rowNumber = r ? static_cast<std::uint32_t>(parseIndex(r).value_or(0)) : rowNumber + 1;
            if (rowNumber == 0 || rowNumber > 1048576) damaged("row number out of range");
            lastColumnInRow = 0;
        } else if (name == "c") {
            const char* r = a.get("r");
            if (r) {
                if (!parseReference(r, row, column)) damaged(std::string("bad cell reference ") + r);
            } else {
                // A cell without r lies in the current row, or row 1 before any row, in the column
                // after the previous cell of that row.
                row = rowNumber == 0 ? 1 : rowNumber;
                column = lastColumnInRow + 1;
            }
            lastColumnInRow = column;
            // Every cell counts against the limit, including those whose texts are dropped.
            if (++cellsRead > cellLimit)
                throw SpreadsheetError(K::TooLarge, "more than " + std::to_string(cellLimit) + " cells");
            // A cell with a format and no value still counts for the used range, as Excel counts it.
            data.lastRow = std::max(data.lastRow, row);
            data.lastColumn = std::max(data.lastColumn, column);
            // Decided after the extents include this cell, since its own row or column may widen
            // the range.
            keep = imported(row, column);
            // Pruning before this cell is added means the cell is judged later with the range it
            // has then.
            if (data.cells.size() >= pruneAt) prune();
            const std::string_view t = a.get("t") ? a.get("t") : "n";
            // "str" and "inlineStr" share a first letter with "s" and "i", hence their own codes.
            // A missing or empty t is a number, and an unknown type also takes the number path.
            type = t == "str" ? 'S' : t == "inlineStr" ? 'I' : t.empty() ? 'n' : t[0];
            const char* s = a.get("s");
            style = s ? static_cast<std::size_t>(parseIndex(s).value_or(0)) : 0;
            value.clear();
            inlineText.clear();
        } else if (name == "v") {
            // Values of cells that are not kept are never buffered.
            if (keep) collecting = Value;
        } else if (name == "is") {
            inInline = true;
        } else if (name == "rPh") {
            ++phonetic;
        } else if (name == "t" && inInline && phonetic == 0 && keep) {
            collecting = InlineText;
        }
    }

    void endElement(std::string_view name) override {
        // Either end stops collecting; no value or text spans both.
        if (name == "v" || name == "t") {
            collecting = None;
        } else if (name == "is") {
            inInline = false;
        } else if (name == "rPh") {
            --phonetic;
        } else if (name == "c") {
            // Cells not kept leave nothing in the data, though they already counted for the used
            // range.
            if (keep) finishCell();
            keep = false;
        }
    }

    void text(std::string_view utf8) override {
        if (collecting == Value) value.append(utf8);
        else if (collecting == InlineText) inlineText.append(utf8);
    }

    void finishCell() {
        switch (type) {
        case 's':
            if (!value.empty()) {
                // Checked against the table once it is read.
                const auto index = parseIndex(value);
                // Only the range a SheetCell offset can hold is checked here; the table's real
                // size is known only after the sheet is read.
                if (!index || *index < 0 || *index > UINT32_MAX) damaged("shared string index out of range: " + value);
                data.addShared(row, column, static_cast<std::uint32_t>(*index));
            }
            return;
        case 'I': addText(decodeXstring(inlineText)); return;
        case 'S':
        case 'e': addText(decodeXstring(value)); return;
        case 'b':
            // "1" or "true" show as TRUE, any other non-empty value as FALSE.
            if (!value.empty()) addText(value == "1" || value == "true" ? u"TRUE" : u"FALSE");
            return;
        // Date values are shown as the text the file holds.
        case 'd': addText(utf8ToUtf16(value).value_or(u"")); return;
        default:
            break;
        }
        if (value.empty()) return;
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // strtod must take the whole value; "12abc" is rejected.
        if (end != value.c_str() + value.size()) damaged("bad number " + value);
        const std::string_view format = styles.formatOf(style);
        if (format.empty() || format == "General") {
            // The common case without a detour through UTF-16 strings.
            const std::string shown = formatGeneral(number);
            data.cells.push_back({row, column, static_cast<std::uint32_t>(data.pool.size()),
                                  static_cast<std::uint32_t>(shown.size()), false});
            // The General text goes into the pool byte by byte as UTF-16 units.
            data.pool.append(shown.begin(), shown.end());
        } else {
            addText(formatCellNumber(number, format, date1904));
        }
    }

    void addText(std::u16string_view text) {
        // An empty text adds no cell; the cell still counts for the used range.
        if (!text.empty()) data.add(row, column, text);
    }
};

std::string resolve(const std::string& base, const std::string& target) {
    // A target starting with '/' is from the package root.
    if (!target.empty() && target[0] == '/') return target.substr(1);
    std::string folder = base.substr(0, base.rfind('/') + 1);
    std::string rest = target;
    // Each "../" drops one folder from the base: from "xl/workbook.xml", "../docProps/app.xml"
    // gives folder "xl/", then "xl", then "", and so "docProps/app.xml".
    while (rest.rfind("../", 0) == 0) {
        rest.erase(0, 3);
        if (!folder.empty()) folder.pop_back();
        folder = folder.substr(0, folder.rfind('/') + 1);
    }
    return folder + rest;
}

std::string relsOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a part without a folder gives
    // "_rels/<name>.rels".
    return folder + "_rels/" + file + ".rels";
}

}  // namespace

SheetData readXlsx(std::string bytes, std::uint64_t inflateLimit, std::size_t cellsKept, std::uint64_t cellLimit,
                   SheetOrder order) {
    try {
        const ZipArchive zip(std::move(bytes));
        InflateBudget budget{inflateLimit};
        Relationships root;
        // Checked first so a zip that is not a workbook is reported as NotSpreadsheet, not
        // Damaged.
        if (!zip.contains("_rels/.rels")) throw SpreadsheetError(K::NotSpreadsheet, "no package relationships");
        parsePart(zip, "_rels/.rels", budget, root);
        const auto office = root.byType.find("/officeDocument");
        if (office == root.byType.end()) throw SpreadsheetError(K::NotSpreadsheet, "no workbook");
        const std::string workbookPart = resolve("", office->second);

        Workbook workbook;
        parsePart(zip, workbookPart, budget, workbook);
        Relationships links;
        parsePart(zip, relsOf(workbookPart), budget, links);
        if (workbook.sheetIds.empty()) damaged("workbook without sheets");
        // An activeTab past the sheets, or negative, gives the first sheet.
        const std::size_t tab = static_cast<std::size_t>(workbook.activeTab) < workbook.sheetIds.size()
                                    ? static_cast<std::size_t>(workbook.activeTab)
                                    : 0;
        // A sheet without an id has "" here, which the sheet part lookup just below does not find
        // unless a relationship has that Id.
        const auto sheetLink = links.byId.find(workbook.sheetIds[tab]);
        if (sheetLink == links.byId.end()) damaged("sheet part missing");

        Styles styles;
        // Without a styles part every number is shown in General format.
        if (auto s = links.byType.find("/styles"); s != links.byType.end())
            parsePart(zip, resolve(workbookPart, s->second), budget, styles);

        // The sheet before its shared strings: then only the strings of the cells imported are kept.
        Sheet sheet(styles, workbook.date1904, cellsKept, cellLimit, order);
        parsePart(zip, resolve(workbookPart, sheetLink->second), budget, sheet);
        // Cells added before the range last grew may since have left the imported part; this last
        // prune drops them before their shared strings are asked for.
        sheet.prune();
        SheetData data = std::move(sheet.data);

        std::vector<std::uint32_t> wanted;
        for (const SheetCell& cell : data.cells)
            if (cell.shared) wanted.push_back(cell.offset);
        std::sort(wanted.begin(), wanted.end());
        // Each index once, sorted, as SharedStrings requires.
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        // Each cell of a shared string points at its one copy in the pool.
        SharedStrings shared(wanted, data.pool);
        // When the sheet has shared cells but the workbook lists no shared strings, count stays 0
        // and each such cell is rejected below.
        if (!wanted.empty()) {
            if (auto s = links.byType.find("/sharedStrings"); s != links.byType.end())
                parsePart(zip, resolve(workbookPart, s->second), budget, shared);
        }
        for (SheetCell& cell : data.cells) {
            if (!cell.shared) continue;
            // offset < count means that si was read; as wanted is sorted and every smaller wanted
            // index was kept first, spans[at] exists.
            if (cell.offset >= shared.count) damaged("shared string index out of range: " + std::to_string(cell.offset));
            // The offset is in wanted, so lower_bound finds it exactly; its position is its span's
            // position.
            const auto at = std::lower_bound(wanted.begin(), wanted.end(), cell.offset) - wanted.begin();
            // The cell becomes an ordinary pool cell, so data.shared stays empty and text() reads
            // only the pool.
            cell = {cell.row, cell.column, shared.spans[static_cast<std::size_t>(at)].first,
                    shared.spans[static_cast<std::size_t>(at)].second, false};
        }
        return data;
    } catch (const ZipError& e) {
        // NotZip maps to NotSpreadsheet and TooLarge keeps its kind; any other zip error counts as
        // damage.
        switch (e.kind()) {
        case ZipError::Kind::NotZip: throw SpreadsheetError(K::NotSpreadsheet, e.what());
        case ZipError::Kind::TooLarge: throw SpreadsheetError(K::TooLarge, e.what());
        default: throw SpreadsheetError(K::Damaged, e.what());
        }
    } catch (const XmlError& e) {
        throw SpreadsheetError(K::Damaged, e.what());
    }
}

SheetData readCsv(const std::string& bytes, const Codepage& codepage) {
    std::string_view text(bytes);
    // The UTF-8 mark is dropped and makes the file UTF-8 even if some bytes are invalid.
    const bool marked = text.starts_with("\xEF\xBB\xBF");
    if (marked) text.remove_prefix(3);
    // Without the mark, the whole text must be valid UTF-8, else every field goes through the ANSI
    // code page.
    const bool utf8 = marked || isValidUtf8(text);
    const auto decode = [&](std::string_view field) {
        // A damaged character in a file marked as UTF-8 is shown as such, not the field dropped.
        return utf8 ? utf8ToUtf16Lossy(field) : codepage.fromAnsi(field);
    };
    SheetData data;
    std::uint32_t row = 1, column = 1;
    std::string field;
    bool any = false;
    // Empty fields add no cell but still widen the used range; "a,,b" gives cells in columns 1 and
    // 3 with lastColumn 3.
    auto endField = [&] {
        if (!field.empty()) data.add(row, column, decode(field));
        data.lastColumn = std::max(data.lastColumn, column);
        data.lastRow = std::max(data.lastRow, row);
        field.clear();
        ++column;
    };
    for (std::size_t i = 0; i < text.size();) {
        any = true;
        const char c = text[i];
        // A quote opens a quoted field only at the field's start; later quotes are plain
        // characters.
        if (c == '"' && field.empty()) {
            // A quoted field: "" is one quote; line breaks belong to the field.
            ++i;
            // An unclosed quote takes the rest of the file into the field; text after the closing
            // quote joins the same field, so "a"b gives ab.
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else if (c == ',') {
            endField();
            ++i;
        } else if (c == '\r' || c == '\n') {
            endField();
            // CRLF counts as one break, a lone CR or LF as one each; an empty line still counts as
            // a row of the used range.
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            ++row;
            column = 1;
            // Reset so that a break at the end of the file adds no empty row.
            any = false;
        } else {
            field += c;
            ++i;
        }
    }
    // Ends a last line that has no break after it.
    if (any) endField();
    return data;
}

// Sorts the cells in place, so the caller's SheetData is reordered; the views point into its pool
// and shared strings and last as long as it does.
std::vector<std::u16string_view> orderedCellTexts(SheetData& sheet, bool byRows, std::size_t limit) {
    auto& cells = sheet.cells;
    const auto key = [byRows](const SheetCell& c) {
        return byRows ? std::pair{c.row, c.column} : std::pair{c.column, c.row};
    };
    const auto before = [&](const SheetCell& a, const SheetCell& b) { return key(a) < key(b); };
    // Sheets list their cells row by row already.
    if (!std::is_sorted(cells.begin(), cells.end(), before)) std::sort(cells.begin(), cells.end(), before);
    std::vector<std::u16string_view> out;
    out.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>(limit, static_cast<std::uint64_t>(sheet.lastRow) * sheet.lastColumn)));
    const std::uint32_t outer = byRows ? sheet.lastRow : sheet.lastColumn;
    const std::uint32_t inner = byRows ? sheet.lastColumn : sheet.lastRow;
    std::size_t next = 0;
    // Walks every grid position with one cursor over the sorted cells: with lastRow 2, lastColumn
    // 2 and cells A1 and B2, row by row, it gives A1's text, empty, empty, B2's text.
    for (std::uint32_t i = 1; i <= outer && out.size() < limit; ++i) {
        for (std::uint32_t j = 1; j <= inner && out.size() < limit; ++j) {
            while (next < cells.size() && key(cells[next]) < std::pair{i, j}) ++next;
            if (next < cells.size() && key(cells[next]) == std::pair{i, j})
                out.push_back(sheet.text(cells[next++]));
            else
                out.emplace_back();
        }
    }
    return out;
}

}  // namespace tessarin
