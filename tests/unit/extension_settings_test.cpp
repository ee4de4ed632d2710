/*
 * Checks the extension settings file: a missing file silently yields the start values, and a write
 * produces a UTF-8 file with a byte order mark, CRLF line ends and every known section in a fixed
 * order. Reading matches key names without regard to ASCII case, trims blanks, and resets each
 * out-of-range or undecodable value to its start value. All invalid keys are reported together in
 * one box. Writing keeps the lines the program does not know and rewrites each known key on the
 * line it was read from. Keys not found anywhere are appended to the first section of their name.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "base/files.h"
#include "base/text.h"
#include "core/extension_settings.h"
#include "fakes/fake_ui.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder and its own dialog fake, so files and shown boxes do not
// carry over between tests.
class ExtensionSettingsTest : public ::testing::Test {
protected:
    // The file name is not ASCII, so every read and write also exercises non-ASCII paths.
    fs::path file() const { return folder.path() / u"扩展设置.ini"; }

    support::TempFolder folder;
    fakes::FakeDialogs dialogs;
};

// The fields are set away from their start values first, so the equality check shows that reading
// a missing file overwrites them rather than leaving them as they were.
TEST_F(ExtensionSettingsTest, MissingFileGivesStartValuesSilentlyAndWrittenValuesReadBack) {
    Options o;
    o.packageCopyLimitMb = 99;
    o.packageBudgetMb = 999;
    readExtensionSettingsFile(file(), o, dialogs);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(o, Options{});

    // Booleans are written as 0 or 1, empty strings as an empty value after "=", and a blank line
    // separates sections.
    writeExtensionSettingsFile(file(), o);
    EXPECT_EQ(readWholeFile(file()), "\xEF\xBB\xBF"
                                     "[剪切板]\r\n"
                                     "单次复制上限MB=16\r\n"
                                     "本次运行总上限MB=256\r\n"
                                     "\r\n"
                                     "[加密]\r\n"
                                     "高强度加密格式=0\r\n\r\n"
                                     "[图片]\r\n"
                                     "无损PNG格式保存=0\r\n"
                                     "图片保存为单独文件=0\r\n"
                                     "图片保存后清空剪切板=1\r\n\r\n"
                                     "[填表]\r\n"
                                     "填表模式=0\r\n\r\n"
                                     "[翻译]\r\n"
                                     "翻译引擎=0\r\n"
                                     "微软翻译地址=\r\n"
                                     "快速查词地址=\r\n"
                                     "在线翻译网页地址=\r\n"
                                     "LibreTranslate地址=\r\n"
                                     "LibreTranslate密钥=\r\n"
                                     "默认AppID=\r\n"
                                     "超时秒数=5\r\n\r\n"
                                     "[皮肤]\r\n"
                                     "跟随系统深色模式=0\r\n");
    // Values at the ends of their ranges come back as written.
    o.packageCopyLimitMb = 2048;
    // From the damaged-value cases, the copy limit accepts 1 to 2048 (0 and 2049 are rejected) and
    // the budget accepts 16 to 65536 (15 and 70000 are rejected). The values set here sit at those
    // ends and must survive a round trip.
    o.packageBudgetMb = 16;
    o.strongEncryption = true;
    o.savePicturesAsPng = true;
    o.savePictureFiles = true;
    o.clearAfterPictureSave = false;
    o.formFillMode = true;
    o.skinFollowsSystem = true;
    writeExtensionSettingsFile(file(), o);
    Options read;
    readExtensionSettingsFile(file(), read, dialogs);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(read, o);
}

// The key of the same name under "[其它]" is ignored because lookup is by section and key, so 64
// comes only from "[剪切板]".
TEST_F(ExtensionSettingsTest, AHandWrittenFileKeepsWhatTheProgramDoesNotKnow) {
    // Other sections and keys, a comment, blanks around "=", ASCII case in names, LF line ends.
    writeFileAtomically(file(), "\xEF\xBB\xBF"
                                "; 我的备注\r\n"
                                "[其它]\r\n"
                                "单次复制上限MB=1\r\n"
                                "\r\n"
                                "[剪切板]\n"
                                "以后的键=abc\n"
                                "  单次复制上限mb =  64 \n"
                                "\n");
    Options o;
    readExtensionSettingsFile(file(), o, dialogs);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(o.packageCopyLimitMb, 64);
    EXPECT_EQ(o.packageBudgetMb, 256);  // missing: start value

    o.packageCopyLimitMb = 32;
    // On writing, the read line is replaced in place with the canonical key spelling and CRLF
    // ends, and the missing budget key is inserted after the section's last key, before its blank
    // line. The other sections follow in their fixed order.
    writeExtensionSettingsFile(file(), o);
    EXPECT_EQ(readWholeFile(file()), "\xEF\xBB\xBF"
                                     "; 我的备注\r\n"
                                     "[其它]\r\n"
                                     "单次复制上限MB=1\r\n"
                                     "\r\n"
                                     "[剪切板]\r\n"
                                     "以后的键=abc\r\n"
                                     "单次复制上限MB=32\r\n"
                                     "本次运行总上限MB=256\r\n"
                                     "\r\n"
                                     "[加密]\r\n"
                                     "高强度加密格式=0\r\n\r\n"
                                     "[图片]\r\n"
                                     "无损PNG格式保存=0\r\n"
                                     "图片保存为单独文件=0\r\n"
                                     "图片保存后清空剪切板=1\r\n\r\n"
                                     "[填表]\r\n"
                                     "填表模式=0\r\n\r\n"
                                     "[翻译]\r\n"
                                     "翻译引擎=0\r\n"
                                     "微软翻译地址=\r\n"
                                     "快速查词地址=\r\n"
                                     "在线翻译网页地址=\r\n"
                                     "LibreTranslate地址=\r\n"
                                     "LibreTranslate密钥=\r\n"
                                     "默认AppID=\r\n"
                                     "超时秒数=5\r\n\r\n"
                                     "[皮肤]\r\n"
                                     "跟随系统深色模式=0\r\n");
}

// The first "[翻译]" receives the keys that were found nowhere, while the key read from the second
// one is rewritten in the second one.
TEST_F(ExtensionSettingsTest, AKeyInARepeatedSectionIsWrittenWhereItIsRead) {
    // Lines appended by hand in a second "[翻译]": the value read from there is written there, so
    // that no stale copy (a key in the clear) stays behind in the file.
    writeFileAtomically(file(), "[翻译]\r\n默认AppID=A\r\n\r\n[翻译]\r\nLibreTranslate密钥=plain\r\n");
    Options o;
    readExtensionSettingsFile(file(), o, dialogs);
    EXPECT_EQ(o.libreTranslateApiKey, u"plain");
    // This value has nothing in common with the old one, so the search below can show that the old
    // text is gone from the file entirely.
    o.libreTranslateApiKey = u"{TessarinDPAPI}c2VhbGVk";
    writeExtensionSettingsFile(file(), o);
    const std::string written = readWholeFile(file());
    EXPECT_EQ(written.find("plain"), std::string::npos) << written;
    EXPECT_NE(written.find("[翻译]\r\nLibreTranslate密钥={TessarinDPAPI}c2VhbGVk\r\n"), std::string::npos) << written;
    // Keys found nowhere join the first section of the name.
    EXPECT_NE(written.find("[翻译]\r\n默认AppID=A\r\n翻译引擎=0\r\n"), std::string::npos) << written;
    // Reading the written file again must give the same options, so the duplicate section stays
    // readable.
    Options again;
    readExtensionSettingsFile(file(), again, dialogs);
    EXPECT_EQ(again, o);
}

// Each case writes both clipboard keys. A valid value is kept while an invalid one falls back to
// its start value (copy 16, budget 256).
TEST_F(ExtensionSettingsTest, DamagedValuesTakeStartValuesWithOneMessage) {
    struct Case {
        std::string copyLimit, budget;
        std::u16string message;  // empty: no box
        int copy, total;
    };
    // Invalid keys follow this prefix as "[section]key", joined by "、" in file key order.
    const std::u16string prefix = u"扩展设置.ini中以下设置无效，已使用初始值：";
    // The cases cover an empty value, a number past the int range (2147483648) and bytes that are
    // not UTF-8. Each of these counts as invalid.
    const Case cases[] = {
        {"1", "65536", u"", 1, 65536},
        {"0", "70000", prefix + u"[剪切板]单次复制上限MB、[剪切板]本次运行总上限MB", 16, 256},
        {"2049", "15", prefix + u"[剪切板]单次复制上限MB、[剪切板]本次运行总上限MB", 16, 256},
        {"abc", "512", prefix + u"[剪切板]单次复制上限MB", 16, 512},
        {"", "2147483648", prefix + u"[剪切板]单次复制上限MB、[剪切板]本次运行总上限MB", 16, 256},
        {"8", "\xB0\xA1", prefix + u"[剪切板]本次运行总上限MB", 8, 256},  // GBK bytes: not UTF-8
    };
    for (const Case& c : cases) {
        writeFileAtomically(file(), "[剪切板]\r\n单次复制上限MB=" + c.copyLimit + "\r\n本次运行总上限MB=" + c.budget + "\r\n");
        // The fixture's dialog fake is shared across the loop, so it is cleared before each read.
        dialogs.shown.clear();
        Options o;
        readExtensionSettingsFile(file(), o, dialogs);
        EXPECT_EQ(o.packageCopyLimitMb, c.copy) << c.copyLimit;
        EXPECT_EQ(o.packageBudgetMb, c.total) << c.budget;
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.shown.empty()) << c.copyLimit;
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u) << c.copyLimit;
            EXPECT_EQ(dialogs.shown[0].text, c.message);
            // The box carries the same title as the program's other error boxes.
            EXPECT_EQ(dialogs.shown[0].title, u"出错");
        }
    }
}

}  // namespace
}  // namespace tessarin
