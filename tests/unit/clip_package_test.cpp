/*
 * Checks the package codec on hand-built byte streams, and its use on a fake clipboard. A stream
 * is a list-begin byte 0x01, then for each record a tagged integer format number, a tagged name, a
 * tagged size and that many data bytes, and then a 0x00 end marker. The codec tests compare
 * encodePackage and decodePackage with these streams, including the rarer forms and damaged input.
 * The clipboard tests run capturePackage and restorePackage against FakeClipboard on a
 * FakeEventLoop. They check which formats are kept, that the clipboard is closed afterwards, that
 * a damaged package is refused before any open, and that registered formats are restored by name.
 * A wrapper clipboard reports a block too large to hold, to check that captureOpenClipboard
 * measures blocks before it copies them.
 */
#include "core/clip_package.h"

#include <gtest/gtest.h>

#include "fakes/fake_clipboard.h"
#include "fakes/fake_event_loop.h"
#include "fakes/iconv_codepage.h"

namespace tessarin {
namespace {

using fakes::FakeClipboard;
using fakes::FakeEventLoop;
using fakes::FakeFormat;

// Joins the parts in order into one byte vector, so a case can splice hand-written tags around the
// bytes it varies.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(ClipPackageCodec, WritesTheDocumentedUnicodeTextRecord) {
    // Laid out as 0x01 list begin, then 0x02 0x0D for the format as a one-byte integer and 0x06
    // 0x00 for an empty short name. Then 0x02 0x06 gives the data size, followed by the six data
    // bytes and the 0x00 end marker.
    const Bytes expected{0x01, 0x02, 0x0D, 0x06, 0x00, 0x02, 0x06, 0x61, 0x00, 0x62, 0x00, 0x00, 0x00, 0x00};
    const std::vector<PackageRecord> records{{cf::UnicodeText, u"", {0x61, 0x00, 0x62, 0x00, 0x00, 0x00}}};
    EXPECT_EQ(encodePackage(records), expected);
    EXPECT_EQ(decodePackage(expected), records);
    // An empty record list still writes the list-begin and end bytes, and those two bytes alone
    // decode to no records.
    EXPECT_EQ(encodePackage({}), (Bytes{0x01, 0x00}));
    EXPECT_TRUE(decodePackage({0x01, 0x00}).empty());
}

// Integers take the smallest signed form; reading all three forms gives the value back.
TEST(ClipPackageCodec, IntegerFormsAtTheirBoundaries) {
    struct Case {
        std::int64_t value;
        Bytes encoded;
    };
    // Each pair sits at the edge of a form: 0x02 holds one signed byte, and 0x03 and 0x04 hold two
    // and four little-endian bytes. So 128 needs 0x03 as 0x80 0x00, while 32768 and 0xC123 need
    // 0x04.
    const Case cases[] = {
        {-128, {0x02, 0x80}},
        {127, {0x02, 0x7F}},
        {-129, {0x03, 0x7F, 0xFF}},
        {128, {0x03, 0x80, 0x00}},
        {32767, {0x03, 0xFF, 0x7F}},
        {32768, {0x04, 0x00, 0x80, 0x00, 0x00}},
        {-32769, {0x04, 0xFF, 0x7F, 0xFF, 0xFF}},
        {0xC123, {0x04, 0x23, 0xC1, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // As the format number of a record with a one-byte block.
        const Bytes stream = concat({{0x01}, c.encoded, {0x06, 0x00, 0x02, 0x01, 0xAA, 0x00}});
        // The integer is spliced in as the format, followed by an empty name, size 1, the data
        // byte 0xAA and the end marker.
        const auto records = decodePackage(stream);
        ASSERT_EQ(records.size(), 1u);
        // So -128 comes back as 0xFF80 and -129 as 0xFF7F.
        EXPECT_EQ(records[0].format, static_cast<std::uint16_t>(c.value));  // format numbers are 16 bits
        // A negative value reads back as a large 16-bit number, 0xFF80 for -128, which encodes in
        // the four-byte form. So only non-negative values are expected to reproduce the stream
        // byte for byte.
        if (c.value >= 0) {
            EXPECT_EQ(encodePackage(records), stream);
        }
    }
    // Sizes above 127 and 32767 bytes take the wider forms too.
    for (std::size_t size : {127u, 128u, 32767u, 32768u}) {
        SCOPED_TRACE(size);
        // A Dib record whose data is size copies of 0x5A, so only the width of the size integer
        // changes between rounds.
        const std::vector<PackageRecord> records{{cf::Dib, u"", Bytes(size, 0x5A)}};
        const Bytes stream = encodePackage(records);
        const std::uint8_t sizeTag = stream[5];  // after 01, 02 08, 06 00
        // 127 stays one byte, 128 and 32767 take the two-byte form, and 32768 takes the four-byte
        // form.
        EXPECT_EQ(sizeTag, size <= 127 ? 0x02 : size <= 32767 ? 0x03 : 0x04);
        EXPECT_EQ(decodePackage(stream), records);
    }
}

TEST(ClipPackageCodec, NamesAreWrittenAsAsciiOrUtf8AndAllFourStringFormsRead) {
    const std::vector<PackageRecord> ascii{{0xC0F0, u"HTML Format", {0x01}}};
    // 0xC0F0 is above 32767, so the format takes the 0x04 form and five bytes, and the name starts
    // at offset 6.
    const Bytes asciiStream = encodePackage(ascii);
    // Short form: tag 0x06, a one-byte length of 11, then the ASCII characters, 13 bytes in all.
    const Bytes asciiName{0x06, 11, 'H', 'T', 'M', 'L', ' ', 'F', 'o', 'r', 'm', 'a', 't'};
    EXPECT_EQ(Bytes(asciiStream.begin() + 6, asciiStream.begin() + 6 + 13), asciiName);

    const std::vector<PackageRecord> chinese{{0xC0F1, u"格式", {0x01}}};
    const Bytes chineseStream = encodePackage(chinese);
    // A name outside ASCII is written in the UTF-8 form: tag 0x14, a four-byte little-endian byte
    // count of 6, then the six UTF-8 bytes of the two characters.
    const Bytes utf8Name{0x14, 0x06, 0x00, 0x00, 0x00, 0xE6, 0xA0, 0xBC, 0xE5, 0xBC, 0x8F};
    EXPECT_EQ(Bytes(chineseStream.begin() + 6, chineseStream.begin() + 6 + 11), utf8Name);
    EXPECT_EQ(decodePackage(chineseStream), chinese);

    struct Case {
        const char* label;
        Bytes name;
        std::u16string expected;
    };
    // The long form 0x0C carries a four-byte length for single-byte text, and the UTF-16 form 0x12
    // counts code units (two here), not bytes.
    const Case cases[] = {
        {"short", {0x06, 0x03, 'R', 'T', 'F'}, u"RTF"},
        {"long", {0x0C, 0x03, 0x00, 0x00, 0x00, 'R', 'T', 'F'}, u"RTF"},
        {"utf8", {0x14, 0x06, 0x00, 0x00, 0x00, 0xE6, 0xA0, 0xBC, 0xE5, 0xBC, 0x8F}, u"格式"},
        {"utf16", {0x12, 0x02, 0x00, 0x00, 0x00, 0x3C, 0x68, 0x0F, 0x5F}, u"格式"},
        {"empty", {0x06, 0x00}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each name sits in a record with format 0x0D and the single data byte 0x7E, so a misread
        // name length would also show in the data check.
        const auto records = decodePackage(concat({{0x01, 0x02, 0x0D}, c.name, {0x02, 0x01, 0x7E, 0x00}}));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].name, c.expected);
        EXPECT_EQ(records[0].data, Bytes{0x7E});
    }
}

// Streams that the program would not write itself (a narrower integer form than needed, a name in
// UTF-16 or as Latin-1 bytes) decode to records that encode to a stream decoding the same again.
TEST(ClipPackageCodec, UnusualFormsDecodeToRecordsThatRoundTrip) {
    struct Case {
        const char* label;
        Bytes format, name;
        std::uint32_t expectedFormat;
        std::u16string expectedName;
    };
    // The first three cases vary the format. 0xA5 is -91 as a signed byte and widens to 0xFFA5,
    // while the four-byte value 0xFFFF000D keeps only its low 16 bits. The rest vary the name:
    // unpaired surrogates stay as single code units, a pair becomes one character, and short-form
    // bytes above 0x7F are taken as Latin-1.
    const Case cases[] = {
        {"8-bit A5", {0x02, 0xA5}, {0x06, 0x00}, 0xFFA5, u""},
        {"16-bit C000", {0x03, 0x00, 0xC0}, {0x06, 0x00}, 0xC000, u""},
        {"32-bit negative", {0x04, 0x0D, 0x00, 0xFF, 0xFF}, {0x06, 0x00}, 0x000D, u""},
        {"lone high surrogate", {0x02, 0x0D}, {0x12, 0x02, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0xD8}, 0x0D, u"A\xD800"},
        {"lone low surrogate", {0x02, 0x0D}, {0x12, 0x02, 0x00, 0x00, 0x00, 0x00, 0xDC, 0x3C, 0x68}, 0x0D, u"\xDC00格"},
        {"pair", {0x02, 0x0D}, {0x12, 0x02, 0x00, 0x00, 0x00, 0x3D, 0xD8, 0x00, 0xDE}, 0x0D, u"\U0001F600"},
        {"latin-1 bytes", {0x02, 0x0D}, {0x06, 0x02, 0xE9, 0x41}, 0x0D, u"\u00E9A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto records = decodePackage(concat({{0x01}, c.format, c.name, {0x02, 0x01, 0x7E, 0x00}}));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].format, c.expectedFormat);
        EXPECT_EQ(records[0].name, c.expectedName);
        // Encoding need not give back the input stream, but decoding the new stream must give the
        // same records, and encoding those again must give the same bytes.
        const Bytes again = encodePackage(records);
        EXPECT_EQ(decodePackage(again), records);
        EXPECT_EQ(encodePackage(decodePackage(again)), again);
    }
    // Only a name without a UTF-8 form is written as UTF-16; a pair still goes out as UTF-8.
    const Bytes lone = encodePackage({{0xC001, std::u16string(u"A\xD800"), {0x01}}});
    // 0xC001 takes five bytes, so the name starts at offset 6. A name with a lone surrogate comes
    // out in the 0x12 form, with count 2 and the raw code units.
    EXPECT_EQ(Bytes(lone.begin() + 6, lone.begin() + 15), (Bytes{0x12, 0x02, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0xD8}));
    // Offset 6 holds the name tag, and 0x14 is the UTF-8 form.
    EXPECT_EQ(encodePackage({{0xC001, u"\U0001F600", {0x01}}})[6], 0x14);
}

TEST(ClipPackageCodec, BytesAfterTheEndMarkerAreIgnored) {
    const std::vector<PackageRecord> records{{cf::Text, u"", {'h', 'i', 0}}};
    Bytes stream = encodePackage(records);
    // The appended bytes lie after the 0x00 end marker and are not read.
    stream.insert(stream.end(), {0xFF, 0x13, 0x01, 0x02});
    EXPECT_EQ(decodePackage(stream), records);
}

TEST(ClipPackageCodec, DamagedStreamsAreRefused) {
    // The loop starts at length zero, so the empty stream is refused too, unlike the two-byte
    // empty package.
    const Bytes good = encodePackage({{cf::Text, u"", {'h', 'i', 0}}});
    // Every proper prefix of a package is truncated.
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(decodePackage(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))),
                     PackageFormatError);
    }
    const Bytes bad[] = {
        {0x02, 0x00},                                            // no list-begin marker
        {0x01, 0x13, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x06, 0x00, 0x02, 0x01, 0x00, 0x00},  // 8-byte integer
        {0x01, 0x02, 0x01, 0x07, 0x00, 0x02, 0x01, 0x00, 0x00},  // unknown string tag
        {0x01, 0x02, 0x01, 0x06, 0x00, 0x02, 0xFF, 0x00},        // negative size
        {0x01, 0x02, 0x01, 0x06, 0x00, 0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x00},  // size beyond the stream
        {0x01, 0x02, 0x01, 0x12, 0xFF, 0xFF, 0xFF, 0x7F, 0x00},  // UTF-16 count beyond the stream
        {0x01, 0x02, 0x01, 0x14, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x02, 0x01, 0x00, 0x00},  // malformed UTF-8
    };
    // Each stream breaks a different rule, and each one makes decodePackage throw
    // PackageFormatError.
    for (const auto& stream : bad) EXPECT_THROW(decodePackage(stream), PackageFormatError);
}

