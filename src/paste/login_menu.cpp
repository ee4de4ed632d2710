#include "paste/login_menu.h"

#include <exception>

#include "base/files.h"
#include "base/text.h"
#include "core/clip_package.h"
#include "paste/key_sender.h"
#include "paste/typing_target.h"

namespace tessarin {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

void wipeAll(std::vector<std::u16string>& texts) {
    for (std::u16string& t : texts) wipe(t);
    texts.clear();
}

}  // namespace

bool putPrivateText(Clipboard& clipboard, std::u16string_view text) {
    const auto opened = clipboard.tryOpen();
    if (!opened) return false;
    try {
        clipboard.empty();
    } catch (const std::exception&) {
        return false;  // the system refused: the clipboard holds what it held
    }
    Bytes bytes((text.size() + 1) * 2, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    const bool put = clipboard.setGlobalData(cf::UnicodeText, bytes);
    wipe(bytes);
    // The marks that clipboard histories honour: not for monitors, not for the system's history,
    // not for the cloud clipboard.
    const Bytes zero(4, 0);
    for (const char16_t* name :
         {u"ExcludeClipboardContentFromMonitorProcessing", u"CanIncludeInClipboardHistory", u"CanUploadToCloudClipboard"}) {
        const std::uint32_t format = clipboard.registerFormat(name);
        if (format != 0) clipboard.setGlobalData(format, zero);
    }
    return put;
}

fs::path LoginMenu::file() const { return c_.paths.file(u"自动登录设置") / u"自动登录设置.ini"; }

bool LoginMenu::read() {
    const fs::path path = file();
    sections_.clear();
    if (!isFile(path)) {
        // An earlier read's sections would only give items whose values are gone.
        names_.clear();
        c_.dialogs.message(std::u16string(kLoginFileMissing));
        return false;
    }
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
        return false;
    }
    std::u16string text = decodeIniText(bytes, c_.codepage);
    wipe(bytes);
    std::vector<IniSection> sections = parseIni(text);
    wipe(text);
    if (sections.size() > MaxSections) {
        names_.clear();
        c_.dialogs.message(std::u16string(kLoginTooManySections) + toU16(static_cast<long long>(MaxSections)));
        return false;
    }
    if (sections.empty()) {
        names_.clear();
        c_.dialogs.message(std::u16string(kLoginFileEmpty));
        return false;
    }
    names_.clear();
    for (const IniSection& s : sections) names_.push_back(s.name);
    sections_ = std::move(sections);
    return true;
}

void LoginMenu::show() {
    const Point at = c_.input.cursorPos();
    if (!read()) return;
    target_ = c_.desktop.foregroundWindow();
    const int chosen = c_.popups.choose(names_, at);
    c_.loop.pumpPending();
    if (chosen >= 0) login(static_cast<std::size_t>(chosen));
    // The values are read again for the next menu; none stays in memory meanwhile.
    for (IniSection& s : sections_)
        for (IniKey& k : s.keys) wipe(k.value);
    sections_.clear();
}

std::optional<std::vector<Secret>> LoginMenu::revealSection(std::size_t section) {
    std::vector<std::u16string> raw = sectionValues(sections_, section);
    std::vector<Secret> values;
    for (std::u16string& r : raw) {
        std::optional<Secret> value = revealValue(r, c_.protection);
        if (!value) {
            wipeAll(raw);
            c_.dialogs.message(std::u16string(kLoginCannotReveal) + names_[section]);
            return std::nullopt;
        }
        values.push_back(std::move(*value));
    }
    wipeAll(raw);
    return values;
}

bool LoginMenu::putOnClipboard(std::u16string_view value) {
    for (int round = 0; round < ReadBackRounds; ++round) {
        {
            // A secret: the monitor does not keep its text.
            auto own = c_.monitor.ownChange();
            if (putPrivateText(c_.clipboard, value)) {
                own.succeeded();
                return true;
            }
        }
        c_.loop.sleepPumping(StepWaitMs);
    }
    return false;
}

