// The offline dictionary: the table made from CC-CEDICT's text form and read in place, the
// look-ups as the user sees them (a table of cases over a small dictionary written for the tests),
// pinyin with tone marks, and what a missing or damaged table does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "fakes/posix_file_mapping.h"
#include "language/dictionary_builder.h"
#include "language/dictionary_lookup.h"
#include "language/dictionary_table.h"
#include "language/offline_dictionary.h"
#include "support/small_dictionary.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

// Views the string's bytes without copying, so the string must outlive any table built on the
// span.
std::span<const std::byte> bytesOf(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

class DictionaryLookups : public ::testing::Test {
protected:
    // Declared before table, so it is built first and destroyed last while table reads it in
    // place.
    std::string bytes = support::smallDictionaryTable();
    DictionaryTable table{bytesOf(bytes)};

    // Runs a look-up with the given limits, or default ones, and renders the result as the text
    // the user sees.
    std::u16string lookUp(std::u16string_view text, const DictionaryLimits& limits = {}) {
        return dictionaryText(lookUpInDictionary(table, text, limits));
    }
};

// An entry shows the simplified form, the traditional form in full-width brackets when it differs,
// tone-marked pinyin, then senses joined by semicolons, one entry per CRLF line. An English word
// gets a heading line with its entries indented four spaces. Chinese is matched longest first, so
// 我的电脑 yields only 电脑, while 电腦 matches neither form of the word and falls back to single
// characters.
TEST_F(DictionaryLookups, WordsRunsOfWordsAndEnglishAsTheUserReadsThem) {
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string shown;  // empty: nothing found
    };
    // In 卡拉OKAY the headword would end inside the letter run OKAY, so nothing is taken; ABC before
    // 国 is passed over as one word.
    const std::vector<Case> cases = {
        {"a Chinese word", u"你好", u"你好 [nǐ hǎo] hello; hi"},
        {"blanks around it", u"  你好\r\n", u"你好 [nǐ hǎo] hello; hi"},
        {"a run of words, each once, passing over what is not there", u"你好，世界！你好",
         u"你好 [nǐ hǎo] hello; hi\r\n世界 [shì jiè] world"},
        {"the longest word wins over its parts", u"我的电脑", u"电脑（電腦） [diàn nǎo] computer"},
        {"a traditional form", u"電腦", u"电脑（電腦） [diàn nǎo] computer"},
        {"traditional and simplified mixed", u"电腦", u"电（電） [diàn] electricity; electric\r\n脑（腦） [nǎo] brain"},
        {"a common word before a name of the same form", u"中",
         u"中 [zhōng] middle; centre\r\n中 [Zhōng] surname Zhong"},
        {"letters inside a headword", u"我们AA制吧", u"AA制 [A A zhì] to split the bill"},
        {"a headword never ends inside a word of letters", u"卡拉OKAY", u""},
        {"letters and digits pass as whole words", u"ABC国", u"国（國） [guó] country; nation"},
        {"the neutral tone", u"头儿", u"头儿（頭兒） [tóu r] boss"},
        {"an English word, best match first", u"Hello",
         u"hello：\r\n    你好 [nǐ hǎo] hello; hi\r\n    哈啰（哈囉） [hā luō] (interjection) hello (loanword)\r\n"
         u"    喂 [wèi] hello (answering the telephone); hey"},
        {"a plural found as its singular", u"books", u"books：\r\n    书（書） [shū] book; letter"},
        {"a phrase, each entry once", u"look up", u"look up：\r\n    查 [chá] to check; to look up"},
        {"a sentence: its words, each entry once", u"To look up the world",
         u"look：\r\n    查 [chá] to check; to look up\r\nworld：\r\n    世界 [shì jiè] world"},
        {"an English word that is not there", u"xylophone", u""},
        {"a Chinese word that is not there", u"量子", u""},
        {"nothing to look up", u" ,.; ", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(lookUp(c.text), c.shown) << c.what;
}

// With entries at 2, two entries are shown and an ellipsis line marks the cut. With textUnits at
// 4, only x, the blank and 你好 are read, so 世界 is never seen.
TEST_F(DictionaryLookups, TheLimitsCutALongTextAndSayItWasCut) {
    DictionaryLimits limits;
    limits.entries = 2;
    EXPECT_EQ(lookUp(u"你好世界电脑", limits), u"你好 [nǐ hǎo] hello; hi\r\n世界 [shì jiè] world\r\n……");
    // Only the start of a long text is looked at.
    limits = {};
    limits.textUnits = 4;
    EXPECT_EQ(lookUp(u"x 你好世界", limits), u"你好 [nǐ hǎo] hello; hi");
}

// The tone number marks a or e if present, else the o of ou, else the last vowel: gui4 gives guì,
// liu2 gives liú. u: stands for ü and tone 5 just drops the number. A capital keeps its case, a
// syllable with no vowel such as m2 stays as it is, and letters and punctuation pass through.
TEST(DictionaryPinyin, NumbersBecomeToneMarksOnTheRightVowel) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ni3 hao3", "nǐ hǎo"},   {"Zhong1 guo2", "Zhōng guó"}, {"xian1", "xiān"}, {"dou1", "dōu"},
        {"gui4", "guì"},          {"liu2", "liú"},              {"lu:4", "lǜ"},    {"nu:e4", "nüè"},
        {"Lu:3", "Lǚ"},           {"ma5", "ma"},                {"r5", "r"},       {"m2", "m2"},
        {"A A zhi4", "A A zhì"},  {"ka3 la1 O K", "kǎ lā O K"}, {"，", "，"},      {"er4 shi2 yi1", "èr shí yī"},
    };
    for (const auto& [numbered, marked] : cases) EXPECT_EQ(pinyinWithToneMarks(numbered), marked) << numbered;
}

