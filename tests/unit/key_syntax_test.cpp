/*
 * Tests SendKeys, which parses a key string, injects key events through a fake input and reports
 * bad keys and untypeable characters in message boxes titled SendKeys. Results are compared with
 * describeKeys, one entry per typed key with its modifiers, or describeEvents, each press (+) and
 * release (-) with a star on extended keys. Boxes go through RecordingDialogs, which stamps each
 * message with the number of events already sent, so the tests can check that the keys before a
 * bad key are sent before its box appears. parseKeys, namedKey and RawPaste are also checked
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_input.h"
#include "paste/key_sender.h"
#include "paste/key_syntax.h"

namespace tessarin {
namespace {

using fakes::describeEvents;
using fakes::describeKeys;
using fakes::FakeInput;

// Message boxes, each with the number of key events sent before it appeared.
class RecordingDialogs final : public Dialogs {
public:
    explicit RecordingDialogs(const FakeInput& input) : input_(input) {}
    struct Shown {
        std::u16string text, title;
        std::size_t eventsBefore;
    };
    std::vector<Shown> shown;

    void message(const std::u16string& text, const std::u16string& title) override {
        // eventsBefore is the count of events already injected when the box opens; 0 means the box
        // came before any key.
        shown.push_back({text, title, input_.sent().size()});
    }
    bool confirm(const std::u16string&, const std::u16string&) override { return false; }
    // An error box is never expected from SendKeys here, so any call fails the test.
    void error(const std::u16string& text) override { ADD_FAILURE() << "unexpected error box"; }
    std::optional<FileDialogResult> openFile(const FileDialogRequest&) override { return {}; }
    std::optional<FileDialogResult> saveFile(const FileDialogRequest&) override { return {}; }

    std::vector<std::u16string> texts() const {
        std::vector<std::u16string> out;
        for (const auto& s : shown) out.push_back(s.text);
        return out;
    }

private:
    const FakeInput& input_;
};

struct Typing : ::testing::Test {
    FakeInput input;
    RecordingDialogs dialogs{input};
    // With wait false all events go in one batch; with true the program's messages are pumped
    // after each event.
    bool type(std::u16string_view keys, bool wait = false) { return SendKeys(keys, wait, input, dialogs); }
};

const std::u16string kInvalid = u"Invalid Key Name";
const std::u16string kChinese = u"中文无法输入";

struct Case {
    std::u16string keys;
    std::string typed;                   // describeKeys of what was sent
    std::vector<std::u16string> errors;  // message texts in order
};

// In this syntax + is Shift, ^ Ctrl and % Alt, and ~ is Enter. Parentheses carry a modifier over
// several keys. Braces name a key or escape one of the signs, optionally followed by a space and a
// count: {a 3} repeats a plain character and {TAB 0} types nothing without any message. A lone )
// is ignored, and inside +(a^b) the b gets both Ctrl and Shift.
TEST_F(Typing, TypesTheKeySyntax) {
    // A count must be a plain number: -1, a doubled space and 65536 are all rejected. Only F1 to
    // F16 are known, and only without a leading zero. A character the layout cannot type raises
    // kChinese, with a surrogate pair counted as one character, and is skipped together with its
    // modifier.
    const Case cases[] = {
        {u"{TAB 3}", "Tab Tab Tab", {}},
        {u"+(ab)", "A B", {}},
        {u"+(ab)c", "A B c", {}},
        {u"{{}", "{", {}},
        {u"{}}", "}", {}},
        {u"x{{}y{}}z", "x { y } z", {}},
        {u"^v", "^v", {}},
        {u"^c", "^c", {}},
        {u"~", "Enter", {}},
        {u"%{F4}", "%F4", {}},
        {u"{HOME}{DOWN 2}{up}{Left}{RIGHT}{esc}", "Home Down Down Up Left Right Esc", {}},
        {u"{bksp}{BS}{BackSpace}{del}{DELETE}{ins}{pgup}{PGDN}{end}", "Bksp Bksp Bksp Del Del Ins PgUp PgDn End", {}},
        {u"{F1}{f16}", "F1 F16", {}},
        {u"A!", "A !", {}},
        {u"a\tb\rc", "a Tab b Enter c", {}},
        {u"{a 3}", "a a a", {}},
        {u"{a}{A}", "a A", {}},
        {u"{+}{^}{%}{~}{(}{)}", "+ ^ % ~ ( )", {}},
        {u"{  2}", "Space Space", {}},  // x is a blank
        {u"{ 2}a", "a", {kInvalid}},
        {u"+{TAB 2}", "+Tab +Tab", {}},
        {u"{TAB 0}x", "x", {}},
        {u"+(a^b)c", "A ^+b c", {}},
        {u"+(a(b)c)d", "A B C d", {}},
        {u")a", "a", {}},
        // Errors: the key is skipped, with any modifier meant for it; the rest is typed.
        {u"{FOO}x", "x", {kInvalid}},
        {u"^{FOO}a", "a", {kInvalid}},
        {u"{TAB x}y", "y", {kInvalid}},
        {u"{TAB -1}{TAB  2}{TAB 65536}y", "y", {kInvalid, kInvalid, kInvalid}},
        {u"{F17}{F0}{F01}", "", {kInvalid, kInvalid, kInvalid}},
        {u"{}a", "a", {kInvalid}},
        {u"a中b", "a b", {kChinese}},
        {u"{中}+中b", "b", {kChinese, kChinese}},
        {u"\U0001F600x", "x", {kChinese}},
    };
    // A fresh input and box for each case, so neither sent events nor messages carry over from the
    // case before.
    for (const Case& c : cases) {
        FakeInput in;
        RecordingDialogs box{in};
        const std::string label(c.keys.begin(), c.keys.end());
        EXPECT_TRUE(SendKeys(c.keys, false, in, box)) << label;
        EXPECT_EQ(describeKeys(in.sent()), c.typed) << label;
        EXPECT_EQ(box.texts(), c.errors) << label;
        for (const auto& shown : box.shown) EXPECT_EQ(shown.title, u"SendKeys") << label;
        // Every case, even one with errors, must end with all keys released.
        EXPECT_TRUE(in.keysDown().empty()) << label << ": a key was left down";
    }
}

TEST_F(Typing, ModifiersGoDownAroundTheirKeyOnly) {
    struct Raw {
        std::u16string keys;
        std::string events;
    };
    // Uppercase letters bring Shift from the layout. A modifier goes down just before its key or
    // group and up right after, in reverse order. In "+(A)" Shift is pressed only once, though
    // both the group and the layout ask for it. In "^+a" Shift goes down before Ctrl.
    const Raw cases[] = {
        {u"^v", "+Ctrl +V -V -Ctrl"},
        {u"A", "+Shift +A -A -Shift"},
        {u"+(ab)", "+Shift +A -A +B -B -Shift"},
        {u"+(A)", "+Shift +A -A -Shift"},  // the layout's Shift is already down
        {u"^+a", "+Shift +Ctrl +A -A -Ctrl -Shift"},
        {u"^ab", "+Ctrl +A -A -Ctrl +B -B"},
        {u"{HOME}{INS}a", "+Home* -Home* +Ins* -Ins* +A -A"},
        {u"{TAB}{ENTER}", "+Tab -Tab +Enter -Enter"},
        // Nothing is left held when the string ends early.
        {u"^", ""},
        {u"+(ab", "+Shift +A -A +B -B -Shift"},
        {u"%(", "+Alt -Alt"},
    };
    for (const Raw& c : cases) {
        FakeInput in;
        RecordingDialogs box{in};
        SendKeys(c.keys, false, in, box);
        EXPECT_EQ(describeEvents(in.sent()), c.events) << std::string(c.keys.begin(), c.keys.end());
    }
}

TEST_F(Typing, EventsCarryTheLayoutsScanCodes) {
    // KeyEvent holds the key code, the layout's scan code, whether it is the release and whether
    // it is extended; Home is sent as extended, the letter is not.
    type(u"a{HOME}");
    ASSERT_EQ(input.sent().size(), 4u);
    EXPECT_EQ(input.sent()[0], (KeyEvent{'A', 0x1E, false, false}));
    EXPECT_EQ(input.sent()[1], (KeyEvent{'A', 0x1E, true, false}));
    EXPECT_EQ(input.sent()[2], (KeyEvent{vk::Home, 0x47, false, true}));
    EXPECT_EQ(input.sent()[3], (KeyEvent{vk::Home, 0x47, true, true}));
}

TEST_F(Typing, UnclosedBraceStopsAfterTypingWhatCameBefore) {
    // Typing stops at the second {F5, whose brace never closes, and the call returns false. The c
    // before it is still typed with Shift, because the group was never closed.
    EXPECT_FALSE(type(u"+(ab{F5}c{F5 xyz"));
    EXPECT_EQ(describeKeys(input.sent()), "A B +F5 C");
    EXPECT_TRUE(input.keysDown().empty()) << "Shift must be up before the box appears";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"No Close");
    EXPECT_EQ(dialogs.shown[0].title, u"SendKeys");
    // The box comes after every event, the Shift release included.
    EXPECT_EQ(dialogs.shown[0].eventsBefore, input.sent().size());
}

TEST_F(Typing, UnclosedBraceAtTheStartTypesNothing) {
    EXPECT_FALSE(type(u"{F5"));
    EXPECT_TRUE(input.sent().empty());
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{u"No Close"});
}

TEST_F(Typing, MessagesAppearAfterTheKeysBeforeThem) {
    EXPECT_TRUE(type(u"a中b{FOO}c"));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // Two events: the press and the release of a.
    EXPECT_EQ(dialogs.shown[0].eventsBefore, 2u);  // a typed before the box
    // Four events: a and b each pressed and released before the {FOO} box.
    EXPECT_EQ(dialogs.shown[1].eventsBefore, 4u);
    EXPECT_EQ(describeKeys(input.sent()), "a b c");
}

TEST_F(Typing, WaitHandlesTheProgramsKeyMessagesAfterEveryEvent) {
    type(u"^v", true);
    // Each of the four events goes in its own call and is followed by a pump, which sees 1, 2, 3
    // and then 4 events sent.
    EXPECT_EQ(input.pumps(), (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(input.sendCalls(), 4);

    // Drops the recorded events, pumps and call count before the second run.
    input.clear();
    type(u"^v{TAB}", false);
    EXPECT_TRUE(input.pumps().empty());
    EXPECT_EQ(input.sendCalls(), 1) << "without wait the keys go in one batch";
}

TEST_F(Typing, NumLockIsToggledNotTyped) {
    type(u"{NUMLOCK}a{numlock 2}");
    // One toggle for {NUMLOCK} and two for the count of 2; none of them appears among the sent
    // keys.
    EXPECT_EQ(input.numLockToggles(), 3);
    EXPECT_EQ(describeKeys(input.sent()), "a");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Typing, AllKeyNamesAreKnown) {
    const char* names[] = {"BKSP", "BS", "BACKSPACE", "BREAK", "CAPSLOCK", "CLEAR", "DEL", "DELETE",
                           "DOWN", "END", "ENTER", "ESC", "ESCAPE", "HELP", "HOME", "INS", "LEFT",
                           "NUMLOCK", "PGDN", "PGUP", "PRTSC", "RIGHT", "SCROLLLOCK", "TAB", "UP"};
    std::size_t count = 0;
    for (const char* name : names) {
        std::u16string n(name, name + std::char_traits<char>::length(name));
        EXPECT_TRUE(namedKey(n)) << name;
        ++count;
    }
    for (int f = 1; f <= 16; ++f) {
        const std::string n = "f" + std::to_string(f);
        EXPECT_EQ(namedKey(std::u16string(n.begin(), n.end())), vk::F1 + f - 1);
        ++count;
    }
    // 25 names plus F1 to F16; the lowercase f shows that the names are matched regardless of
    // case.
    EXPECT_EQ(count, 41u);
    // SPACE is not a name, and F without a number is no key.
    EXPECT_FALSE(namedKey(u"SPACE"));
    EXPECT_FALSE(namedKey(u"F"));
}

TEST(KeySyntax, LayoutModifiersComeFromTheLayout) {
    // A layout that types "@" with Ctrl+Alt+2 (AltGr), as some European layouts do.
    const CharLayout layout = [](char16_t c) -> std::optional<CharKey> {
        // Only @ is typeable under this layout; parseKeys must wrap its key in the modifiers the
        // layout gives.
        if (c == u'@') return CharKey{'2', false, true, true};
        return std::nullopt;
    };
    const ParsedKeys parsed = parseKeys(u"@", layout);
    EXPECT_TRUE(parsed.complete);
    std::vector<KeyEvent> events;
    for (const auto& a : parsed.actions) {
        ASSERT_EQ(a.kind, KeyAction::Kind::Key);
        events.push_back(a.key);
    }
    EXPECT_EQ(describeEvents(events), "+Ctrl +Alt +2 -2 -Alt -Ctrl");
}

TEST(RawPaste, SendsCtrlVWithoutScanCodes) {
    FakeInput input;
    std::vector<KeyEvent> heard;
    input.setListener([&heard](const KeyEvent& e) { heard.push_back(e); });
    RawPaste(input);
    // Control and V with scan code 0 and no extended flag, pressed and released in that order.
    const std::vector<KeyEvent> expected = {
        {vk::Control, 0, false, false}, {vk::V, 0, false, false}, {vk::V, 0, true, false}, {vk::Control, 0, true, false}};
    EXPECT_EQ(input.sent(), expected);
    EXPECT_EQ(heard, expected) << "every injected event reaches the listener";
    EXPECT_EQ(input.sendCalls(), 1);
}

}  // namespace
}  // namespace tessarin