void LoginMenu::login(std::size_t section) {
    if (section >= sections_.size()) return;
    const std::optional<std::vector<Secret>> values = revealSection(section);
    if (!values || values->empty()) return;
    EventLoop& loop = c_.loop;
    loop.sleep(TabWaitMs);
    loop.pumpPending();
    // The first value waits until the form is really in front: keys sent while the menu's owner
    // still is would be lost, and the next value would land in the first field.
    TypingTarget target(c_.desktop, loop, c_.dialogs, target_);
    if (!target.bringToFront()) {
        target.tellWhyStopped();
        return;
    }
    loop.sleep(FocusWaitMs);
    loop.pumpPending();

    std::optional<Bytes> previous;
    try {
        previous = capturePackage(c_.clipboard, loop);
    } catch (const std::exception&) {
        // Nothing to put back: the clipboard is emptied at the end instead.
    }
    bool held = false;
    for (const Secret& value : *values) {
        if (!target.ready()) break;
        if (!putOnClipboard(value.view())) {
            held = true;
            break;
        }
        for (int round = 0; round < ReadBackRounds; ++round) {
            std::optional<std::u16string> back = c_.clipboard.readText();
            const bool arrived = back && *back == value.view();
            if (back) wipe(*back);
            if (arrived) break;
            loop.pumpPending();
            loop.sleep(StepWaitMs);
            loop.pumpPending();
        }
        loop.sleep(StepWaitMs);
        loop.pumpPending();
        // A password must never reach a window that came to the front meanwhile.
        if (!target.ready()) break;
        SendKeys(u"^v", false, c_.input, c_.dialogs);
        c_.cues.play(u"自动登录.wav");
        loop.sleep(TabWaitMs);
        if (!target.ready()) break;
        SendKeys(u"\t", false, c_.input, c_.dialogs);
        loop.pumpPending();
        loop.sleep(TabWaitMs);
        loop.pumpPending();
    }
    // The last value must not stay where any program can read it.
    try {
        auto own = c_.monitor.ownChange();
        if (previous) {
            restorePackage(c_.clipboard, loop, *previous);
            own.succeeded();
        } else if (const auto opened = c_.clipboard.tryOpen()) {
            c_.clipboard.empty();
            own.succeeded();
        }
    } catch (const std::exception&) {
        // The clipboard stays as it is; the next change is someone else's.
    }
    if (held) c_.dialogs.message(std::u16string(kLoginClipboardHeld));
    target.tellWhyStopped();
}

void LoginMenu::protectPlainValues() {
    const fs::path path = file();
    if (!isFile(path)) {
        c_.dialogs.message(std::u16string(kLoginFileMissing));
        return;
    }
    try {
        std::string bytes = readWholeFile(path);
        int converted = 0;
        std::vector<std::u16string> leftPlain;
        std::optional<std::string> out = protectIniValues(bytes, c_.codepage, c_.protection, converted, &leftPlain);
        wipe(bytes);
        if (!out) {
            c_.dialogs.message(std::u16string(kLoginProtectFailed), u"出错");
            return;
        }
        if (converted > 0) writeFileAtomically(path, *out);
        std::u16string done = std::u16string(kLoginProtectedDone) + toU16(converted);
        if (!leftPlain.empty()) {
            done += u"\r\n" + std::u16string(kLoginValuesLeftPlain);
            for (std::size_t i = 0; i < leftPlain.size(); ++i) done += (i ? u"、" : u"") + leftPlain[i];
        }
        c_.dialogs.message(done, u"友情提示");
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
    }
}

void LoginMenu::editFile() { c_.fileCommands.handOff(file()); }

void LoginMenu::openFolder() {
    const fs::path folder = file().parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    c_.shell.run(u"explorer.exe", u"\"" + pathToU16(folder) + u"\"", false);
}

}  // namespace tessarin
