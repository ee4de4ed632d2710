/*
 * Runs the encrypt and decrypt commands over the list. A password is asked for (twice for
 * encryption), remembered for the repeat commands and handed to runPass. runPass starts a
 * background job on a snapshot of the list. The job computes every new text with LegacyCipher or
 * StrongCipher and returns them as a Pass, and applyPass writes them into the rows on completion.
 * A strong entry that fails to open refuses the whole pass, so either every target row changes or
 * none does.
 */
#include "listtools/encryption_commands.h"

#include <memory>
#include <optional>

#include "base/text.h"
#include "listtools/file_cipher.h"

namespace tessarin {

std::optional<Secret> EncryptionCommands::askPassword(std::u16string_view title, std::u16string_view prompt) {
    std::optional<std::u16string> answer =
        c_.dialogs.input({std::u16string(title), std::u16string(prompt), {}, /*secret=*/true});
    if (!answer) return std::nullopt;
    Secret password(*answer);  // takes the characters and overwrites the answer
    // A password of blanks alone counts as cancelled, because both ciphers trim blanks before
    // using the password.
    if (trimBlanks(password.view()).empty()) return std::nullopt;
    return password;
}

std::vector<int> EncryptionCommands::targetRows() const {
    const int selected = c_.store.selected();
    // When the option is on but no valid row is selected, every row is a target: for 3 rows the
    // result is {0, 1, 2}.
    if (c_.options.encryptCurrentOnly && selected >= 0 && selected < c_.store.count()) return {selected};
    std::vector<int> rows(static_cast<std::size_t>(c_.store.count()));
    for (int i = 0; i < c_.store.count(); ++i) rows[static_cast<std::size_t>(i)] = i;
    return rows;
}

struct EncryptionCommands::Pass {
    std::vector<int> rows;
    std::vector<std::u16string> texts;
    // A strong entry did not open: nothing changes.
    bool refused = false;
};

void EncryptionCommands::runPass(const Secret& password, bool encrypting) {
    // The worker gets its own copy of the password and of the option; never the list itself.
    auto key = std::make_shared<const Secret>(password.copy());
    // Read once here, so switching the format while the pass runs does not affect it.
    const bool strongFormat = c_.options.strongEncryption;
    const Codepage& codepage = c_.codepage;
    c_.jobs.start<Pass>(
        std::u16string(encrypting ? EncryptingTitle : DecryptingTitle),
        [rows = targetRows(), key, strongFormat, encrypting, &codepage](const ListSnapshot& list,
                                                                       JobTicket& ticket) -> std::optional<Pass> {
            // Every new text is made first: a strong entry that does not open stops the pass
            // before anything has changed.
            Pass pass;
            pass.rows = rows;
            pass.texts.reserve(rows.size());
            const LegacyCipher legacy(key->view(), codepage);
            std::optional<StrongCipher> strong;
            // The strong cipher is built on first need and kept for the whole pass, so its one
            // salt and its cached scrypt key serve every entry.
            const auto strongCipher = [&]() -> StrongCipher& {
                if (!strong) strong.emplace(key->view());
                return *strong;
            };
            for (std::size_t k = 0; k < rows.size(); ++k) {
                if (ticket.cancelled()) return std::nullopt;
                const std::u16string& text = list.texts[static_cast<std::size_t>(rows[k])];
                if (encrypting) {
                    pass.texts.push_back(strongFormat ? strongCipher().encrypt(text) : legacy.encrypt(text));
                } else if (StrongCipher::isStrong(text)) {
                    std::optional<std::u16string> plain = strongCipher().decrypt(text);
                    if (!plain) {
                        // Returning the pass rather than nothing still reaches applyPass, which
                        // reports the wrong password; nothing is the result of a cancel.
                        pass.refused = true;
                        pass.texts.clear();
                        return pass;
                    }
                    pass.texts.push_back(std::move(*plain));
                } else {
                    // Legacy decryption has no check on the password, so a wrong one yields
                    // unreadable text instead of a refusal.
                    pass.texts.push_back(legacy.decrypt(text));
                }
                ticket.advance(k + 1);
            }
            return pass;
        },
        [this, encrypting](Pass&& pass) { applyPass(std::move(pass), encrypting); });
}

void EncryptionCommands::applyPass(Pass&& pass, bool encrypting) {
    if (pass.refused) {
        c_.dialogs.message(std::u16string(WrongPasswordMessage), std::u16string(ErrorTitle));
        return;
    }
    auto& entries = c_.store.rows();
    for (std::size_t k = 0; k < pass.rows.size(); ++k) {
        HistoryEntry& e = entries[static_cast<std::size_t>(pass.rows[k])];
        // pass.rows and pass.texts run in step, so texts[k] belongs to row rows[k].
        e.text = makeText(std::move(pass.texts[k]));
        e.package = nullptr;  // a package never survives encryption or decryption
    }
    // The archive follows the history view only: in the fixed view the list holds the fixed
    // entries, which must not replace the session's history.
    if (c_.store.kind() != ListKind::Fixed) c_.store.refreshSessionArchive();
    // The bookmark labels were taken from the former texts, so the bookmarks are dropped.
    c_.bookmarks.clearSilently();
    if (!encrypting) c_.decryptionUsed = true;
    c_.view.rowsChanged();
    c_.cues.play(u"鸟叫.wav");
}

void EncryptionCommands::encrypt() {
    if (c_.store.empty()) return;
    std::optional<Secret> first = askPassword(EncryptTitle, EncryptPrompt);
    if (!first) return;
    std::optional<Secret> second = askPassword(RepeatTitle, RepeatPrompt);
    if (!second) return;
    if (!(*first == *second)) {
        c_.dialogs.message(std::u16string(MismatchMessage), std::u16string(ErrorTitle));
        return;
    }
    // Stored before the pass so that F4 can repeat it. runPass copies it for the worker, so later
    // changes here do not reach a running pass.
    lastEncryption_ = std::move(*first);
    runPass(lastEncryption_, true);
}

void EncryptionCommands::decrypt() {
    if (c_.store.empty()) return;
    std::optional<Secret> password = askPassword(DecryptTitle, DecryptPrompt);
    if (!password) return;
    lastDecryption_ = std::move(*password);
    runPass(lastDecryption_, false);
}

void EncryptionCommands::repeat(bool encrypting) {
    if (c_.store.empty()) return;
    // After only a decryption, F4 asks whether to encrypt with the decryption password. On yes,
    // that copy is kept as the encryption password.
    if (lastEncryption_.empty() && lastDecryption_.empty()) {
        c_.dialogs.message(std::u16string(NothingToRepeatMessage), std::u16string(ErrorTitle));
        return;
    }
    Secret& mine = encrypting ? lastEncryption_ : lastDecryption_;
    const Secret& other = encrypting ? lastDecryption_ : lastEncryption_;
    if (mine.empty()) {
        const bool same = encrypting ? c_.dialogs.confirm(std::u16string(UseDecryptionPasswordQuestion),
                                                          std::u16string(UseDecryptionPasswordTitle))
                                     : c_.dialogs.confirm(std::u16string(UseEncryptionPasswordQuestion),
                                                          std::u16string(UseEncryptionPasswordTitle));
        if (!same) return;
        mine = other.copy();
    }
    runPass(mine, encrypting);
}

}  // namespace tessarin