// The comment line is dropped without counting as refused. Lines are numbered from 1: the line
// without brackets is 3 and the entry with no senses is 4, so only 好 and 坏 are kept.
TEST(DictionarySource, LinesThatAreNotEntriesAreCountedAndLeftOut) {
    const CedictSource source = parseCedict(
        "\xEF\xBB\xBF# comment\n"
        "好 好 [hao3] /good/\n"
        "broken line without brackets\n"
        "空 空 [kong1] //\n"
        "坏 坏 [huai4] /bad/\n");
    ASSERT_EQ(source.entries.size(), 2u);
    EXPECT_EQ(source.entries[1].senses, std::vector<std::string>{"bad"});
    EXPECT_EQ(source.refusedLines, (std::vector<std::size_t>{3, 4}));
    // A headword longer than the table's field is refused when the table is made, not cut.
    CedictSource tooLong = source;
    // 256 units is over the headword field, so building throws instead of shortening it.
    tooLong.entries[0].traditional = std::u16string(256, u'长');
    EXPECT_THROW(buildDictionaryTable(tooLong), std::invalid_argument);
}

// Fields sit at 8 + 4 * index: an 8-byte format tag, then 4-byte fields indexed by
// DictionaryField. Opening refuses an empty or short table, another tag and a section outside the
// bytes. A bad key inside a section is only met by the look-up that reads it.
TEST(DictionaryTableBytes, DamageIsFoundAtOpeningOrAtTheLookUpThatMeetsIt) {
    const std::string good = support::smallDictionaryTable();
    EXPECT_EQ(DictionaryTable(bytesOf(good)).source(), "CC-CEDICT 2024-01-02, 19 entries");
    const auto opens = [](const std::string& b) {
        try {
            DictionaryTable t(bytesOf(b));
            return true;
        } catch (const DictionaryDamaged&) {
            return false;
        }
    };
    EXPECT_FALSE(opens(""));
    EXPECT_FALSE(opens(good.substr(0, good.size() - 4)));           // cut short
    EXPECT_FALSE(opens("TSDICT02" + good.substr(8)));               // another format
    std::string moved = good;
    moved[8 + 4 * static_cast<int>(DictionaryField::KeysOffset)] = '\x7F';  // a section outside
    EXPECT_FALSE(opens(moved));

    // A key that points outside the records opens, and fails the look-up that reads it.
    std::string key = good;
    // Reads the keys offset and the key count straight from the header, in host byte order.
    const std::uint32_t keys = [&] {
        std::uint32_t v;
        std::memcpy(&v, good.data() + 8 + 4 * static_cast<int>(DictionaryField::KeysOffset), 4);
        return v;
    }();
    const std::uint32_t outside = 0x7FFFFFF0;
    const std::uint32_t count = [&] {
        std::uint32_t v;
        std::memcpy(&v, good.data() + 8 + 4 * static_cast<int>(DictionaryField::KeyCount), 4);
        return v;
    }();
    // Every key is pointed at one offset far past the records; the table still opens, and the
    // first look-up that follows a key throws DictionaryDamaged.
    for (std::uint32_t k = 0; k < count; ++k) std::memcpy(key.data() + keys + 4 * k, &outside, 4);
    const DictionaryTable broken(bytesOf(key));
    EXPECT_THROW(broken.longestMatch(u"你好"), DictionaryDamaged);
}

