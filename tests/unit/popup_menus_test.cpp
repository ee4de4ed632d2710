// The quick menu (Alt+C) and the auto-login menu (Alt+/): the hotkey, the menu near the caret and
// its delayed paste; the ini file as profile reading sees it, the login run with its private
// clipboard, and values stored protected for the current user.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "paste/login_ini.h"
#include "paste/typing_target.h"
#include "paste_fixture.h"

namespace tessarin {
namespace {

using namespace pastetest;
namespace fs = std::filesystem;
using Strings = std::vector<std::u16string>;

constexpr std::uint16_t Alt = vk::Menu;

class PopupMenusTest : public PasteFixture {
protected:
    PopupMenusTest() {
        for (const char16_t* cue : {u"自动粘贴.wav", u"自动登录.wav"}) std::ofstream(folder / u"音效" / cue) << "RIFF";
        // At each Ctrl+V: is what the clipboard holds marked for clipboard histories to ignore?
        input.setListener([this](const KeyEvent& k) {
            if (k.vk == vk::V && !k.up && form.ctrl) {
                const std::uint32_t exclude = clipboard.registerFormat(u"ExcludeClipboardContentFromMonitorProcessing");
                const std::uint32_t history = clipboard.registerFormat(u"CanIncludeInClipboardHistory");
                markedAtPaste.push_back(clipboard.hasFormat(exclude) && clipboard.hasFormat(history));
            }
            form.key(k, clipboard, clipboard);
            hooks.injected(k);
        });
        dialogs.shown.clear();
        sound.played.clear();
    }
    fs::path iniFile() { return folder.path() / u"自动登录设置" / u"自动登录设置.ini"; }
    void writeIni(std::string_view utf8Lines) {
        fs::create_directories(iniFile().parent_path());
        writeFileAtomically(iniFile(), "\xEF\xBB\xBF" + std::string(utf8Lines));
    }
    // Alt+/ in another program.
    void altSlash() {
        hooks.key(Alt, true, true);
        hooks.key(0xBF, true, true);
        hooks.key(0xBF, false, true);
        hooks.key(Alt, false);
        loop.runPending();
    }
    int count(const std::u16string& cue) const {
        return static_cast<int>(std::count(sound.played.begin(), sound.played.end(), cue));
    }
    std::vector<bool> markedAtPaste;
};

// --- quick menu ---

// The list pop-up's and the quick pop-up menu's twins are their main items: one option, one switch
// routine, one check mark.
TEST_F(PopupMenusTest, TwinsInThePopupMenusSwitchTheirMainItemsOption) {
    struct Case {
        const char* twin;
        const char* main;
        bool Options::*option;
    } cases[] = {
        {"kaiqigudinkuaijie_popup", "kaiqigudinkuaijie", &Options::fixedShortcuts},
        {"diaoyongkuaisu_popup", "diaoyongkuaisu", &Options::quickMenu},
        {"kaiqizidongdenlucaidan_popup", "kaiqizidongdenlucaidan", &Options::autoLoginMenu},
        {"weiruanhuacifanyipopup", "weiruanhuacifanyimenu", &Options::selectionTranslate},
    };
    for (const Case& c : cases) {
        const bool before = app.options().*c.option;
        ASSERT_TRUE(app.commands().run(c.twin)) << c.twin;
        EXPECT_NE(app.options().*c.option, before) << c.twin;
        EXPECT_EQ(app.commands().find(c.main)->isChecked(), !before) << c.twin;
        EXPECT_EQ(app.commands().find(c.twin)->isChecked(), !before) << c.twin;
        ASSERT_TRUE(app.commands().run(c.main)) << c.main;
        EXPECT_EQ(app.options().*c.option, before) << c.main;
        EXPECT_EQ(app.commands().find(c.twin)->isChecked(), before) << c.twin;
    }
    // The quick pop-up menu switches select-to-translate on without the main menu's hint.
    EXPECT_TRUE(dialogs.shown.empty());
    // The twins follow their main items in the list's pop-up menu.
    std::vector<CommandId> list;
    forEachMenuCommand(Menus{{}, app.menus().list, {}, {}, {}, {}}, [&](CommandId id) { list.push_back(id); });
    for (const CommandId twin : {CommandId::kaiqigudinkuaijie_popup, CommandId::diaoyongkuaisu_popup,
                                 CommandId::kaiqizidongdenlucaidan_popup})
        EXPECT_NE(std::find(list.begin(), list.end(), twin), list.end()) << commandName(twin);
}

TEST_F(PopupMenusTest, TheQuickPopupMenuHoldsTheSwitchesAtHandAndRunsThem) {
    std::vector<std::u16string> captions;
    forEachMenuCommand(Menus{{}, {}, {}, {}, app.menus().quick, {}},
                       [&](CommandId id) { captions.push_back(app.commands().at(id).caption); });
    for (const std::u16string_view wanted :
         {u"双击条目后自动粘贴", u"单击条目后出现文本提示框", u"鼠标单击时编辑框显示所选内容",
          u"开启划词微软翻译（alt+鼠标选择）", u"打开分类模板（Alt+D）", u"打开微软翻译主界面", u"显示主窗体"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), wanted), captions.end()) << utf16ToUtf8(wanted);
    app.commands().run("dakaiweiruanfanyi");
    EXPECT_TRUE(translatorWindow.shown);
}

TEST_F(PopupMenusTest, AltCIsRegisteredAtStartAndAKeyHeldElsewhereIsToldOnce) {
    EXPECT_TRUE(globalHotkeys.registered.count(u"UserDefineHotKey"));
    command("diaoyongkuaisu");
    EXPECT_FALSE(app.options().quickMenu);
    EXPECT_FALSE(globalHotkeys.registered.count(u"UserDefineHotKey"));

    globalHotkeys.held.insert(u"UserDefineHotKey");
    command("diaoyongkuaisu");
    EXPECT_FALSE(app.options().quickMenu) << "the option goes off again";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"开启快捷菜单（Alt+C）注册热键失败！Alt+C 可能已被其它程序占用，快捷菜单热键已关闭。");
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
}

