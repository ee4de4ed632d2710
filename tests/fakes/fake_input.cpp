/*
 * Simulates keyboard input on a US layout for tests. keyForChar answers from a character-to-key
 * table and scanCode from a scan-code table; both are built once, on first use. send() records
 * each event, tracks which keys are held and echoes the event to the listener. describeKeys and
 * describeEvents turn recorded events back into short text that tests can compare.
 */
#include "fakes/fake_input.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace tessarin::fakes {
namespace {

// One row of the layout: a character and the key, with its Shift and Ctrl flags, that types it.
struct LayoutKey {
    char16_t ch;
    CharKey key;
};

// The US layout: what VkKeyScanW answers there.
const std::vector<LayoutKey>& usLayout() {
    static const std::vector<LayoutKey> table = [] {
        std::vector<LayoutKey> t;
        // Lowercase letters use the uppercase virtual-key code without Shift: 'c' - 'a' + 'A'
        // gives 'C'.
        for (char16_t c = u'a'; c <= u'z'; ++c) t.push_back({c, {std::uint16_t(c - u'a' + 'A')}});
        for (char16_t c = u'A'; c <= u'Z'; ++c) t.push_back({c, {std::uint16_t(c), true}});
        for (char16_t c = u'0'; c <= u'9'; ++c) t.push_back({c, {std::uint16_t(c)}});
        const std::u16string shiftedDigits = u")!@#$%^&*(";
        // shiftedDigits is ordered by digit, so index 1 pairs '!' with the 1 key and index 0 pairs
        // ')' with the 0 key.
        for (int d = 0; d < 10; ++d) t.push_back({shiftedDigits[d], {std::uint16_t('0' + d), true}});
        const std::pair<std::u16string_view, std::uint16_t> oem[] = {
            {u";:", 0xBA}, {u"=+", 0xBB}, {u",<", 0xBC}, {u"-_", 0xBD}, {u".>", 0xBE},
            {u"/?", 0xBF}, {u"`~", 0xC0}, {u"[{", 0xDB}, {u"\\|", 0xDC}, {u"]}", 0xDD}, {u"'\"", 0xDE}};
        // Each pair lists the unshifted character first and the shifted one second, and both share
        // the same key code.
        for (const auto& [chars, code] : oem) {
            t.push_back({chars[0], {code}});
            t.push_back({chars[1], {code, true}});
        }
        t.push_back({u' ', {vk::Space}});
        t.push_back({u'\t', {vk::Tab}});
        t.push_back({u'\r', {vk::Return}});
        // '\n' shares the Return key with '\r' but sets the Ctrl flag.
        t.push_back({u'\n', {vk::Return, false, true}});  // Ctrl+Enter, as Windows answers
        t.push_back({u'\b', {vk::Back}});
        t.push_back({u'\x1b', {vk::Escape}});
        return t;
    }();
    return table;
}

const std::map<std::uint16_t, std::uint16_t>& scanCodes() {
    static const std::map<std::uint16_t, std::uint16_t> table = [] {
        std::map<std::uint16_t, std::uint16_t> m;
        auto row = [&m](std::string_view keys, std::uint16_t first) {
            // Assigns consecutive scan codes along a row: "QWE" from 0x10 gives Q 0x10, W 0x11, E
            // 0x12.
            for (char k : keys) m[std::uint16_t(k)] = first++;
        };
        row("QWERTYUIOP", 0x10);
        row("ASDFGHJKL", 0x1E);
        row("ZXCVBNM", 0x2C);
        row("123456789", 0x02);
        // 0 sits after 9 on the row, so it takes 0x0B once 1 to 9 have used 0x02 to 0x0A.
        m['0'] = 0x0B;
        for (int f = 0; f < 10; ++f) m[std::uint16_t(vk::F1 + f)] = std::uint16_t(0x3B + f);
        const std::pair<std::uint16_t, std::uint16_t> rest[] = {
            {vk::Escape, 0x01}, {vk::Back, 0x0E}, {vk::Tab, 0x0F}, {vk::Return, 0x1C},
            {vk::Control, 0x1D}, {vk::Shift, 0x2A}, {vk::Menu, 0x38}, {vk::Space, 0x39},
            {vk::Capital, 0x3A}, {vk::NumLock, 0x45}, {vk::Scroll, 0x46}, {vk::Home, 0x47},
            {vk::Up, 0x48}, {vk::Prior, 0x49}, {vk::Left, 0x4B}, {vk::Right, 0x4D},
            {vk::End, 0x4F}, {vk::Down, 0x50}, {vk::Next, 0x51}, {vk::Insert, 0x52},
            {vk::Delete, 0x53}, {0x7A, 0x57}, {0x7B, 0x58}, {0xBA, 0x27}, {0xBB, 0x0D},
            {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34}, {0xBF, 0x35}, {0xC0, 0x29},
            {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28}};
        // Assignment by index means an entry here replaces any earlier code for the same key.
        for (const auto& [code, scan] : rest) m[code] = scan;
        return m;
    }();
    return table;
}

std::string keyName(std::uint16_t key) {
    static const std::map<std::uint16_t, std::string> names = {
        {vk::Cancel, "Break"}, {vk::Back, "Bksp"}, {vk::Tab, "Tab"}, {vk::Clear, "Clear"},
        {vk::Return, "Enter"}, {vk::Shift, "Shift"}, {vk::Control, "Ctrl"}, {vk::Menu, "Alt"},
        {vk::Capital, "CapsLock"}, {vk::Escape, "Esc"}, {vk::Space, "Space"}, {vk::Prior, "PgUp"},
        {vk::Next, "PgDn"}, {vk::End, "End"}, {vk::Home, "Home"}, {vk::Left, "Left"},
        {vk::Up, "Up"}, {vk::Right, "Right"}, {vk::Down, "Down"}, {vk::Snapshot, "PrtSc"},
        {vk::Insert, "Ins"}, {vk::Delete, "Del"}, {vk::Help, "Help"}, {vk::NumLock, "NumLock"},
        {vk::Scroll, "ScrollLock"}};
    // Names are tried in order: named keys, then F-keys, then digits and letters as themselves,
    // and finally a hex form such as "vk5B" for 0x5B.
    if (auto it = names.find(key); it != names.end()) return it->second;
    // Up to sixteen F-keys are counted from vk::F1, so vk::F1 + 4 gives "F5".
    if (key >= vk::F1 && key < vk::F1 + 16) return "F" + std::to_string(key - vk::F1 + 1);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
    char buf[16];
    std::snprintf(buf, sizeof buf, "vk%02X", key);
    return buf;
}

}  // namespace

