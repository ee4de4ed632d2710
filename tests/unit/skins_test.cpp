// Skins and colours: skin files (sound, partial, damaged), the skin the settings choose, the
// button colours, the fonts chosen in the font dialog, the dark scheme that follows the system,
// and where a menu item's hint shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/extension_settings.h"
#include "core/menu_hint_box.h"
#include "core/skins.h"
#include "support/app_on_fakes.h"

namespace tessarin::support {
namespace {

constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

const SkinColours& defaultSkin() { return builtInSkin(kDefaultSkin).colours; }

TEST(SkinFiles, ASoundFileGivesItsColoursAndAPartialOneTheDefaultsForTheRest) {
    const std::string sound =
        "\xEF\xBB\xBF; a skin of my own\r\n[皮肤]\r\n名称=夜航\r\n窗口=#101010\r\n窗口文字=#F0F0F0\r\n"
        "列表=#202830\r\n列表文字=#E0E0E0\r\n选中=#3050A0\r\n选中文字=#FFFFFF\r\n书签=#605000\r\n"
        "书签文字=#FFFFA0\r\n按钮=#404040\r\n按钮文字=#FAFAFA\r\n编辑框=#181818\r\n编辑框文字=#DDDDDD\r\n"
        "[其他]\r\n列表=#FFFFFF\r\n";
    const SkinFileRead read = parseSkinFile(sound);
    EXPECT_EQ(read.problem, u"");
    EXPECT_TRUE(read.missing.empty());
    EXPECT_EQ(read.name, u"夜航");
    const SkinColours expected{rgb(0x10, 0x10, 0x10), rgb(0xF0, 0xF0, 0xF0), rgb(0x20, 0x28, 0x30),
                               rgb(0xE0, 0xE0, 0xE0), rgb(0x30, 0x50, 0xA0), rgb(0xFF, 0xFF, 0xFF),
                               rgb(0x60, 0x50, 0x00), rgb(0xFF, 0xFF, 0xA0), rgb(0x40, 0x40, 0x40),
                               rgb(0xFA, 0xFA, 0xFA), rgb(0x18, 0x18, 0x18), rgb(0xDD, 0xDD, 0xDD)};
    // Another section's key of the same name does not count.
    EXPECT_EQ(read.colours, expected);

    // Only the list's colour (lower-case digits, LF breaks): the rest is the default skin's.
    const SkinFileRead partial = parseSkinFile("[皮肤]\n列表=#a0b0c0\n");
    EXPECT_EQ(partial.problem, u"");
    SkinColours withList = defaultSkin();
    withList.list = rgb(0xA0, 0xB0, 0xC0);
    EXPECT_EQ(partial.colours, withList);
    EXPECT_EQ(partial.missing.size(), kSkinFileKeys.size() - 1);
    EXPECT_EQ(partial.missing.front(), u"窗口");

    // A file written from a skin reads back as that skin.
    const SkinColours& blue = builtInSkin(4).colours;
    EXPECT_EQ(parseSkinFile(formatSkinFile(blue, u"酷兰")).colours, blue);
    EXPECT_EQ(parseSkinFile(formatSkinFile(blue, u"酷兰")).name, u"酷兰");
}

TEST(SkinFiles, ADamagedFileGivesTheDefaultSkinAndSaysSo) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Empty", ""},
        {"NoSkinSection", "[颜色]\r\n列表=#FFFFFF\r\n"},
        {"NotAColour", "[皮肤]\r\n列表=绿色\r\n"},
        {"ShortColour", "[皮肤]\r\n列表=#FFF\r\n"},
        {"NotHexadecimal", "[皮肤]\r\n列表=#GG0000\r\n"},
        {"TextThatIsNoIni", "[皮肤]\r\n列表=#FFFFFF\r\nthis is not a skin\r\n"},
        // A skin of the old engine is binary.
        {"Binary", std::string("SKN\x01\xFF\xFE\x80\x00[皮肤]", 14)},
    };
    for (const auto& c : cases) {
        const SkinFileRead read = parseSkinFile(c.bytes);
        EXPECT_EQ(read.problem, kSkinFileDamagedMessage) << c.name;
        EXPECT_EQ(read.colours, defaultSkin()) << c.name;
    }
}

class SkinsOnFakes : public AppOnFakes {
public:
    Skins& skins() { return app->skins(); }
    Options& options() { return app->options(); }
    void darkSystem(std::optional<std::uint32_t> light) {
        auto& values = registry.keys[std::u16string(kPersonalizeKey)];
        values.clear();
        if (light) values[std::u16string(kAppsUseLightTheme)] = *light;
    }
};