// folder is declared before dictionary because dictionary's initializer calls file(), which uses
// folder.
class OfflineDictionaryFile : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / std::filesystem::path(kDictionaryFileName); }
    support::TempFolder folder{"tessarin_dictionary"};
    fakes::PosixFileMapping mapping;
    OfflineDictionary dictionary{mapping, file()};
};

// Constructing the dictionary maps nothing; the first look-up maps the file and the second reuses
// it, so mapped stays 1.
TEST_F(OfflineDictionaryFile, MappedAtTheFirstLookUpAndKept) {
    support::writeSmallDictionary(folder);
    EXPECT_FALSE(dictionary.mapped());
    EXPECT_EQ(mapping.mapped, 0);
    const OfflineDictionary::Answer hello = dictionary.lookUp(u"你好");
    EXPECT_EQ(hello.outcome, OfflineDictionary::Outcome::Found);
    EXPECT_EQ(hello.text, u"你好 [nǐ hǎo] hello; hi");
    // What was not found is named on one line, cut after 30 characters.
    const OfflineDictionary::Answer none = dictionary.lookUp(u"  量子\r\n力学是一门很长很长很长很长很长很长很长很长很长的学科和技术  ");
    EXPECT_EQ(none.outcome, OfflineDictionary::Outcome::NothingFound);
    EXPECT_EQ(none.text, u"离线词典中没有找到：“量子  力学是一门很长很长很长很长很长很长很长很长很长的学科……”。");
    EXPECT_EQ(mapping.mapped, 1);
}

// Each case removes the file, maybe writes bytes, and looks up once. The answer is Unavailable,
// with missing and damaged files told apart by path-naming messages, and nothing stays mapped. So
// the failure is not kept, and the next look-up opens the file again.
TEST_F(OfflineDictionaryFile, AMissingOrDamagedFileIsToldAndTriedAgainNextTime) {
    const std::u16string path = pathToU16(file());
    struct Case {
        const char* what;
        std::string bytes;  // empty with `write` false: no file
        bool write;
        std::u16string said;
    };
    const std::string good = support::smallDictionaryTable();
    const std::vector<Case> cases = {
        {"missing", {}, false, u"找不到离线词典文件，无法查词：" + path + u"。请重新安装本程序。"},
        {"empty", {}, true, u"离线词典文件已损坏，无法查词：" + path + u"。请重新安装本程序。"},
        {"cut short", good.substr(0, good.size() / 2), true, u"离线词典文件已损坏，无法查词：" + path + u"。请重新安装本程序。"},
        {"not a table", "plain text", true, u"离线词典文件已损坏，无法查词：" + path + u"。请重新安装本程序。"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file());
        if (c.write) writeFileAtomically(file(), c.bytes);
        const OfflineDictionary::Answer a = dictionary.lookUp(u"你好");
        EXPECT_EQ(a.outcome, OfflineDictionary::Outcome::Unavailable) << c.what;
        EXPECT_EQ(a.text, c.said) << c.what;
        EXPECT_FALSE(dictionary.mapped()) << c.what;
    }
    // Put right (a reinstall): the next look-up finds it.
    support::writeSmallDictionary(folder);
    EXPECT_TRUE(dictionary.lookUp(u"你好").found());
}

}  // namespace
}  // namespace tessarin