class ClipPackageClipboard : public testing::Test {
protected:
    // The codepage is passed to each FakeClipboard made here, and the loop goes both to the
    // clipboard and to every capture and restore call.
    fakes::IconvCodepage codepage;
    FakeEventLoop loop;
    FakeClipboard clipboard{codepage, &loop};
};

TEST_F(ClipPackageClipboard, CaptureOfACopiedTextHoldsTheTextFormatsInEnumerationOrder) {
    clipboard.externalCopyText(u"ab中");
    // Copying text on the fake yields four formats, and the capture keeps them in the order the
    // clipboard lists them, each with an empty name.
    const auto records = decodePackage(capturePackage(clipboard, loop));
    ASSERT_EQ(records.size(), 4u);
    const std::uint32_t expected[] = {cf::UnicodeText, cf::Locale, cf::Text, cf::OemText};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].format, expected[i]);
        EXPECT_EQ(records[i].name, u"");
    }
    // The UTF-16LE code units of the three characters plus a two-byte terminator.
    EXPECT_EQ(records[0].data, (Bytes{'a', 0, 'b', 0, 0x2D, 0x4E, 0, 0}));
    EXPECT_EQ(records[1].data, (Bytes{0x04, 0x08, 0x00, 0x00}));
    EXPECT_EQ(records[2].data, (Bytes{'a', 'b', 0xD6, 0xD0, 0}));  // GBK
    // The capture closes the clipboard it opened.
    EXPECT_FALSE(clipboard.isOpen());
}