TEST(Skins, EachSkinItemChoosesItsSchemeAndTheSettingKeepsIt) {
    const char* items[] = {"jindian",      "xinsilvpi",  "danhuang", "kulan",         "yabai",
                           "lanseoffice",  "baicangku",  "baidianqinku", "baihupoku", "baihuangku",
                           "bailanku",     "bailanhuangku", "bailianglv", "bailvku"};
    SkinsOnFakes f;
    EXPECT_EQ(f.skins().colours(), defaultSkin());  // the setting's start value, 2
    std::vector<int> listColours;
    for (int number = 1; number <= 14; ++number) {
        const int before = f.view.skinChanges;
        f.runCommand(items[number - 1]);
        EXPECT_EQ(f.options().skinNumber, number) << items[number - 1];
        EXPECT_EQ(f.skins().colours(), builtInSkin(number).colours) << items[number - 1];
        EXPECT_TRUE(f.app->commands().at(*commandByName(items[number - 1])).isChecked());
        EXPECT_GT(f.view.skinChanges, before) << items[number - 1];
        listColours.push_back(builtInSkin(number).colours.list);
    }
    // Every skin's list looks different from every other's.
    std::sort(listColours.begin(), listColours.end());
    EXPECT_EQ(std::adjacent_find(listColours.begin(), listColours.end()), listColours.end());
    // The classic skin is the system's colours, so it follows the system's choice of them.
    EXPECT_EQ(builtInSkin(1).colours.list, system_colour::Window);
    EXPECT_EQ(builtInSkin(1).caption, u"经典");

    // What the settings say at start: the number, or a number nobody knows (the default).
    for (const auto& [number, expected] : std::vector<std::pair<int, int>>{{7, 7}, {14, 14}, {0, 2}, {15, 2}}) {
        f.options().skinNumber = number;
        f.skins().applyOptions();
        EXPECT_EQ(f.skins().colours(), builtInSkin(expected).colours) << number;
    }
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(Skins, ASkinFileIsChosenShownByNameAndReplacedByTheDefaultWhenItCannotBeUsed) {
    SkinsOnFakes f;
    const std::filesystem::path good = f.folder / u"皮肤" / u"夜航.skn";
    SkinColours night = builtInSkin(9).colours;
    night.list = rgb(0x20, 0x28, 0x30);
    AppOnFakes::writeFile(good, formatSkinFile(night, u"夜航"));
    f.dialogs.fileAnswers.push_back(FileDialogResult{good, 1});
    f.runCommand("xuanzejinpinpifu");
    EXPECT_EQ(f.dialogs.requests.back().initialDir, f.folder / u"皮肤" / u"精品皮肤包");
    EXPECT_EQ(f.options().skinNumber, kSkinFileNumber);
    EXPECT_TRUE(f.options().skinFileChosen);
    EXPECT_EQ(f.skins().colours(), night);
    EXPECT_EQ(f.app->commands().at(CommandId::jinpinpifumincen).caption, u"夜航");
    EXPECT_TRUE(f.app->commands().at(CommandId::xuanzejinpinpifu).isChecked());
    EXPECT_FALSE(f.app->commands().at(CommandId::xinsilvpi).isChecked());

    // Cancel changes nothing.
    f.runCommand("xuanzejinpinpifu");
    EXPECT_EQ(f.skins().colours(), night);

    // The file was damaged since: reading it again shows the default skin and says why, once.
    AppOnFakes::writeFile(good, "[皮肤]\r\n列表=#12\r\n");
    f.runCommand("jinpinpifumincen");
    EXPECT_EQ(f.skins().colours(), defaultSkin());
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::u16string>{u"皮肤文件已损坏或不是皮肤文件，已使用默认皮肤：" + pathToU16(good)});
    // The choice stays, so a mended file is used again.
    EXPECT_EQ(f.options().skinNumber, kSkinFileNumber);

    // A skin file that is gone at start.
    f.dialogs.shown.clear();
    f.options().skinFileName = (f.folder / u"皮肤" / u"不见了.skn").u16string();
    f.skins().applyOptions();
    EXPECT_EQ(f.skins().colours(), defaultSkin());
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::u16string>{u"找不到皮肤文件，已使用默认皮肤：" +
                                                             pathToU16(f.folder / u"皮肤" / u"不见了.skn")});

    // A built-in skin ends the file's choice and its name.
    f.runCommand("kulan");
    EXPECT_FALSE(f.options().skinFileChosen);
    EXPECT_EQ(f.options().skinFileName, u"精品皮肤名称");
    EXPECT_EQ(f.app->commands().at(CommandId::jinpinpifumincen).caption, u"精品皮肤名称");
    EXPECT_FALSE(f.app->commands().at(CommandId::jinpinpifumincen).isEnabled());
}

