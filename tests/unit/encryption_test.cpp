/*
 * Covers the list encryption commands and the ciphers they use. The exchangeable format is
 * compared byte for byte with openssl run through the shell. Then the commands are driven as the
 * user would: passwords come from queued input answers, each command starts a background pass that
 * loop.runPending finishes, and checks read rows, packages, bookmarks, archive and dialogs. The
 * passwords last used serve the repeat commands, and a strong format is checked beside the
 * exchangeable one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <functional>

#include "base/crypto.h"
#include "base/text.h"
#include "listtools/file_cipher.h"
#include "storage_fixture.h"

using namespace tessarin;

namespace {

// Runs a shell command; its standard output.
std::string run(const std::string& command) {
    std::string out;
    // If the command cannot start, the result is empty; pclose's status is not read, so a failed
    // command shows only as empty or short output.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// Two lowercase digits per byte, high half first, as openssl's -K and -iv take them: byte 0x3a
// becomes 3a.
std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The exchangeable cipher computed by openssl alone, from the password's and the text's GBK bytes:
// SHA-1 -> key with four zero bytes; IV = the key's encryption of the zero block; CFB-8; Base64.
std::string opensslCipher(const std::filesystem::path& folder, const std::string& password, const std::string& text) {
    // Writes the bytes to a file in folder and returns its path for the shell command.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    const std::string pw = write("pw.bin", password);
    const std::string digest = run("openssl dgst -sha1 -binary '" + pw + "'");
    // SHA-1 gives 20 bytes, 40 hex digits; eight zero digits make 48, the 24-byte key that
    // DES-EDE3 takes.
    const std::string key = hex(digest) + "00000000";
    const std::string zero = write("zero.bin", std::string(8, '\0'));
    // The eight zero bytes encrypt, unpadded, to exactly one 8-byte block used as the IV.
    const std::string iv = hex(run("openssl enc -des-ede3 -nopad -K " + key + " -in '" + zero + "'"));
    const std::string in = write("text.bin", text);
    // CFB-8 needs no padding, so the ciphertext has as many bytes as the GBK text; -A keeps the
    // Base64 on one line.
    return run("openssl enc -des-ede3-cfb8 -nopad -K " + key + " -iv " + iv + " -in '" + in + "' | openssl base64 -A");
}

// Inside the fixture's tests the member run hides the free one, so run there means a command plus
// its background pass.
class EncryptionTest : public apptest::StorageFixture {
protected:
    void answer(std::initializer_list<std::u16string> passwords) {
        for (const auto& p : passwords) dialogs.inputAnswers.push_back(p);
    }
    // A command, and the background pass it starts, to the end.
    void run(void (EncryptionCommands::*command)()) {
        // Calls the command through its member pointer, then runs what it queued so the pass has
        // ended before any check.
        EncryptionCommands& commands = app->encryption();
        std::invoke(command, commands);
        loop.runPending();
    }
};

TEST_F(EncryptionTest, TheExchangeableFormatMatchesOpenssl) {
    struct Case {
        std::u16string password, text;
    } cases[] = {
        {u"abc", u"hello"},
        {u"  密码 ", u"中文内容，带标点。"},  // blanks around the password do not count
        {u"Case", u"x"},
        {u"long password with many words 1234567890", std::u16string(300, u'长')},
    };
    // The openssl side gets the trimmed password and code-page bytes, so a match shows
    // LegacyCipher trims and converts the same way.
    for (const Case& c : cases) {
        const LegacyCipher cipher(c.password, codepage);
        const std::string expected =
            opensslCipher(dir, codepage.toAnsi(trimBlanks(c.password)), codepage.toAnsi(c.text));
        ASSERT_FALSE(expected.empty()) << "openssl is missing";
        const std::u16string encrypted = cipher.encrypt(c.text);
        EXPECT_EQ(utf16ToUtf8(encrypted), expected) << utf16ToUtf8(c.text);
        EXPECT_EQ(cipher.decrypt(encrypted), c.text);
    }
}

TEST_F(EncryptionTest, ExchangeableCiphertextsFollowThePlaintextBytes) {
    const LegacyCipher cipher(u"pw", codepage);
    // Length follows the bytes through CFB-8 and then Base64: 3 bytes make 4 characters, and 4
    // bytes make 8 ending in two equals signs. Equal texts encrypt alike because the IV comes from
    // the key alone.
    EXPECT_EQ(cipher.encrypt(u"abc").size(), 4u);    // 3 bytes
    const std::u16string four = cipher.encrypt(u"中文");  // 4 GBK bytes
    EXPECT_EQ(four.size(), 8u);
    EXPECT_TRUE(four.ends_with(u"=="));
    EXPECT_EQ(cipher.encrypt(u"same"), cipher.encrypt(u"same"));  // the register restarts per entry
    EXPECT_EQ(cipher.encrypt(u""), u"");
    EXPECT_EQ(cipher.decrypt(u""), u"");
    // Characters the code page cannot hold become question marks.
    EXPECT_EQ(cipher.decrypt(cipher.encrypt(u"a😀b")), u"a?b");
}

// Encrypting asks twice in secret fields and replaces each non-empty text by its ciphertext, while
// the empty row stays empty. Packages and bookmarks are dropped, the archive gets three rows, and
// decryptionUsed is set only by decrypt.
TEST_F(EncryptionTest, EncryptAsksTwiceAndDecryptRestoresTheTexts) {
    addRow(u"第一条", packageOf(u"第一条"));
    addRow(u"");
    addRow(u"line\r\nbreak");
    app->bookmarks().list.add(0, u"第一条");
    answer({u"秘密", u"秘密"});
    run(&EncryptionCommands::encrypt);
    ASSERT_EQ(dialogs.inputRequests.size(), 2u);
    EXPECT_EQ(dialogs.inputRequests[0].title, u"设置文件加密的密码");
    EXPECT_EQ(dialogs.inputRequests[0].prompt, u"请输入密码（必须），可用中文，长度不限，区分大小写");
    EXPECT_TRUE(dialogs.inputRequests[0].secret);
    EXPECT_EQ(dialogs.inputRequests[1].title, u"重复输入刚才的密码");
    EXPECT_EQ(dialogs.inputRequests[1].prompt, u"请再次输入刚才的密码____");
    const LegacyCipher reference(u"秘密", codepage);
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{reference.encrypt(u"第一条"), u"", reference.encrypt(u"line\r\nbreak")}));
    EXPECT_EQ(rowPackages(), (std::vector<bool>{false, false, false}));  // packages never survive
    EXPECT_TRUE(app->bookmarks().list.empty());
    EXPECT_EQ(app->store().archive().size(), 3u);
    EXPECT_FALSE(app->lifecycle().decryptionUsed);

    answer({u"秘密"});
    run(&EncryptionCommands::decrypt);
    EXPECT_EQ(dialogs.inputRequests[2].title, u"文件解密的密码");
    EXPECT_EQ(dialogs.inputRequests[2].prompt,
              u"请输入密码（必须），可用中文，长度不限，区分大小写，如果密码错误，解密后的文件将是一堆乱码");
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"第一条", u"", u"line\r\nbreak"}));
    EXPECT_TRUE(app->lifecycle().decryptionUsed);
    EXPECT_EQ(*app->store().archive()[0].text, u"第一条");
}

// Neither a mismatch, a cancel nor a blank password stores a password or touches the list. Only
// the mismatch shows a message, so the count stays at 1 after the empty-list runs.
TEST_F(EncryptionTest, MismatchCancelAndBlankAnswersChangeNothing) {
    addRow(u"text");
    answer({u"one", u"two"});
    run(&EncryptionCommands::encrypt);
    EXPECT_EQ(shownTexts(), std::vector<std::u16string>{u"两次输入的密码不相同，请重新输入"});
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    dialogs.inputAnswers.push_back(std::nullopt);  // cancel
    run(&EncryptionCommands::encrypt);
    answer({u"   "});
    run(&EncryptionCommands::decrypt);
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"text"});
    EXPECT_FALSE(encryption.hasEncryptionPassword());
    EXPECT_FALSE(encryption.hasDecryptionPassword());

    // On an empty list none of the four asks anything.
    app->store().clearRows();
    const auto asked = dialogs.inputRequests.size();
    run(&EncryptionCommands::encrypt);
    run(&EncryptionCommands::decrypt);
    run(&EncryptionCommands::repeatEncrypt);
    run(&EncryptionCommands::repeatDecrypt);
    EXPECT_EQ(dialogs.inputRequests.size(), asked);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Without any password, repeatEncrypt only says so. Later, with only a decryption password, it
// borrows it after a yes (answers: no, then yes), and repeatDecrypt then needs no question.
TEST_F(EncryptionTest, RepeatsUseTheLastPasswordsAndAskBeforeBorrowingTheOther) {
    addRow(u"text");
    run(&EncryptionCommands::repeatEncrypt);  // F4 before any password
    EXPECT_EQ(shownTexts(), std::vector<std::u16string>{u"在本软件本次启动以内，一次加密与一次解密都没有，无法重复加解密！"});
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"text"});
    dialogs.shown.clear();

    const LegacyCipher cipher(u"k", codepage);
    // Gives decrypt a ciphertext made with k to restore.
    app->store().rows()[0].text = makeText(cipher.encrypt(u"text"));
    answer({u"k"});
    run(&EncryptionCommands::decrypt);
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"text"});

    // F4 with only a decryption password: asks; Cancel changes nothing, OK borrows it.
    dialogs.answers = {false, true};
    run(&EncryptionCommands::repeatEncrypt);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"上一次加密密码为空，但是有上一次解密密码，你确信本次加密密码等同于上一次解密密码吗？");
    EXPECT_EQ(dialogs.shown[0].title, u"加密密码是否等同于解密密码");
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"text"});
    run(&EncryptionCommands::repeatEncrypt);
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{cipher.encrypt(u"text")});
    EXPECT_TRUE(encryption.hasEncryptionPassword());
    dialogs.shown.clear();

    run(&EncryptionCommands::repeatDecrypt);  // F5: the decryption password is there, no question
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"text"});
}

// With the option on and row 1 selected, only b is encrypted. After select(-1) nothing is
// selected, so repeatDecrypt acts on every row: b comes back, and a, never encrypted, becomes what
// decrypting it with p gives.
TEST_F(EncryptionTest, TheSingleEntryOptionActsOnTheSelectedEntryOrOnAllWithoutSelection) {
    addRow(u"a");
    addRow(u"b");
    const LegacyCipher cipher(u"p", codepage);
    encryption.switchCurrentOnly();
    EXPECT_TRUE(app->options().encryptCurrentOnly);
    app->store().select(1);
    answer({u"p", u"p"});
    run(&EncryptionCommands::encrypt);
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"a", cipher.encrypt(u"b")}));
    app->store().select(-1);
    run(&EncryptionCommands::repeatDecrypt);  // borrows the encryption password after asking (OK by default)
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{cipher.decrypt(u"a"), u"b"}));
}

// The strong format keeps the emoji the code page could not hold and leaves the empty row empty. A
// wrong password and an altered entry are each refused with the list untouched; the second refusal
// brings the dialog count to 2.
TEST_F(EncryptionTest, TheStrongFormatRoundTripsAndRefusesAWrongPasswordWithoutChangingTheList) {
    app->options().strongEncryption = true;
    addRow(u"same");
    addRow(u"same");
    addRow(u"😀 outside the code page");
    addRow(u"");
    answer({u"强密码", u"强密码"});
    run(&EncryptionCommands::encrypt);
    const auto encrypted = rowTexts();
    EXPECT_TRUE(encrypted[0].starts_with(u"$aes256gcm$"));
    EXPECT_NE(encrypted[0], encrypted[1]);  // a nonce of its own per entry
    EXPECT_EQ(encrypted[3], u"");

    answer({u"wrong"});
    run(&EncryptionCommands::decrypt);
    EXPECT_EQ(shownTexts(), std::vector<std::u16string>{u"密码错误，或者加密的数据已被改动，无法解密！列表没有任何改动。"});
    EXPECT_EQ(rowTexts(), encrypted);
    EXPECT_FALSE(app->lifecycle().decryptionUsed);

    // An altered entry is refused the same way.
    std::u16string altered = encrypted[2];
    // Sets the character to A, or to B if it is already A, so it always changes.
    altered[altered.size() - 3] = altered[altered.size() - 3] == u'A' ? u'B' : u'A';
    app->store().rows()[2].text = makeText(altered);
    answer({u"强密码"});
    run(&EncryptionCommands::decrypt);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    app->store().rows()[2].text = makeText(encrypted[2]);

    // Decryption reads both formats, whichever one encryption writes now.
    app->options().strongEncryption = false;
    // Row 3 gets an exchangeable ciphertext while the others keep strong ones, so one pass must
    // decrypt both formats.
    app->store().rows()[3].text = makeText(LegacyCipher(u"强密码", codepage).encrypt(u"legacy"));
    answer({u"强密码"});
    run(&EncryptionCommands::decrypt);
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"same", u"same", u"😀 outside the code page", u"legacy"}));
}

// The pass works in the background: a cancel (Esc on the list or the status line's button), or a
// list that changed while it worked, leaves every row, package and bookmark as it was.
TEST_F(EncryptionTest, ACancelOrAChangedListAppliesNothing) {
    // With toldChanged, the list itself was edited: the pass applies nothing, keeps the edit and
    // shows the list-changed message; on a cancel, rows stay as before and nothing is shown.
    struct Case {
        const char* name;
        bool decrypting;
        std::function<void(EncryptionTest&)> meanwhile;
        bool toldChanged;
    };
    const std::vector<Case> cases{
        {"Esc on the list while encrypting", false, [](EncryptionTest& t) { t.app->escapeOnList(); }, false},
        {"the cancel while decrypting", true, [](EncryptionTest& t) { t.app->listJobs().cancel(); }, false},
        {"a copy arrives while encrypting", false, [](EncryptionTest& t) { t.copy(u"新复制"); }, true},
        {"an entry moved while decrypting", true, [](EncryptionTest& t) { t.app->listEditor().moveUp(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->store().clearRows();
        app->store().clearArchive();
        dialogs.shown.clear();
        sound.played.clear();
        app->lifecycle().decryptionUsed = false;
        addRow(u"第一条", packageOf(u"第一条"));
        addRow(u"第二条");
        app->store().select(1);
        app->bookmarks().list.add(0, u"第一条");
        const auto before = rowTexts();
        answer(c.decrypting ? std::initializer_list<std::u16string>{u"秘密"}
                            : std::initializer_list<std::u16string>{u"秘密", u"秘密"});
        // Holding the background work keeps the pass at 0%, so meanwhile runs while the job is
        // busy.
        background.hold = true;
        c.decrypting ? encryption.decrypt() : encryption.encrypt();
        ASSERT_TRUE(app->listJobs().busy());
        EXPECT_TRUE(jobStatusWindow.shown);
        EXPECT_EQ(jobStatusWindow.lines.back().text, c.decrypting ? u"正在解密  0%" : u"正在加密  0%");
        c.meanwhile(*this);
        // Taken after meanwhile, so it holds the edit the list should keep.
        const auto edited = rowTexts();
        background.hold = false;
        background.release();
        loop.runPending();
        EXPECT_FALSE(app->listJobs().busy());
        EXPECT_FALSE(jobStatusWindow.shown);
        EXPECT_EQ(rowTexts(), c.toldChanged ? edited : before);
        // The packaged row keeps its package wherever the edit moved it.
        for (const HistoryEntry& e : app->store().rows()) {
            if (e.str() == u"第一条") {
                EXPECT_TRUE(e.hasPackage());
            }
        }
        EXPECT_FALSE(app->bookmarks().list.empty());
        EXPECT_FALSE(app->lifecycle().decryptionUsed);
        // A pass that applied nothing plays none of this sound.
        EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), u"鸟叫.wav"), 0);
        EXPECT_EQ(shownTexts(), c.toldChanged ? std::vector<std::u16string>{std::u16string(ListJobs::ListChangedMessage)}
                                              : std::vector<std::u16string>{});
    }
    // With no job at work, Esc on the list minimises the window as ever.
    app->escapeOnList();
    EXPECT_TRUE(view.isMinimized());
}

TEST(SecretTest, TakesTheTypedTextAndOverwritesItsSource) {
    // Longer than the small-string buffer, so the text lives on the heap and source still points
    // at it after clear().
    std::u16string typed = u"a password longer than the small-string buffer";
    const char16_t* source = typed.data();
    Secret secret(typed);
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(source[0], u'\0');  // the string keeps its buffer after clear()
    EXPECT_EQ(secret.view(), u"a password longer than the small-string buffer");
    Secret moved = std::move(secret);
    // The moved-from Secret is empty, and copy gives an equal one.
    EXPECT_TRUE(secret.empty());
    EXPECT_EQ(moved.copy().view(), moved.view());
}

// "abcd" is one group of 3 bytes and 1 byte over, hence 8 characters with two padding signs.
// Decoding "YWJjZA" reads YWJj as abc and drops the two characters left over.
TEST(Base64Test, DecodesGroupsOfFourAndIgnoresAnIncompleteOne) {
    EXPECT_EQ(crypto::base64Encode("abcd"), "YWJjZA==");
    EXPECT_EQ(crypto::base64Decode("YWJjZA=="), "abcd");
    EXPECT_EQ(crypto::base64Decode("YWJjZA"), "abc");  // "ZA" alone is not a group
    EXPECT_TRUE(crypto::isStrictBase64("YWJjZA=="));
    // An equals sign before the end makes the text not strict.
    EXPECT_FALSE(crypto::isStrictBase64("YW=jZA=="));
}

}  // namespace
