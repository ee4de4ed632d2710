/*
 * Parses the SendKeys key syntax into a flat list of actions without touching the keyboard: each
 * character or braced key becomes down and up events, wrapped in presses and releases of Shift,
 * Ctrl and Alt. The Parser tracks three modifier masks: pending_ for the next key or group, held_
 * for what is down, and groups_ for what each open parenthesis pressed. Characters become keys
 * through the caller's layout; names and function keys through namedKey.
 */
#include "paste/key_syntax.h"

#include <array>

#include "base/text.h"

namespace tessarin {
namespace {

struct NamedKey {
    std::u16string_view name;  // lower case
    std::uint16_t vk;
};

// Searched one by one; the names are stored in lower case and compared with the lower-cased input,
// so "ENTER" and "Enter" both match.
constexpr std::array<NamedKey, 25> kNames{{
    {u"bksp", vk::Back},   {u"bs", vk::Back},        {u"backspace", vk::Back},
    {u"break", vk::Cancel}, {u"capslock", vk::Capital}, {u"clear", vk::Clear},
    {u"del", vk::Delete},  {u"delete", vk::Delete},  {u"down", vk::Down},
    {u"end", vk::End},     {u"enter", vk::Return},   {u"esc", vk::Escape},
    {u"escape", vk::Escape}, {u"help", vk::Help},    {u"home", vk::Home},
    {u"ins", vk::Insert},  {u"left", vk::Left},      {u"numlock", vk::NumLock},
    {u"pgdn", vk::Next},   {u"pgup", vk::Prior},     {u"prtsc", vk::Snapshot},
    {u"right", vk::Right}, {u"scrolllock", vk::Scroll}, {u"tab", vk::Tab},
    {u"up", vk::Up},
}};

constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4;
// Order matters: press goes Shift, Ctrl, Alt, and release walks the array backwards.
constexpr std::array<std::pair<unsigned, std::uint16_t>, 3> kModifierKeys{{
    {kShift, vk::Shift}, {kCtrl, vk::Control}, {kAlt, vk::Menu}}};

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Plain decimal digits, 0..65535.
std::optional<unsigned> parseCount(std::u16string_view text) {
    // Five digits at most are accumulated, so the value cannot overflow; "70000" passes the length
    // check and is refused by the range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    if (value > 65535) return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(const CharLayout& layout) : layout_(layout) {}

    ParsedKeys run(std::u16string_view keys) {
        std::size_t i = 0;
        while (i < keys.size()) {
            const char16_t c = keys[i];
            switch (c) {
            // Modifiers only accumulate here; the next key or "(" applies them and clears them.
            case u'^': pending_ |= kCtrl; ++i; break;
            case u'+': pending_ |= kShift; ++i; break;
            case u'%': pending_ |= kAlt; ++i; break;
            case u'(': openGroup(); ++i; break;
            case u')': closeGroup(); ++i; break;
            case u'~': typeKey(vk::Return, 1, 0); ++i; break;
            case u'{':
                if (!braced(keys, i)) return finish(false);
                break;
            default:
                // A surrogate pair is refused as one error and both units are skipped; a lone
                // surrogate goes to the layout like any other unit.
                if (isHighSurrogate(c) && i + 1 < keys.size() && isLowSurrogate(keys[i + 1])) {
                    fail(KeyError::CannotType);
                    i += 2;
                } else {
                    typeChar(c, 1);
                    ++i;
                }
                break;
            }
        }
        return finish(true);
    }

private:
    // Handles "{...}" starting at keys[i]; advances i past it. False when there is no "}".
    bool braced(std::u16string_view keys, std::size_t& i) {
        std::u16string_view content;
        // "{}}" is the only way to name a closing brace, because the general case stops at the
        // first "}".
        if (keys.substr(i, 3) == u"{}}") {
            content = keys.substr(i + 1, 1);
            i += 3;
        } else {
            const auto close = keys.find(u'}', i + 1);
            if (close == std::u16string_view::npos) {
                // The modifiers still down are released before the error, so none stays pressed;
                // finish(false) then returns without releasing again.
                releaseAll();
                fail(KeyError::NoClose);
                return false;
            }
            content = keys.substr(i + 1, close - i - 1);
            i = close + 1;
        }
        // The blank before a count is searched from the second character, so that "{  3}" is
        // a blank typed three times.
        unsigned count = 1;
        std::u16string_view name = content;
        // Example: "{a 3}" gives the name "a" and the count 3; a count that is not plain digits up
        // to 65535 is reported as an invalid key name, and parsing goes on after the braces.
        if (const auto blank = content.find(u' ', 1); blank != std::u16string_view::npos) {
            name = content.substr(0, blank);
            const auto n = parseCount(content.substr(blank + 1));
            if (!n) {
                fail(KeyError::InvalidKeyName);
                return true;
            }
            count = *n;
        }
        // A single character, even one of + ^ % ~ ( ), is typed as itself through the layout; only
        // longer names are looked up.
        if (name.size() == 1) {
            typeChar(name[0], count);
        } else if (name.size() == 2 && isHighSurrogate(name[0]) && isLowSurrogate(name[1])) {
            fail(KeyError::CannotType);
        } else if (const auto key = namedKey(name)) {
            // NumLock becomes toggle actions instead of key events, and the pending modifiers are
            // dropped, not pressed.
            if (*key == vk::NumLock) {
                for (unsigned k = 0; k < count; ++k)
                    actions_.push_back({KeyAction::Kind::ToggleNumLock, {}, {}});
                pending_ = 0;
            } else {
                typeKey(*key, count, 0);
            }
        } else {
            fail(KeyError::InvalidKeyName);
        }
        return true;
    }

    void typeChar(char16_t c, unsigned count) {
        const auto key = layout_(c);
        if (!key) return fail(KeyError::CannotType);
        // The layout's own modifiers, such as Shift for a character that needs it, join the
        // pending ones.
        const unsigned mods = (key->shift ? kShift : 0) | (key->ctrl ? kCtrl : 0) | (key->alt ? kAlt : 0);
        typeKey(key->vk, count, mods);
    }

    void typeKey(std::uint16_t key, unsigned count, unsigned layoutMods) {
        const unsigned mods = pending_ | layoutMods;
        pending_ = 0;
        // A count of 0, as in "{a 0}", still uses up the pending modifiers but types nothing.
        if (count == 0) return;
        // Only modifiers not already down are pressed and released: in "+(a^b)" the Shift pressed
        // by the group stays down for both keys, while Ctrl is pressed and released around b
        // alone.
        const unsigned pressed = press(mods);
        const bool extended = isExtendedKey(key);
        for (unsigned k = 0; k < count; ++k) {
            emit(key, false, extended);
            emit(key, true, extended);
        }
        release(pressed);
    }

    void openGroup() {
        groups_.push_back(press(pending_));
        pending_ = 0;
    }

    void closeGroup() {
        if (groups_.empty()) return;  // a stray ")" changes nothing
        release(groups_.back());
        groups_.pop_back();
    }

    // Presses the modifiers of mask that are not down yet; returns those it pressed.
    unsigned press(unsigned mask) {
        unsigned pressed = 0;
        for (const auto& [bit, key] : kModifierKeys) {
            if ((mask & bit) && !(held_ & bit)) {
                emit(key, false, false);
                held_ |= bit;
                pressed |= bit;
            }
        }
        return pressed;
    }

    void release(unsigned mask) {
        for (auto it = kModifierKeys.rbegin(); it != kModifierKeys.rend(); ++it) {
            if ((mask & it->first) && (held_ & it->first)) {
                emit(it->second, true, false);
                held_ &= ~it->first;
            }
        }
    }

    void releaseAll() {
        release(held_);
        groups_.clear();
        pending_ = 0;
    }

    void emit(std::uint16_t key, bool up, bool extended) {
        actions_.push_back({KeyAction::Kind::Key, KeyEvent{key, 0, up, extended}, {}});
    }

    // The key that failed takes its pending modifiers with it.
    void fail(KeyError error) {
        pending_ = 0;
        actions_.push_back({KeyAction::Kind::Error, {}, error});
    }

    ParsedKeys finish(bool complete) {
        // Groups still open are closed here, so their modifiers are released at the end of the
        // text.
        if (complete) releaseAll();
        return {std::move(actions_), complete};
    }

    const CharLayout& layout_;
    std::vector<KeyAction> actions_;
    std::vector<unsigned> groups_;  // modifiers each open group pressed
    unsigned held_ = 0;             // modifiers down now
    unsigned pending_ = 0;          // modifiers for the next key or group
};

}  // namespace

std::optional<std::uint16_t> namedKey(std::u16string_view name) {
    const std::u16string lower = asciiLower(name);
    for (const auto& entry : kNames)
        if (entry.name == lower) return entry.vk;
    // F1 to F16
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == u'f') {
        const auto n = parseCount(std::u16string_view(lower).substr(1));
        if (n && *n >= 1 && *n <= 16 && lower[1] != u'0') return static_cast<std::uint16_t>(vk::F1 + *n - 1);
    }
    return std::nullopt;
}

// These navigation and editing keys carry the extended flag, which on Windows tells them apart
// from the numeric keypad keys with the same codes.
bool isExtendedKey(std::uint16_t key) {
    switch (key) {
    case vk::Prior: case vk::Next: case vk::End: case vk::Home:
    case vk::Left: case vk::Up: case vk::Right: case vk::Down:
    case vk::Insert: case vk::Delete:
        return true;
    default:
        return false;
    }
}

ParsedKeys parseKeys(std::u16string_view keys, const CharLayout& layout) {
    return Parser(layout).run(keys);
}

std::u16string keyErrorText(KeyError error) {
    switch (error) {
    case KeyError::InvalidKeyName: return u"Invalid Key Name";
    case KeyError::NoClose: return u"No Close";
    case KeyError::CannotType: return u"中文无法输入";
    }
    // Reached only for a value outside the three named errors, giving an empty text.
    return {};
}

}  // namespace tessarin