TEST_F(ClipPackageClipboard, CaptureLeavesOutHandlesThatAreNoGlobalBlocksAndEmptyBlocks) {
    const Bytes dib(40, 0x11);
    // Two entries have no global block (nullopt) and one has an empty block, so only the 40-byte
    // Dib is kept.
    clipboard.externalSet({{cf::Bitmap, std::nullopt}, {cf::Dib, dib}, {cf::Palette, std::nullopt}, {cf::DibV5, Bytes{}}});
    const auto records = decodePackage(capturePackage(clipboard, loop));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (PackageRecord{cf::Dib, u"", dib}));
    FakeClipboard empty{codepage, &loop};
    // An empty clipboard captures to the two-byte empty package.
    EXPECT_EQ(capturePackage(empty, loop), (Bytes{0x01, 0x00}));
}

// Capture waits while another program holds the clipboard, then restore on a system where the
// registered format has another number puts every byte back, the registered data under its name.
TEST_F(ClipPackageClipboard, CaptureWaitsForTheClipboardAndRestoreRoundTripsByName) {
    const std::uint32_t html = clipboard.registerFormat(u"HTML Format");
    const Bytes htmlBlock{'<', 'b', '>', 'x', '<', '/', 'b', '>', 0, 0, 0, 0};  // block larger than its text
    clipboard.externalSet({{cf::Dib, Bytes(48, 0x22)}, {html, htmlBlock}, {cf::Locale, Bytes{4, 8, 0, 0}}});
    // The clipboard stays held until the timer fires at 4000 ms. Since released is true once
    // capturePackage returns, the capture must have run the loop while it waited.
    clipboard.holdByOther(true);
    bool released = false;
    auto release = loop.createTimer(4000, [&] {
        clipboard.holdByOther(false);
        released = true;
    });
    release->start();

    const std::int64_t before = loop.nowMs();
    const Bytes package = capturePackage(clipboard, loop);
    EXPECT_TRUE(released);
    EXPECT_GE(loop.nowMs() - before, 4000);
    // Opens were tried and failed while the clipboard was held, and exactly one open succeeded.
    EXPECT_GT(clipboard.failedOpens(), 0);
    EXPECT_EQ(clipboard.openCount(), 1);
    EXPECT_FALSE(clipboard.isOpen());

    FakeClipboard restarted{codepage, &loop};
    restarted.registerFormat(u"Link Source");  // takes the number "HTML Format" had before
    // The restore looks the name up again on this clipboard instead of using the stored number, as
    // the next checks show.
    restorePackage(restarted, loop, package);
    const std::uint32_t htmlNow = restarted.registerFormat(u"HTML Format");
    EXPECT_NE(htmlNow, html);
    // Records are set in package order, so the registered format is the second entry, and its
    // block keeps its trailing zero bytes.
    ASSERT_EQ(restarted.contents().size(), 3u);
    EXPECT_EQ(restarted.contents()[1].format, htmlNow);
    EXPECT_EQ(restarted.contents()[1].data, htmlBlock);
    EXPECT_FALSE(restarted.isOpen());

    // Captured again, the package is the same apart from the format number.
    auto again = decodePackage(capturePackage(restarted, loop));
    // Putting the old number back shows that the format number is the only difference.
    again[1].format = html;
    EXPECT_EQ(encodePackage(again), package);
}