// After sleep, a lock or an Explorer restart the system may have dropped the hotkeys and the
// hooks without a word; the program asks for what its options say is on again.
TEST_F(PopupMenusTest, WhenTheDesktopReturnsKeysAndHooksAreAskedForAgain) {
    setRows({u"one", u"two"});
    continuousPaste();
    mouseHooks.startMouseHook([](const MouseHookEvent&) {});
    ASSERT_TRUE(globalHotkeys.registered.count(u"UserDefineHotKey"));
    ASSERT_TRUE(globalHotkeys.registered.count(u"UserDefineHotKey_2"));
    // The system lets everything go.
    globalHotkeys.registered.clear();
    hooks.dropped = true;
    mouseHooks.dropped = true;
    press();
    EXPECT_TRUE(form.pasted.empty()) << "a dropped hook hears no F9";

    app.desktopReturned();
    EXPECT_EQ(hooks.reinstalls, 1);
    EXPECT_EQ(mouseHooks.reinstalls, 1);
    EXPECT_TRUE(globalHotkeys.registered.count(u"UserDefineHotKey"));
    EXPECT_TRUE(globalHotkeys.registered.count(u"UserDefineHotKey_2"));
    press();
    EXPECT_EQ(form.pasted, Strings{u"one"});
    EXPECT_TRUE(dialogs.shown.empty());

    // What the options say is off stays off; a key another program took meanwhile is told once.
    command("diaoyongkuaisu");
    globalHotkeys.held.insert(u"UserDefineHotKey_2");
    app.desktopReturned();
    EXPECT_FALSE(globalHotkeys.registered.count(u"UserDefineHotKey"));
    EXPECT_FALSE(app.options().templateHotkey);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    app.desktopReturned();
    EXPECT_EQ(dialogs.shown.size(), 1u) << "told once";
}