std::optional<CharKey> FakeInput::keyForChar(char16_t c) {
    for (const auto& entry : usLayout())
        if (entry.ch == c) return entry.key;
    return std::nullopt;
}

std::uint16_t FakeInput::scanCode(std::uint16_t key) {
    const auto& table = scanCodes();
    auto it = table.find(key);
    // A key missing from the table gets scan code 0.
    return it == table.end() ? 0 : it->second;
}

void FakeInput::send(const std::vector<KeyEvent>& events) {
    ++sendCalls_;
    for (const KeyEvent& e : events) {
        sent_.push_back(e);
        // down_ holds each key at most once: a repeated press adds nothing, and releasing a key
        // that is not held changes nothing.
        auto it = std::find(down_.begin(), down_.end(), e.vk);
        if (e.up && it != down_.end()) down_.erase(it);
        if (!e.up && it == down_.end()) down_.push_back(e.vk);
        // The listener runs after recording, so sent() and keysDown() already include this event
        // when it fires.
        if (listener_) listener_(e);
    }
}

void FakeInput::toggleNumLock() { ++numLockToggles_; }

// Stores the number of events sent so far, so a test can check which events came before each pump.
void FakeInput::pumpKeyboardMessages() { pumps_.push_back(sent_.size()); }

// The listener and the cursor fields are kept; only recorded traffic and counters are reset.
void FakeInput::clear() {
    sent_.clear();
    pumps_.clear();
    down_.clear();
    sendCalls_ = 0;
    numLockToggles_ = 0;
}

std::string describeKeys(const std::vector<KeyEvent>& events) {
    bool shift = false, ctrl = false, alt = false;
    std::string out;
    for (const KeyEvent& e : events) {
        // Modifier events only update the held state and produce no token of their own.
        if (e.vk == vk::Shift) { shift = !e.up; continue; }
        if (e.vk == vk::Control) { ctrl = !e.up; continue; }
        if (e.vk == vk::Menu) { alt = !e.up; continue; }
        // Releases of other keys produce no token; only presses count as typing.
        if (e.up) continue;
        std::string token;
        // With Ctrl or Alt held, the printable lookup is skipped, so the key is written as
        // prefixes plus a name.
        if (!ctrl && !alt) {
            for (const auto& entry : usLayout()) {
                // Shift must match, Ctrl must be unset and the character must be printable ASCII
                // above blank, so Space, Tab, Enter and Ctrl+Enter fall through to named tokens.
                if (entry.key.vk == e.vk && entry.key.shift == shift && !entry.key.ctrl &&
                    entry.ch > u' ' && entry.ch < 0x7F) {
                    token = std::string(1, char(entry.ch));
                    break;
                }
            }
        }
        if (token.empty()) {
            if (ctrl) token += '^';
            if (alt) token += '%';
            if (shift) token += '+';
            std::string name = keyName(e.vk);
            // A single-letter name is lowercased, so Ctrl+V reads "^v", while longer names such as
            // "F4" keep their case.
            if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') name[0] = char(name[0] - 'A' + 'a');
            token += name;
        }
        if (!out.empty()) out += ' ';
        out += token;
    }
    return out;
}

std::string describeEvents(const std::vector<KeyEvent>& events) {
    std::string out;
    for (const KeyEvent& e : events) {
        if (!out.empty()) out += ' ';
        out += e.up ? '-' : '+';
        out += keyName(e.vk);
        // The '*' follows the key name, as in "+Right*".
        if (e.extended) out += '*';
    }
    return out;
}

}  // namespace tessarin::fakes
