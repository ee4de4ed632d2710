// Heavy copies: what a copy's package keeps under the per-copy limit, what the session budget
// releases, and how entries behave whose package was cut or released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_on_fakes.h"
#include "base/text.h"
#include "core/clip_package.h"
#include "core/package_budget.h"

namespace tessarin::support {
namespace {

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;

// Encodes each UTF-16 unit little-endian, low byte first, and adds a terminating zero unit. For
// example, "ab" becomes 61 00 62 00 00 00, so the block is always 2 * (length + 1) bytes.
Bytes utf16Block(const std::u16string& text) {
    Bytes out;
    for (char16_t c : text + u'\0') {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

// Copies the narrow text byte for byte and adds one zero byte, so the block is length + 1 bytes.
Bytes ansiBlock(const std::string& text) {
    Bytes out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

// Lists the format ids in clipboard order, so they can be compared with the order the package
// kept.
std::vector<std::uint32_t> formatsOf(const std::vector<fakes::FakeFormat>& contents) {
    std::vector<std::uint32_t> out;
    for (const auto& f : contents) out.push_back(f.format);
    return out;
}

class PackageBounds : public ::testing::Test {
protected:
    // Another program copies a text and, after its text formats, the given private formats.
    void copyWith(const std::string& text, const std::vector<fakes::FakeFormat>& extra) {
        // The four text formats always come first, with the extras appended after them in the
        // caller's order. Every size computed in the tests depends on this order, because the
        // package tries the formats in the order they were copied.
        std::vector<fakes::FakeFormat> formats{{cf::UnicodeText, utf16Block(fromAscii(text))},
                                               {cf::Locale, Bytes{4, 8, 0, 0}},
                                               {cf::Text, ansiBlock(text)},
                                               {cf::OemText, ansiBlock(text)}};
        formats.insert(formats.end(), extra.begin(), extra.end());
        // The fake clipboard's change notification reaches the monitor, and the pending loop work
        // then records the copy before any assertion runs.
        f.clipboard.externalSet(formats);
        f.loop.runPending();
    }
    // A click on the row, as the user activates an entry.
    void activate(int row) {
        // The store's selection and the list's row-selected handler are both driven here, as a
        // real click would drive them.
        f.app->store().select(row);
        f.app->listRowSelected(row);
        f.loop.runPending();
    }
    // Builds the same status line the clipboard menu shows, from the current options and the
    // store's package ledger.
    std::u16string boundsText() { return packageBoundsText(f.app->options(), f.app->store().packages()); }

    AppOnFakes f;
};

TEST_F(PackageBounds, ACopyOverTheLimitKeepsItsTextAndTheFormatsThatFitAndRestoresExactlyThose) {
    f.app->options().packageCopyLimitMb = 1;
    const std::uint32_t cells = f.clipboard.registerFormat(u"Spreadsheet Cells");
    const std::uint32_t drawing = f.clipboard.registerFormat(u"Drawing");
    const std::uint32_t html = f.clipboard.registerFormat(u"HTML Format");
    const std::string text = "heavy copy";
    // The text formats take 22 bytes for UnicodeText, 4 for Locale, and 11 each for Text and
    // OemText. That is 22 + 4 + 22 = 48 bytes.
    const std::size_t textFormats = 2 * (text.size() + 1) + 4 + 2 * (text.size() + 1);
    const Bytes cellsBlock(600 * KiB, 0xC1);
    const Bytes drawingBlock(600 * KiB, 0xD2);                              // no longer fits after the cells
    // The HTML block is 1048576 - 48 - 614400 = 434128 bytes. Cells bring the total to 614448.
    // Drawing would push it to 1228848 and is skipped. HTML then lands exactly on 1 MiB, which
    // shows that later formats are still tried after one is skipped.
    const Bytes htmlBlock(1 * MiB - textFormats - cellsBlock.size(), 0x48);  // fills the limit exactly
    const int before = f.app->store().count();
    copyWith(text, {{cells, cellsBlock}, {drawing, drawingBlock}, {html, htmlBlock}});

    ASSERT_EQ(f.app->store().count(), before + 1);
    const HistoryEntry& entry = f.app->store().at(before);
    EXPECT_EQ(entry.str(), u"heavy copy");
    ASSERT_TRUE(entry.hasPackage());
    const auto records = decodePackage(*entry.package);
    std::vector<std::uint32_t> kept;
    for (const auto& r : records) kept.push_back(r.format);
    // Drawing is missing but the order is otherwise unchanged, which matches the one omitted
    // format reported below.
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{cf::UnicodeText, cf::Locale, cf::Text, cf::OemText, cells, html}));
    EXPECT_EQ(boundsText(), u"剪切板格式包：每次最多 1 MB，本次会话共 256 MB；已省略 1 个格式，已释放 0 个旧格式包");
    // The user sees the same from the clipboard menu.
    f.app->commands().run("geshibaoxiane");
    ASSERT_FALSE(f.dialogs.shown.empty());
    EXPECT_TRUE(f.dialogs.shown.back().text.starts_with(boundsText())) << "the menu shows the bounds";

    // Activating it puts back exactly what was kept, byte for byte.
    f.clipboard.externalCopyText(u"something else");
    f.loop.runPending();
    activate(before);
    EXPECT_EQ(formatsOf(f.clipboard.contents()), kept);
    // Indices 4 and 5 follow the four text formats, so restoring keeps the copied order.
    EXPECT_EQ(f.clipboard.contents()[4].data, cellsBlock);
    EXPECT_EQ(f.clipboard.contents()[5].data, htmlBlock);
    EXPECT_EQ(f.clipboard.readText(), u"heavy copy");
}

TEST_F(PackageBounds, APackageCutDownToNoTextIsNotKeptAndTheEntryActsAsPlainText) {
    f.app->options().packageCopyLimitMb = 1;
    const std::uint32_t image = f.clipboard.registerFormat(u"Image Editor Layers");
    const int before = f.app->store().count();
    // The private format comes first and takes the whole limit.
    f.clipboard.externalSet(
        {{image, Bytes(1 * MiB, 0x17)}, {cf::UnicodeText, utf16Block(u"layer 1")}, {cf::Text, ansiBlock("layer 1")}});
    f.loop.runPending();
    ASSERT_EQ(f.app->store().count(), before + 1);
    EXPECT_EQ(f.app->store().text(before), u"layer 1");
    EXPECT_FALSE(f.app->store().at(before).hasPackage());
    // The three omitted formats include the image that did fit. Because the package would hold no
    // text, it is dropped as a whole.
    EXPECT_EQ(boundsText(), u"剪切板格式包：每次最多 1 MB，本次会话共 256 MB；已省略 3 个格式，已释放 0 个旧格式包");

    activate(before);
    EXPECT_FALSE(f.clipboard.hasFormat(image));
    EXPECT_EQ(f.clipboard.readText(), u"layer 1");
}

TEST_F(PackageBounds, TheBudgetReleasesTheOldestPackagesFirstAndNeverATextAndReleasedOnesActAsPlainText) {
    f.app->options().packageCopyLimitMb = 1;
    f.app->options().packageBudgetMb = 2;
    const std::uint32_t rich = f.clipboard.registerFormat(u"Rich Text Format");
    const int before = f.app->store().count();
    // Each copy weighs about 700 KiB plus a few dozen text bytes. With the third copy the ledger
    // would pass 2 MiB, so copy 1 is released. With the fourth, copy 2 is released. That makes two
    // released packages.
    for (int i = 1; i <= 4; ++i) copyWith("copy " + std::to_string(i), {{rich, Bytes(700 * KiB, static_cast<std::uint8_t>(i))}});

    ASSERT_EQ(f.app->store().count(), before + 4);
    const std::vector<std::u16string> texts{u"copy 1", u"copy 2", u"copy 3", u"copy 4"};
    const std::vector<bool> packaged{false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.app->store().text(before + i), texts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(f.app->store().at(before + i).hasPackage(), packaged[static_cast<std::size_t>(i)]);
        const ArchivedEntry& archived = f.app->store().archive()[static_cast<std::size_t>(i)];
        EXPECT_EQ(*archived.text, texts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(archived.hasPackage(), packaged[static_cast<std::size_t>(i)]);
    }
    // Two packages of about 700 KiB each remain, roughly 1.37 MiB, which lies between the two
    // bounds.
    EXPECT_LE(f.app->store().packages().bytesHeld(), 2 * MiB);
    EXPECT_GT(f.app->store().packages().bytesHeld(), 1 * MiB);
    EXPECT_EQ(boundsText(), u"剪切板格式包：每次最多 1 MB，本次会话共 2 MB；已省略 0 个格式，已释放 2 个旧格式包");

    // The released entry goes back as its text; the newest keeps its formatting.
    activate(before);
    EXPECT_FALSE(f.clipboard.hasFormat(rich));
    EXPECT_EQ(f.clipboard.readText(), u"copy 1");
    activate(before + 3);
    ASSERT_TRUE(f.clipboard.hasFormat(rich));
    EXPECT_EQ(f.clipboard.readText(), u"copy 4");
    EXPECT_EQ(f.app->store().count(), before + 4);  // activations add nothing
}

TEST(PackageBudgetLedger, DroppedPackagesLeaveTheCountAndOnlyLiveOnesAreReleased) {
    auto budget = std::make_unique<PackageBudget>();
    // Each package is 40 bytes against a budget of 100 bytes.
    SharedPackage a = budget->admit(Bytes(40, 1), 100);
    SharedPackage b = budget->admit(Bytes(40, 2), 100);
    EXPECT_EQ(budget->bytesHeld(), 80u);
    // Dropping the last reference takes its bytes out of the ledger without counting it as
    // released.
    b.reset();  // its entries were deleted
    EXPECT_EQ(budget->bytesHeld(), 40u);
    SharedPackage c = budget->admit(Bytes(40, 3), 100);
    EXPECT_EQ(budget->releasedPackages(), 0);  // room made by the dropped one
    // Admitting d would make 120 bytes, which is over 100. The oldest package still alive, a, is
    // released, leaving c and d at 80 bytes.
    SharedPackage d = budget->admit(Bytes(40, 4), 100);
    EXPECT_EQ(budget->releasedPackages(), 1);  // the oldest live one, "a"
    EXPECT_FALSE(holdsPackage(a));
    EXPECT_TRUE(holdsPackage(c) && holdsPackage(d));
    EXPECT_EQ(budget->bytesHeld(), 80u);
    // A single package larger than the whole budget is refused with nullptr. Nothing is released
    // and the held bytes stay the same.
    EXPECT_EQ(budget->admit(Bytes(101, 5), 100), nullptr);  // larger than the whole budget
    EXPECT_EQ(budget->bytesHeld(), 80u);
    // Packages may outlive the budget that counted them.
    budget.reset();
    EXPECT_EQ((*c)[0], 3);
    c.reset();
}

TEST(PackageBudgetLedger, BoundsFromTheOptions) {
    Options options;
    EXPECT_EQ(packageCopyLimitBytes(options), 16 * MiB);
    EXPECT_EQ(packageBudgetBytes(options), 256 * MiB);
    // The per-copy limit is clamped to the session budget, so 512 MB is read as 256 MB.
    options.packageCopyLimitMb = 512;  // never above the budget
    EXPECT_EQ(packageCopyLimitBytes(options), 256 * MiB);
    options.packageBudgetMb = 0;  // keeps no packages
    EXPECT_EQ(packageCopyLimitBytes(options), 0u);
    // Negative settings are reported as 0 MB in the status text.
    options.packageCopyLimitMb = -3;
    options.packageBudgetMb = -1;
    EXPECT_EQ(packageBoundsText(options, PackageBudget{}),
              u"剪切板格式包：每次最多 0 MB，本次会话共 0 MB；已省略 0 个格式，已释放 0 个旧格式包");
}

}  // namespace
}  // namespace tessarin::support