TEST_F(PopupMenusTest, AltCShowsTheRecentEntriesAndPastesTheChoiceAtTheCaret) {
    setRows({u"older", u"recent"});
    command("zidongniantie");
    desktop.foreground = 55;
    desktop.caret = Point{300, 200};
    input.cursor = {900, 900};
    // The user picks the second entry: its command arrives after the menu has closed.
    popups.onTrayMenu = [this] {
        desktop.foreground = 100;  // the menu's owner is in front while it is open
        loop.post([this] { app.dynamicItems(DynamicMenu::TrayEntries)[1].run(); });
    };
    app.hotkeyPressed(hotkey::Alt, 'C');
    loop.runPending();
    ASSERT_EQ(popups.trayMenus, std::vector<Point>{(Point{64, 1024 - 32})});
    EXPECT_EQ(clipboard.readText(), u"recent");
    EXPECT_EQ(desktop.foreground, WindowId{55}) << "the window that was in front comes back";
    EXPECT_TRUE(form.pasted.empty());
    EXPECT_TRUE(app.quickMenu().pending());

    loop.runFor(QuickMenu::PasteDelayMs);
    EXPECT_EQ(form.pasted, Strings{u"recent"});
    EXPECT_EQ(input.cursorMoves, (std::vector<Point>{{300, 200}, {900, 900}})) << "to the caret and back";
    EXPECT_EQ(count(u"自动粘贴.wav"), 1);
    EXPECT_FALSE(app.quickMenu().pending());
    EXPECT_EQ(rows(), (Strings{u"older", u"recent"}));
}

TEST_F(PopupMenusTest, WithoutAutomaticPasteOrAChoiceNothingIsPasted) {
    setRows({u"only"});
    popups.onTrayMenu = [this] { loop.post([this] { app.dynamicItems(DynamicMenu::TrayEntries)[0].run(); }); };
    app.hotkeyPressed(hotkey::Alt, 'C');
    loop.runFor(2000);
    EXPECT_EQ(clipboard.readText(), u"only") << "the choice is on the clipboard";
    EXPECT_TRUE(form.pasted.empty());

    // Dismissed: a later choice from the tray icon's menu does not paste into that window.
    command("zidongniantie");
    popups.onTrayMenu = nullptr;
    app.hotkeyPressed(hotkey::Alt, 'C');
    loop.runPending();
    EXPECT_FALSE(app.quickMenu().pending());
    app.dynamicItems(DynamicMenu::TrayEntries)[0].run();
    loop.runFor(2000);
    EXPECT_TRUE(form.pasted.empty());

    app.hotkeyPressed(hotkey::Alt, 'X');
    EXPECT_EQ(popups.trayMenus.size(), 2u) << "only Alt+C opens it";
}

// --- the ini file ---

TEST(LoginIni, SectionsAndValuesAsProfileReadingGivesThem) {
    const std::u16string text =
        u"top=ignored before any section\r\n"
        u"[网站]\r\n"
        u"user =  alice  \r\n"
        u"User=bob\r\n"
        u"; a comment=not a key\r\n"
        u"pwd=\"  p w \"\r\n"
        u"no equals sign\r\n"
        u"empty=\r\n"
        u"[without keys]\r\n"
        u"  [ 网站 ]  \r\n"
        u"pwd=other\n"
        u"extra=x";
    const std::vector<IniSection> sections = parseIni(text);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, u"网站");
    EXPECT_EQ(sections[1].name, u"without keys");
    EXPECT_EQ(sections[2].name, u"网站");
    // The same key name twice gives the first value twice; quotes around a value go.
    EXPECT_EQ(sectionValues(sections, 0), (Strings{u"alice", u"alice", u"  p w ", u""}));
    EXPECT_EQ(sectionValues(sections, 1), Strings{});
    // A second section of a name reads its keys' values from the first.
    EXPECT_EQ(sectionValues(sections, 2), (Strings{u"  p w ", u""}));
}

TEST_F(PopupMenusTest, MissingEmptyAndOversizedFilesShowNoMenu) {
    altSlash();
    EXPECT_EQ(dialogs.texts(), Strings{u"出错！自动登录设置.ini 文件路径不存在！"});
    writeIni("; only a comment\r\n");
    altSlash();
    EXPECT_EQ(dialogs.texts().back(), u"出错！自动登录设置.ini文件里没有任何信息，填写时请参照windows ini格式！");
    std::string many;
    for (int i = 1; i <= 129; ++i) many += "[s" + std::to_string(i) + "]\r\nk=v\r\n";
    writeIni(many);
    altSlash();
    EXPECT_EQ(dialogs.texts().back(), u"出错！自动登录设置.ini文件 小节最大个数 不能大于128");
    EXPECT_TRUE(popups.menus.empty());

    many.resize(many.rfind("[s129]"));
    writeIni(many);
    altSlash();
    ASSERT_EQ(popups.menus.size(), 1u);
    EXPECT_EQ(popups.menus[0].size(), 128u);
    EXPECT_EQ(popups.menus[0][127], u"s128");
}