TEST_F(ClipPackageClipboard, RestoringAnEmptyPackageEmptiesTheClipboard) {
    clipboard.externalCopyText(u"old");
    // A package with no records leaves the clipboard empty, with the old text gone.
    restorePackage(clipboard, loop, {0x01, 0x00});
    EXPECT_TRUE(clipboard.contents().empty());
    EXPECT_FALSE(clipboard.isOpen());
}

TEST_F(ClipPackageClipboard, ADamagedPackageLeavesTheClipboardAsItWas) {
    clipboard.externalCopyText(u"keep me");
    const auto before = capturePackage(clipboard, loop);
    // Read after the capture above, so only opens made by the restore would raise the count.
    const int opens = clipboard.openCount();
    Bytes damaged = encodePackage({{cf::UnicodeText, u"", {'x', 0, 0, 0}}});
    // Cutting three bytes drops the end marker and the last two data bytes, so the size of 4 runs
    // past the stream.
    damaged.resize(damaged.size() - 3);
    EXPECT_THROW(restorePackage(clipboard, loop, damaged), PackageFormatError);
    // The package is decoded before the clipboard is opened: the open count does not change.
    EXPECT_EQ(clipboard.openCount(), opens);
    EXPECT_FALSE(clipboard.isOpen());
    EXPECT_EQ(capturePackage(clipboard, loop), before);
    EXPECT_EQ(clipboard.readText(), u"keep me");
}

