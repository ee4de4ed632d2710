#pragma once
// Skins: named colour schemes of the main window (its background, the list, the selected row, a
// bookmarked row and the top buttons). Fourteen are built in ("皮肤" 1 to 14; 1 "经典" is the
// system's own colours), number 20 is a skin file chosen by the user, and beside them a dark
// scheme that stands in for the chosen skin while the system is set to dark apps, when the user
// asks for that. The five top buttons also take one of five button colours of their own.
//
// Colours are held as the settings file holds them: an RGB value 0x00BBGGRR, or a system colour
// (0xFF000000 plus the colour's index, e.g. -16777211 the window colour), so the classic skin
// follows the system's colours as they change.
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_paths.h"
#include "core/options.h"
#include "platform/dialogs.h"
#include "platform/registry.h"

namespace tessarin {

class MainView;

// System colours in the settings file's form.
namespace system_colour {
inline constexpr int Window = -16777211;         // COLOR_WINDOW
inline constexpr int WindowText = -16777208;     // COLOR_WINDOWTEXT
inline constexpr int Highlight = -16777203;      // COLOR_HIGHLIGHT
inline constexpr int HighlightText = -16777202;  // COLOR_HIGHLIGHTTEXT
inline constexpr int ButtonFace = -16777201;     // COLOR_BTNFACE
inline constexpr int ButtonText = -16777198;     // COLOR_BTNTEXT
}  // namespace system_colour

struct SkinColours {
    int window;         // the window's background around the list and the buttons
    int windowText;     // labels and check boxes on it
    int list;           // the list's background
    int listText;       // the list's text (unless the user chose a list font colour)
    int selection;      // the selected row
    int selectionText;
    int bookmark;       // a bookmarked row
    int bookmarkText;
    int button;         // the buttons' face (the five top buttons take the button colour instead)
    int buttonText;
    int edit;           // the edit box below the list
    int editText;       // (unless the user chose an edit-box font colour)
    bool operator==(const SkinColours&) const = default;
};

struct BuiltInSkin {
    std::u16string_view caption;
    SkinColours colours;
};

inline constexpr int kFirstSkin = 1;
inline constexpr int kLastBuiltInSkin = 14;
inline constexpr int kSkinFileNumber = 20;
inline constexpr int kDefaultSkin = 2;  // "新式绿皮", the start value of the setting

// Skin `number` (1..14); any other number gives the default skin.
const BuiltInSkin& builtInSkin(int number);
// The scheme shown while the system is set to dark apps and the user follows it.
const SkinColours& darkSkinColours();

// The five button colours ("本色" … "深黄"), by the setting's number 0..4.
inline constexpr int kButtonSchemeCount = 5;
inline constexpr std::array<std::u16string_view, kButtonSchemeCount> kButtonSchemeCaptions{
    u"本色", u"粉红", u"紫色", u"嫩黄", u"深黄"};
// The colour of the top buttons in a scheme; a number out of range gives "嫩黄", the start value.
int buttonSchemeColour(int scheme);

// A skin file: an ini (UTF-8, a byte order mark allowed) with a section "[皮肤]" of colours
// written "#RRGGBB" under the keys of kSkinFileKeys. A key that is missing keeps the default
// skin's colour. A file that is not such an ini (no section, a value that is not a colour, bytes
// that are not text) is damaged: the default skin is used and `problem` says so.
inline constexpr std::u16string_view kSkinFileSection = u"皮肤";
inline constexpr std::array<std::u16string_view, 12> kSkinFileKeys{
    u"窗口", u"窗口文字", u"列表", u"列表文字", u"选中", u"选中文字",
    u"书签", u"书签文字", u"按钮", u"按钮文字", u"编辑框", u"编辑框文字"};

struct SkinFileRead {
    SkinColours colours;
    std::u16string name;                 // "名称=" of the file; empty when it has none
    std::vector<std::u16string> missing; // keys the file lacks (their colours are the default's)
    std::u16string problem;              // empty when the file is sound
};
SkinFileRead parseSkinFile(std::string_view bytes);
// The text of a skin file holding the colours (for the user to start a skin of their own from).
std::string formatSkinFile(const SkinColours& colours, std::u16string_view name);

// Followed by the file's path.
inline constexpr std::u16string_view kSkinFileDamagedMessage = u"皮肤文件已损坏或不是皮肤文件，已使用默认皮肤：";
inline constexpr std::u16string_view kSkinFileMissingMessage = u"找不到皮肤文件，已使用默认皮肤：";
inline constexpr std::u16string_view kSkinFileCaption = u"精品皮肤名称";

// Where the system keeps the apps' light/dark choice (under HKEY_CURRENT_USER).
inline constexpr std::u16string_view kPersonalizeKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr std::u16string_view kAppsUseLightTheme = u"AppsUseLightTheme";

// Chooses the skin the options ask for and tells the main window when its colours change.
class Skins {
public:
    struct Context {
        Options& options;
        Registry& registry;
        Dialogs& dialogs;
        MainView& view;
        const AppPaths& paths;
    };
    explicit Skins(Context context);
    Skins(const Skins&) = delete;
    Skins& operator=(const Skins&) = delete;

    // The colours now in use.
    const SkinColours& colours() const { return colours_; }
    // The top buttons' colour now in use.
    int buttonColour() const { return buttonSchemeColour(context_.options.buttonColourScheme); }
    // The list's and the edit box's text: the colour the user chose for the font, or the skin's
    // when the font keeps the window-text colour.
    int listTextColour() const;
    int editTextColour() const;

    // The options were read (start-up, "读入设置文件"): take the skin they name. A skin file that
    // cannot be used is told once, and the default skin is shown.
    void applyOptions();
    // A built-in skin (1..14) chosen from the menu.
    void choose(int number);
    // "选择精品皮肤。。。": a skin file from an open dialog; nothing changes on Cancel.
    void chooseFile();
    void setButtonScheme(int scheme);
    // "主列表框字体大小。。。" and "编辑框、查看修改框字体大小。。。": the font dialog preset with
    // the font of the options; OK keeps the name, size and colour and shows them.
    void chooseListFont();
    void chooseEditFont();
    // The dark scheme while the system is set to dark apps.
    void setFollowSystem(bool on);
    // The system's colour choice changed (WM_SETTINGCHANGE "ImmersiveColorSet").
    void systemColoursChanged();
    // Whether the system is set to dark apps (a missing value is the light default).
    bool systemIsDark() const;

    // The skin folder "皮肤" of the program, where the open dialog starts.
    std::filesystem::path skinFolder() const { return context_.paths.file(u"皮肤"); }
    // The caption of the skin file's menu item: the chosen file's name, or "精品皮肤名称".
    std::u16string fileCaption() const;

private:
    SkinColours chosenColours(bool tell);
    void chooseFont(std::u16string& name, int& size, int& colour);
    void update(bool tell);

    Context context_;
    SkinColours colours_;
};

}  // namespace tessarin