TEST_F(PopupMenusTest, LoginPastesEachValueWithATabAndPutsTheClipboardBack) {
    writeIni("[测试站]\r\nuser= alice \r\npwd=a%b{c}^d\r\nempty=\r\n[section without keys]\r\n");
    setRows({u"before"});
    clipboard.externalCopyText(u"held before");
    loop.runPending();
    ASSERT_EQ(rows(), (Strings{u"before", u"held before"}));
    desktop.foreground = 55;
    input.cursor = {400, 300};
    popups.choices = {0};
    altSlash();
    ASSERT_EQ(popups.menus.size(), 1u);
    EXPECT_EQ(popups.menus[0], (Strings{u"测试站", u"section without keys"})) << "only the section names are shown";
    EXPECT_EQ(popups.menuPoints[0], (Point{400, 300}));
    EXPECT_EQ(desktop.foreground, WindowId{55});
    // user name, Tab, password, Tab, the empty value, Tab; nothing sends Enter.
    EXPECT_EQ(form.fields, (std::map<int, std::u16string>{{0, u"alice"}, {1, u"a%b{c}^d"}, {2, u""}}));
    EXPECT_EQ(form.focus, 3);
    EXPECT_EQ(markedAtPaste, (std::vector<bool>{true, true, true})) << "each value marked for histories to ignore";
    EXPECT_EQ(count(u"自动登录.wav"), 3);
    EXPECT_EQ(clipboard.readText(), u"held before") << "what the clipboard held comes back";
    EXPECT_EQ(rows(), (Strings{u"before", u"held before"})) << "no value and no restore is recorded";

    // A section without keys, or a dismissed menu, types nothing.
    popups.choices = {1, -1};
    altSlash();
    altSlash();
    EXPECT_EQ(form.focus, 3);

    // The monitor keeps no value as its last text: the same text copied elsewhere is no repeat.
    ASSERT_EQ(app.store().selected(), app.store().count() - 1);
    clipboard.externalCopyText(u"a%b{c}^d");
    loop.runPending();
    EXPECT_EQ(rows(), (Strings{u"before", u"held before", u"a%b{c}^d"}));
}

// The login run types only into the window that was in front when the menu was called: the keys
// reach the form (window 55) only while it is the foreground window, others land in `elsewhere`.
struct LoginGuardCase {
    const char* what;
    int refusals;                // requests to bring the form forward that the system does not honour
    WindowId shielded;           // a form of a program run as administrator
    bool popUpAfterFirstValue;   // another window comes to the front after the first Tab
    std::map<int, std::u16string> fields;
    std::u16string said;         // the one message, or none
};

class LoginGuard : public PopupMenusTest, public ::testing::WithParamInterface<LoginGuardCase> {};