TEST_F(ClipPackageClipboard, AFailedAllocationClosesTheClipboardAndKeepsWhatWasSet) {
    // The first set succeeds and the second fails, and the restore throws std::bad_alloc.
    clipboard.failSetAfter(1);
    const Bytes package = encodePackage({{cf::Dib, u"", {1, 2, 3}}, {cf::Text, u"", {'a', 0}}});
    EXPECT_THROW(restorePackage(clipboard, loop, package), std::bad_alloc);
    EXPECT_FALSE(clipboard.isOpen());
    // The Dib set before the failure stays; nothing is rolled back.
    ASSERT_EQ(clipboard.contents().size(), 1u);
    EXPECT_EQ(clipboard.contents()[0].format, cf::Dib);
}

TEST_F(ClipPackageClipboard, RestoreIsNoticedByTheViewerLaterAndRestoredTextReadsBack) {
    int notified = 0;
    clipboard.onChanged = [&] { ++notified; };
    clipboard.externalCopyText(u"第一");
    const Bytes package = capturePackage(clipboard, loop);
    EXPECT_EQ(notified, 0);  // delivered through the message loop
    loop.runPending();
    EXPECT_EQ(notified, 1);
    ASSERT_TRUE(clipboard.writeText(u"second"));
    restorePackage(clipboard, loop, package);
    loop.runPending();
    // writeText and the restore each raise one more notification, which brings the total to three.
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(clipboard.readText(), u"第一");
}


