/*
 * Each member is written twice: a local header followed by its data goes into one buffer, and a
 * central directory record goes into another. finish() joins the two buffers and appends an end
 * record that points back at the directory. Members keep the order of the add calls, and offsets
 * are fixed when a member is added. Because of that, finish() changes no state and can be called
 * at any time. The free helpers at the end wrap a caller's sheet in the other parts of a minimal
 * spreadsheet package.
 */
#pragma once
// Builds zip archives in memory for the reader's tests: deflated members from strings or from a
// generator (so that a large member is never held whole), and what a damaged archive looks like.
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessarin::support {

class ZipWriter {
public:
    // `produce` appends the next piece to its argument and returns false when done.
    void addGenerated(const std::string& name, const std::function<bool(std::string&)>& produce) {
        z_stream z{};
        // Negative window bits make zlib write raw deflate with no zlib header or trailer, which
        // is the form that zip method 8 stores.
        deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // out is a 64 KiB scratch buffer. Each deflate call writes into it, and only the used part
        // is appended to compressed.
        std::string compressed, piece, out(1 << 16, '\0');
        // The CRC is extended over each piece before compression, so the stored checksum covers
        // the uncompressed content.
        uLong crc = crc32(0, nullptr, 0);
        std::uint64_t size = 0;
        bool more = true;
        while (more) {
            piece.clear();
            more = produce(piece);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
            size += piece.size();
            z.next_in = reinterpret_cast<Bytef*>(piece.data());
            z.avail_in = static_cast<uInt>(piece.size());
            int rc;
            // The loop repeats while deflate filled the scratch buffer, since more output may be
            // pending. On the last piece it also repeats until deflate reports the end of the
            // stream.
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = static_cast<uInt>(out.size());
                // Z_FINISH is passed only with the piece the producer returned false for, and that
                // piece is still compressed with it.
                rc = deflate(&z, more ? Z_NO_FLUSH : Z_FINISH);
                compressed.append(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0 || (!more && rc != Z_STREAM_END));
        }
        deflateEnd(&z);
        // size counts the uncompressed bytes, while add takes the compressed length from the
        // string it is given.
        add(name, compressed, static_cast<std::uint32_t>(crc), static_cast<std::uint32_t>(size), 8);
    }
    void addDeflated(const std::string& name, const std::string& content) {
        bool done = false;
        // The lambda hands over the whole content on its first call and returns false at once, so
        // addGenerated makes a single pass that finishes the stream.
        addGenerated(name, [&](std::string& piece) {
            if (!done) piece = content;
            done = true;
            return false;
        });
    }
    // A member whose stored checksum does not match its content.
    void addWithWrongChecksum(const std::string& name, const std::string& content) {
        // Method 0 stores the content unchanged, so both sizes equal its length and only the
        // checksum disagrees with the data.
        add(name, content, 0x12345678, static_cast<std::uint32_t>(content.size()), 0);
    }

    std::string finish() const {
        std::string out = local_;
        // The central directory begins right after the last local entry, and the end record needs
        // this offset.
        const std::uint32_t dirOffset = static_cast<std::uint32_t>(out.size());
        out += central_;
        std::string end;
        // End record: the signature, two zero disk numbers in one 4-byte field, the member count
        // for this disk and in total, the directory size, its offset, and a zero comment length.
        put(end, 0x06054b50, 4);
        put(end, 0, 4);
        put(end, count_, 2);
        put(end, count_, 2);
        put(end, static_cast<std::uint32_t>(central_.size()), 4);
        put(end, dirOffset, 4);
        put(end, 0, 2);
        return out + end;
    }

private:
    static void put(std::string& s, std::uint32_t v, int size) {
        // Writes the low `size` bytes of v, least significant first, as zip fields are
        // little-endian. For example, 0x0102 with size 2 gives 0x02 then 0x01.
        for (int i = 0; i < size; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    }
    void add(const std::string& name, const std::string& data, std::uint32_t crc, std::uint32_t size, int method) {
        // The offset is taken before anything is written, so it points at this member's local
        // header, which the central record refers to.
        const std::uint32_t offset = static_cast<std::uint32_t>(local_.size());
        put(local_, 0x04034b50, 4);
        // Local header: version 20, no flags, the method, a zero time and date, the CRC, the
        // compressed and uncompressed sizes, the name length, and no extra field.
        put(local_, 20, 2);
        put(local_, 0, 2);
        put(local_, static_cast<std::uint32_t>(method), 2);
        put(local_, 0, 4);
        put(local_, crc, 4);
        put(local_, static_cast<std::uint32_t>(data.size()), 4);
        put(local_, size, 4);
        put(local_, static_cast<std::uint32_t>(name.size()), 2);
        put(local_, 0, 2);
        local_ += name + data;
        put(central_, 0x02014b50, 4);
        put(central_, 20, 2);
        put(central_, 20, 2);
        put(central_, 0, 2);
        put(central_, static_cast<std::uint32_t>(method), 2);
        put(central_, 0, 4);
        put(central_, crc, 4);
        put(central_, static_cast<std::uint32_t>(data.size()), 4);
        put(central_, size, 4);
        put(central_, static_cast<std::uint32_t>(name.size()), 2);
        // Four zero 2-byte fields (extra length, comment length, start disk, internal attributes),
        // followed by zero external attributes.
        for (int i = 0; i < 4; ++i) put(central_, 0, 2);
        put(central_, 0, 4);
        put(central_, offset, 4);
        central_ += name;
        ++count_;
    }
    // local_ collects the local headers with their data; central_ collects the directory records,
    // which count_ counts.
    std::string local_, central_;
    std::uint32_t count_ = 0;
};

// The parts of the smallest workbook around "xl/worksheets/sheet1.xml", which the caller adds
// (and "xl/sharedStrings.xml", "xl/styles.xml" when the workbook links them).
inline void addWorkbookParts(ZipWriter& zip, bool sharedStrings, bool styles = false) {
    // The package relationships lead to xl/workbook.xml, which lists one sheet reached through
    // rId1 in the workbook's relationships.
    zip.addDeflated("_rels/.rels",
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.addDeflated("xl/workbook.xml",
                    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // rId2 and rId3 are added only on request, so the workbook does not link a part the caller
    // will not write.
    if (sharedStrings)
        rels += "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    if (styles)
        rels += "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/styles\" Target=\"styles.xml\"/>";
    zip.addDeflated("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
}

// The smallest workbook around one sheet's XML (and shared strings when given).
inline std::string minimalWorkbook(const std::string& sheetXml, const std::string& sharedStrings = {}) {
    ZipWriter zip;
    // An empty sharedStrings argument means the part is neither linked nor written.
    addWorkbookParts(zip, !sharedStrings.empty());
    zip.addDeflated("xl/worksheets/sheet1.xml", sheetXml);
    if (!sharedStrings.empty()) zip.addDeflated("xl/sharedStrings.xml", sharedStrings);
    return zip.finish();
}

}  // namespace tessarin::support