TEST_P(LoginGuard, KeysGoOnlyToTheFormWhileItIsInFront) {
    const LoginGuardCase& c = GetParam();
    writeIni("[mail]\r\nuser=alice\r\npass=s3cr%t{x}\r\n");
    clipboard.externalCopyText(u"held before");
    loop.runPending();
    std::string elsewhere;
    input.setListener([&](const KeyEvent& k) {
        if (desktop.foreground == 55) {
            form.key(k, clipboard, clipboard);
            if (c.popUpAfterFirstValue && k.vk == vk::Tab && k.up) desktop.foreground = 77;
        } else if (!k.up) {
            elsewhere += describeKeys({k}) + " ";
        }
        hooks.injected(k);
    });
    desktop.foreground = 55;
    desktop.refusals = c.refusals;
    desktop.shielded = c.shielded;
    // While the menu is open its owner is in front; the form comes back when asked.
    popups.onChoose = [this] { desktop.foreground = 100; };
    popups.choices = {0};
    altSlash();
    EXPECT_EQ(form.fields, c.fields) << c.what;
    EXPECT_EQ(elsewhere, "") << c.what << ": no key reached another window";
    EXPECT_EQ(dialogs.texts(), c.said.empty() ? Strings{} : Strings{c.said}) << c.what;
    EXPECT_EQ(clipboard.readText(), u"held before") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoginGuard,
    ::testing::Values(
        // The system brings the form forward only at the third request (Wine: after the X server
        // has answered): the first value still arrives in the first field.
        LoginGuardCase{"slow to come forward", 2, 0, false, {{0, u"alice"}, {1, u"s3cr%t{x}"}}, u""},
        LoginGuardCase{"never comes forward", 1000, 0, false, {}, std::u16string(kTypingTargetLeft)},
        LoginGuardCase{"a pop-up after the user name", 0, 0, true, {{0, u"alice"}}, std::u16string(kTypingTargetLeft)},
        LoginGuardCase{"run as administrator", 0, 55, false, {}, std::u16string(kTypingTargetShielded)}));

TEST_F(PopupMenusTest, PlainValuesBecomeProtectedInPlaceAndStillLogIn) {
    writeIni("; 我的登录\r\n[邮箱]\r\n用户 = bob\r\n密码=\"s e c\"\r\n[空]\r\nx=\r\n");
    dialogs.answers = {true};
    command("jiamizidongdenluini");
    EXPECT_EQ(dialogs.shown.back().text, u"已加密保存的值的个数：2");
    const std::string file = readWholeFile(iniFile());
    EXPECT_EQ(file.find("bob"), std::string::npos);
    EXPECT_EQ(file.find("s e c"), std::string::npos);
    EXPECT_EQ(file.rfind("\xEF\xBB\xBF; \xE6\x88\x91", 0), 0u) << "the mark and the comment stay";
    EXPECT_NE(file.find("\r\n\xE7\x94\xA8\xE6\x88\xB7 ={TessarinDPAPI}"), std::string::npos) << "key names stay";
    EXPECT_NE(file.find("[\xE7\xA9\xBA]\r\nx=\r\n"), std::string::npos) << "empty values stay empty";

    // Running it again finds nothing plain.
    dialogs.answers = {true};
    command("jiamizidongdenluini");
    EXPECT_EQ(dialogs.shown.back().text, u"已加密保存的值的个数：0");
    EXPECT_EQ(readWholeFile(iniFile()), file);

    popups.choices = {0};
    altSlash();
    EXPECT_EQ(form.fields, (std::map<int, std::u16string>{{0, u"bob"}, {1, u"s e c"}}));
}

TEST_F(PopupMenusTest, AValueProtectedElsewhereStopsTheLoginBeforeAnyKey) {
    writeIni("[site]\r\nuser=alice\r\npwd={TessarinDPAPI}" + crypto::base64Encode("another user's") + "\r\n");
    popups.choices = {0};
    altSlash();
    EXPECT_EQ(dialogs.texts().back(),
              u"自动登录设置.ini 中有加密保存的值无法解密（只有加密它的Windows用户在同一台电脑上才能解密），未做任何输入：site");
    EXPECT_TRUE(input.sent().empty());
}