TEST(Skins, TheDarkSchemeFollowsTheSystemOnlyWhenAskedTo) {
    SkinsOnFakes f;
    f.runCommand("kulan");
    const SkinColours& blue = builtInSkin(4).colours;
    f.darkSystem(0);
    // Not following: the system's switch changes nothing.
    const int before = f.view.skinChanges;
    f.skins().systemColoursChanged();
    EXPECT_EQ(f.skins().colours(), blue);
    EXPECT_EQ(f.view.skinChanges, before);

    f.runCommand("gensuixitongshense");
    EXPECT_TRUE(f.options().skinFollowsSystem);
    EXPECT_EQ(f.skins().colours(), darkSkinColours());
    EXPECT_GT(f.view.skinChanges, before);
    // Light again, a missing value (light is the system's default), dark again.
    const struct {
        std::optional<std::uint32_t> light;
        bool dark;
    } steps[] = {{1, false}, {std::nullopt, false}, {0, true}};
    for (const auto& step : steps) {
        f.darkSystem(step.light);
        f.skins().systemColoursChanged();
        EXPECT_EQ(f.skins().colours(), step.dark ? darkSkinColours() : blue);
        EXPECT_EQ(f.skins().systemIsDark(), step.dark);
    }
    // No key at all (an older system).
    f.registry.keys.clear();
    f.skins().systemColoursChanged();
    EXPECT_EQ(f.skins().colours(), blue);

    // The switch is kept with the settings beyond "set".
    Options read;
    EXPECT_TRUE(parseExtensionSettings(formatExtensionSettings(f.options(), ""), read, Options{}).empty());
    EXPECT_TRUE(read.skinFollowsSystem);
    f.runCommand("gensuixitongshense");
    EXPECT_FALSE(f.options().skinFollowsSystem);
}

TEST(Skins, ButtonColoursAndFontColours) {
    SkinsOnFakes f;
    EXPECT_EQ(f.skins().buttonColour(), 12443123);  // "嫩黄", the start value
    const struct {
        const char* item;
        int scheme, colour;
    } schemes[] = {{"yinxiongbense", 0, system_colour::ButtonFace},
                   {"fenhong", 1, 14209517},
                   {"zise", 2, 14918860},
                   {"nenhuang", 3, 12443123},
                   {"longhuang", 4, 4234184}};
    for (const auto& s : schemes) {
        const int before = f.view.skinChanges;
        f.runCommand(s.item);
        EXPECT_EQ(f.options().buttonColourScheme, s.scheme) << s.item;
        EXPECT_EQ(f.skins().buttonColour(), s.colour) << s.item;
        EXPECT_TRUE(f.app->commands().at(*commandByName(s.item)).isChecked()) << s.item;
        EXPECT_EQ(f.view.skinChanges, before + 1) << s.item;
    }

    // The list font: the dialog starts from the settings' font; OK keeps the choice, Cancel not.
    f.options().listFontName = u"宋体";
    f.options().listFontSize = 14;
    const int fontsBefore = f.view.fontChanges;
    f.dialogs.fontAnswers.push_back(ColouredFont{u"楷体", 16, rgb(200, 0, 0)});
    f.runCommand("N67");
    EXPECT_EQ(f.dialogs.fontRequests.back(), (ColouredFont{u"宋体", 14, system_colour::WindowText}));
    EXPECT_EQ(f.options().listFontName, u"楷体");
    EXPECT_EQ(f.options().listFontSize, 16);
    EXPECT_EQ(f.view.fontChanges, fontsBefore + 1);
    f.runCommand("N67");
    EXPECT_EQ(f.options().listFontName, u"楷体");
    EXPECT_EQ(f.view.fontChanges, fontsBefore + 1);
    // A chosen colour is the list's text in any skin; the window-text colour lets the skin decide.
    f.runCommand("kulan");
    EXPECT_EQ(f.skins().listTextColour(), rgb(200, 0, 0));
    f.options().listFontColour = system_colour::WindowText;
    EXPECT_EQ(f.skins().listTextColour(), builtInSkin(4).colours.listText);

    // The edit box: a face longer than LOGFONT holds and an unreadable size are brought in bounds.
    f.dialogs.fontAnswers.push_back(ColouredFont{std::u16string(40, u'字'), 1, system_colour::WindowText});
    f.runCommand("N241");
    EXPECT_EQ(f.options().editFontName, std::u16string(31, u'字'));
    EXPECT_EQ(f.options().editFontSize, 4);
    EXPECT_EQ(f.skins().editTextColour(), builtInSkin(4).colours.editText);
}

TEST(MenuHints, TheHintWindowStartsBesideThePointerAndWrapsWideText) {
    const struct {
        int width, height;
        HintBox box;
    } cases[] = {
        {120, 16, {116, 216, 126, 20}},   // one line
        {300, 16, {116, 216, 306, 20}},   // just fits
        {301, 16, {116, 216, 306, 36}},   // two lines of 300
        {650, 18, {116, 216, 306, 58}},   // three lines
    };
    for (const auto& c : cases) EXPECT_EQ(menuHintBox(c.width, c.height, 100, 200), c.box) << c.width;
}

}  // namespace
}  // namespace tessarin::support