// The fake clipboard, except that one format reports a block too large for the stream (2 GiB and
// more) without having to hold it.
class OversizedBlockClipboard final : public Clipboard {
public:
    // Holds a reference to the inner fake, which must outlive this wrapper.
    OversizedBlockClipboard(FakeClipboard& inner, std::uint32_t oversized) : inner_(inner), oversized_(oversized) {}
    void empty() override { inner_.empty(); }
    std::vector<std::uint32_t> formats() override { return inner_.formats(); }
    std::u16string formatName(std::uint32_t f) override { return inner_.formatName(f); }
    std::optional<Bytes> globalData(std::uint32_t f) override {
        if (f == oversized_) throw std::logic_error("the oversized block must not be copied");
        return inner_.globalData(f);
    }
    std::optional<std::size_t> globalSize(std::uint32_t f) override {
        // 2^31 bytes, reported without any block behind it.
        if (f == oversized_) return std::size_t{1} << 31;
        return inner_.globalSize(f);
    }
    bool appendGlobalData(std::uint32_t f, Bytes& out) override {
        if (f == oversized_) throw std::logic_error("the oversized block must not be copied");
        return inner_.appendGlobalData(f, out);
    }
    bool setGlobalData(std::uint32_t f, const Bytes& b) override { return inner_.setGlobalData(f, b); }
    std::uint32_t registerFormat(const std::u16string& n) override { return inner_.registerFormat(n); }
    bool hasFormat(std::uint32_t f) override { return inner_.hasFormat(f); }
    std::optional<std::u16string> readText() override { return inner_.readText(); }
    bool writeText(const std::u16string& t) override { return inner_.writeText(t); }

private:
    // Keeps the Opened handle from the inner fake's tryOpen and reports whether it holds the
    // clipboard; close releases the clipboard through that handle.
    bool open() override { return static_cast<bool>(innerOpened_ = inner_.tryOpen()); }
    void close() override { innerOpened_.close(); }

    FakeClipboard& inner_;
    std::uint32_t oversized_;
    Opened innerOpened_;
};

TEST_F(ClipPackageClipboard, BlocksAreMeasuredFirstSoTheStreamIsAllocatedOnceAndTooLargeOnesLeftOut) {
    const std::uint32_t huge = clipboard.registerFormat(u"Huge Private Format");
    const Bytes dib(300000, 0x33);
    clipboard.externalSet({{cf::Dib, dib}, {huge, Bytes{1}}, {cf::UnicodeText, Bytes{'h', 0, 'i', 0, 0, 0}}});
    OversizedBlockClipboard oversized(clipboard, huge);
    // captureOpenClipboard works on a clipboard the caller has already opened, and the caller
    // closes it afterwards.
    Clipboard::Opened opened = oversized.tryOpen();
    ASSERT_TRUE(opened);
    // The limit passed is 4 GiB, above the reported 2 GiB, yet the block is still left out.
    const CapturedPackage captured = captureOpenClipboard(oversized, std::size_t{4} << 30);
    opened.close();
    EXPECT_EQ(captured.stream.capacity(), captured.stream.size());  // no growth, no second copy
    EXPECT_EQ(captured.keptFormats, 2);
    EXPECT_EQ(captured.omittedFormats, 1);
    // The kept UnicodeText record makes the capture report that it holds text.
    EXPECT_TRUE(captured.holdsText);
    const auto records = decodePackage(captured.stream);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (PackageRecord{cf::Dib, u"", dib}));
    EXPECT_EQ(records[1].format, cf::UnicodeText);
    // Without a limit of its own, the whole-clipboard capture leaves it out the same way.
    EXPECT_EQ(decodePackage(capturePackage(oversized, loop)), records);
}

}  // namespace
}  // namespace tessarin