TEST(LoginIni, ProtectingKeepsEveryOtherByteInEachEncoding) {
    fakes::IconvCodepage codepage;
    fakes::FakeDataProtection protection;
    const std::u16string text = u"; 注释\r\n[站点]\r\n名=值\r\nk2 = \r\n\r\n[b]\nz=1";
    struct Encoding {
        const char* name;
        std::string bytes;
    };
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : text) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    for (const Encoding& e : {Encoding{"ANSI", codepage.toAnsi(text)}, Encoding{"UTF-8", "\xEF\xBB\xBF" + utf16ToUtf8(text)},
                              Encoding{"UTF-16", utf16}}) {
        int converted = -1;
        const std::optional<std::string> out = protectIniValues(e.bytes, codepage, protection, converted);
        ASSERT_TRUE(out) << e.name;
        EXPECT_EQ(converted, 2) << e.name;
        const std::vector<IniSection> sections = parseIni(decodeIniText(*out, codepage));
        ASSERT_EQ(sections.size(), 2u) << e.name;
        Strings revealed;
        for (std::size_t s = 0; s < 2; ++s)
            for (const std::u16string& v : sectionValues(sections, s)) revealed.emplace_back(revealValue(v, protection)->view());
        EXPECT_EQ(revealed, (Strings{u"值", u"", u"1"})) << e.name;
        // Only the two values changed: the text before the first one is byte for byte the same.
        const std::string_view prefix = e.name == std::string("UTF-16") ? std::string_view(utf16).substr(0, 2 + 2 * (text.find(u'=') + 1))
                                                                        : std::string_view(e.bytes).substr(0, e.bytes.find('=') + 1);
        EXPECT_EQ(std::string_view(*out).substr(0, prefix.size()), prefix) << e.name;
    }
    protection.refuse = true;
    int converted = 0;
    EXPECT_FALSE(protectIniValues("[a]\r\nk=v\r\n", codepage, protection, converted));
}

TEST(LoginIni, AValueOfBrokenCharactersStaysAsItIsRatherThanSealedAsSomethingElse) {
    // Sealing goes through UTF-8: a lone surrogate or a damaged byte would come back as U+FFFD, a
    // different password typed without a word. Such a value stays plain and its key is named.
    fakes::IconvCodepage codepage;
    fakes::FakeDataProtection protection;
    const auto utf16 = [](std::u16string_view text) {
        std::string out = "\xFF\xFE";
        for (char16_t c : text) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
        return out;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string brokenValue;  // as the menu reads and types it
    };
    const Case cases[] = {
        {"UTF-16, lone high surrogate", utf16(u"[s]\r\nuser=bob\r\npwd=a\xD800" u"b\r\n"), u"a\xD800" u"b"},
        {"UTF-16, lone low surrogate at the end", utf16(u"[s]\r\nuser=bob\r\npwd=x\xDC00"), u"x\xDC00"},
        {"UTF-8, a damaged byte", "\xEF\xBB\xBF[s]\r\nuser=bob\r\npwd=a\xFF" "b\r\n", u"a\xFFFD" u"b"},
        {"ANSI, half a double-byte character", "[s]\r\nuser=bob\r\npwd=ab\x81\r\n", {}},
    };
    for (const Case& c : cases) {
        int converted = -1;
        std::vector<std::u16string> left;
        const std::optional<std::string> out = protectIniValues(c.bytes, codepage, protection, converted, &left);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(converted, 1) << c.what << ": the whole value is sealed";
        EXPECT_EQ(left, Strings{u"pwd"}) << c.what;
        const std::vector<IniSection> sections = parseIni(decodeIniText(*out, codepage));
        ASSERT_EQ(sections.size(), 1u) << c.what;
        const std::vector<std::u16string> values = sectionValues(sections, 0);
        ASSERT_EQ(values.size(), 2u) << c.what;
        EXPECT_EQ(revealValue(values[0], protection)->view(), u"bob") << c.what;
        EXPECT_FALSE(isProtectedValue(values[1])) << c.what;
        if (!c.brokenValue.empty()) {
            EXPECT_EQ(values[1], c.brokenValue) << c.what;
        }
        // Again: nothing more to seal, the same key left, the same file.
        std::vector<std::u16string> leftAgain;
        EXPECT_EQ(protectIniValues(*out, codepage, protection, converted, &leftAgain), out) << c.what;
        EXPECT_EQ(converted, 0) << c.what;
        EXPECT_EQ(leftAgain, Strings{u"pwd"}) << c.what;
    }
}

TEST_F(PopupMenusTest, TheUserIsToldWhichValuesStayedPlain) {
    writeIni("[site]\r\nuser=bob\r\npwd=a\xFF\r\npin=1\xC0\r\n");
    dialogs.answers = {true};
    command("jiamizidongdenluini");
    EXPECT_EQ(dialogs.shown.back().text,
              u"已加密保存的值的个数：1\r\n以下值含有不完整或无法识别的字符，无法原样加密，仍以明文保存：pwd、pin");
    EXPECT_NE(readWholeFile(iniFile()).find("pwd=a\xFF\r\npin=1\xC0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tessarin
