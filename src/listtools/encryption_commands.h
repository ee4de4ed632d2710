#pragma once
// "加密/解密": encrypting and decrypting the texts of the list's entries with a password
// (file_cipher.h), the two repeat commands (F4, F5) and the single-entry option.
#include <string_view>
#include <vector>

#include "base/secret.h"
#include "core/history_store.h"
#include "core/list_job.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "listtools/bookmarks.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"

namespace tessarin {

struct EncryptionContext {
    HistoryStore& store;
    Dialogs& dialogs;
    MainView& view;
    const Codepage& codepage;
    Options& options;
    Bookmarks& bookmarks;
    SoundCues& cues;
    // Set by every decryption; closing asks before it writes the exit record (Lifecycle).
    bool& decryptionUsed;
    // A pass over the list works in the background, with progress and a cancel.
    ListJobs& jobs;
};

class EncryptionCommands {
public:
    static constexpr std::u16string_view EncryptTitle = u"设置文件加密的密码";
    static constexpr std::u16string_view EncryptPrompt = u"请输入密码（必须），可用中文，长度不限，区分大小写";
    static constexpr std::u16string_view RepeatTitle = u"重复输入刚才的密码";
    static constexpr std::u16string_view RepeatPrompt = u"请再次输入刚才的密码____";
    static constexpr std::u16string_view MismatchMessage = u"两次输入的密码不相同，请重新输入";
    static constexpr std::u16string_view DecryptTitle = u"文件解密的密码";
    static constexpr std::u16string_view DecryptPrompt =
        u"请输入密码（必须），可用中文，长度不限，区分大小写，如果密码错误，解密后的文件将是一堆乱码";
    static constexpr std::u16string_view NothingToRepeatMessage =
        u"在本软件本次启动以内，一次加密与一次解密都没有，无法重复加解密！";
    static constexpr std::u16string_view UseDecryptionPasswordQuestion =
        u"上一次加密密码为空，但是有上一次解密密码，你确信本次加密密码等同于上一次解密密码吗？";
    static constexpr std::u16string_view UseDecryptionPasswordTitle = u"加密密码是否等同于解密密码";
    static constexpr std::u16string_view UseEncryptionPasswordQuestion =
        u"上一次解密密码为空，但是有上一次加密密码，你确信本次解密密码等同于上一次加密密码吗？";
    static constexpr std::u16string_view UseEncryptionPasswordTitle = u"解密密码是否等同于加密密码";
    static constexpr std::u16string_view WrongPasswordMessage =
        u"密码错误，或者加密的数据已被改动，无法解密！列表没有任何改动。";
    static constexpr std::u16string_view ErrorTitle = u"出错";
    // The titles of the pass on the status line.
    static constexpr std::u16string_view EncryptingTitle = u"正在加密";
    static constexpr std::u16string_view DecryptingTitle = u"正在解密";

    explicit EncryptionCommands(EncryptionContext context) : c_(context) {}

    void encrypt();        // "加密当前文件"
    void decrypt();        // "解密当前文件"
    void repeatEncrypt() { repeat(true); }   // "重复上一次加密（F4）"
    void repeatDecrypt() { repeat(false); }  // "重复上一次解密（F5）"
    // "仅加解密当前一条文本"
    void switchCurrentOnly() { c_.options.encryptCurrentOnly = !c_.options.encryptCurrentOnly; }
    // The format encryption writes: the authenticated one, or the one other copies can read.
    void switchStrongFormat() { c_.options.strongEncryption = !c_.options.strongEncryption; }
    // The remembered passwords are overwritten (the destructor does it too).
    void forgetPasswords() {
        lastEncryption_.clear();
        lastDecryption_.clear();
    }

    bool hasEncryptionPassword() const { return !lastEncryption_.empty(); }
    bool hasDecryptionPassword() const { return !lastDecryption_.empty(); }

private:
    // Asks; nothing when cancelled or blank.
    std::optional<Secret> askPassword(std::u16string_view title, std::u16string_view prompt);
    // The rows the pass works on: the selected one with the option on, else all.
    std::vector<int> targetRows() const;
    // The pass runs over a snapshot of the list in the background; its texts replace the rows'
    // in one step when it is done, unless it was cancelled or the list changed meanwhile.
    void runPass(const Secret& password, bool encrypting);
    struct Pass;
    void applyPass(Pass&& pass, bool encrypting);
    void repeat(bool encrypting);

    EncryptionContext c_;
    Secret lastEncryption_;
    Secret lastDecryption_;
};

}  // namespace tessarin
