/*
 * Holds the fourteen built-in skins and the dark scheme as constant tables, reads and writes skin
 * files as ini text, and lets Skins pick the colours the options name. Skins::chosenColours
 * decides in this order: the dark scheme when following a dark system, then a built-in skin by
 * number, then the chosen file, falling back to the default skin with an optional message. update
 * and applyOptions store that result in colours_ and call the view's skinChanged. The menu
 * handlers first change the options and only then call update, so the new choice is what gets
 * read. Font and button changes edit the options and notify the view directly.
 */
#include "core/skins.h"

#include <algorithm>
#include <cstdio>

#include "base/files.h"
#include "base/text.h"
#include "core/ini_lines.h"
#include "core/settings_table.h"
#include "platform/main_view.h"

namespace tessarin {

namespace {

// Packs a colour as 0x00BBGGRR with red in the low byte: rgb(5, 119, 72) is 5 + 119*256 + 72*65536
// = 4749061.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

namespace sc = system_colour;

// A light skin: the bookmark keeps the program's yellow under a green-blue caption.
constexpr SkinColours light(int window, int list, int text, int selection, int selectionText, int button) {
    // The values follow SkinColours' field order: window text is black, the bookmark is yellow on
    // green-blue, the button text is black, and the edit box reuses the list's background and
    // text.
    return {window, rgb(0, 0, 0), list, text, selection, selectionText, rgb(255, 255, 0), rgb(5, 119, 72),
            button, rgb(0, 0, 0), list, text};
}

// Entry i is skin number i + 1, which builtInSkin relies on when it subtracts one. The classic
// skin uses negative system-colour values everywhere except the bookmark.
constexpr std::array<BuiltInSkin, kLastBuiltInSkin> kSkins{{
    {u"经典", {sc::ButtonFace, sc::WindowText, sc::Window, sc::WindowText, sc::Highlight, sc::HighlightText,
              rgb(255, 255, 0), rgb(5, 119, 72), sc::ButtonFace, sc::ButtonText, sc::Window, sc::WindowText}},
    {u"新式绿皮", light(rgb(214, 234, 214), rgb(240, 250, 240), rgb(0, 64, 0), rgb(46, 139, 87), rgb(255, 255, 255),
                    rgb(190, 222, 190))},
    {u"淡黄", light(rgb(250, 240, 200), rgb(255, 252, 230), rgb(80, 60, 0), rgb(218, 165, 32), rgb(255, 255, 255),
                  rgb(240, 226, 170))},
    {u"酷兰", light(rgb(200, 220, 240), rgb(235, 243, 252), rgb(0, 40, 100), rgb(30, 90, 170), rgb(255, 255, 255),
                  rgb(176, 202, 232))},
    {u"雅白", light(rgb(245, 245, 245), rgb(255, 255, 255), rgb(40, 40, 40), rgb(190, 190, 190), rgb(0, 0, 0),
                  rgb(232, 232, 232))},
    {u"蓝色office", light(rgb(191, 219, 255), rgb(227, 239, 255), rgb(0, 21, 110), rgb(49, 106, 197),
                        rgb(255, 255, 255), rgb(166, 202, 250))},
    {u"白苍色酷", light(rgb(220, 226, 230), rgb(248, 250, 251), rgb(50, 60, 70), rgb(112, 128, 144),
                    rgb(255, 255, 255), rgb(204, 212, 218))},
    {u"白靛青酷", light(rgb(210, 225, 235), rgb(246, 250, 252), rgb(0, 51, 102), rgb(0, 105, 148), rgb(255, 255, 255),
                    rgb(190, 212, 226))},
    {u"白琥珀酷", light(rgb(240, 225, 200), rgb(253, 250, 244), rgb(90, 50, 0), rgb(255, 191, 0), rgb(0, 0, 0),
                    rgb(232, 210, 176))},
    {u"白黄酷", light(rgb(245, 240, 205), rgb(255, 255, 245), rgb(80, 70, 0), rgb(230, 200, 60), rgb(0, 0, 0),
                   rgb(238, 230, 180))},
    {u"白兰酷", light(rgb(215, 225, 245), rgb(250, 251, 255), rgb(20, 40, 110), rgb(65, 105, 225), rgb(255, 255, 255),
                   rgb(196, 210, 238))},
    {u"白兰黄酷", light(rgb(215, 225, 245), rgb(255, 253, 240), rgb(20, 40, 110), rgb(240, 200, 60), rgb(0, 0, 0),
                    rgb(196, 210, 238))},
    {u"白亮绿", light(rgb(215, 245, 215), rgb(250, 255, 250), rgb(0, 80, 0), rgb(50, 205, 50), rgb(0, 0, 0),
                   rgb(190, 236, 190))},
    {u"白绿酷", light(rgb(205, 230, 215), rgb(247, 252, 249), rgb(0, 70, 40), rgb(46, 139, 87), rgb(255, 255, 255),
                   rgb(184, 216, 196))},
}};

// Fields are in SkinColours order; the bookmark turns dark olive with pale yellow text so that it
// stays readable on the dark list.
constexpr SkinColours kDark{rgb(32, 32, 32),   rgb(230, 230, 230), rgb(43, 43, 43),   rgb(230, 230, 230),
                            rgb(0, 95, 184),   rgb(255, 255, 255), rgb(110, 100, 0),  rgb(255, 255, 160),
                            rgb(60, 60, 60),   rgb(240, 240, 240), rgb(30, 30, 30),   rgb(230, 230, 230)};

// "粉红" … "深黄" as Windows colour values; "本色" is the system's button face.
constexpr std::array<int, kButtonSchemeCount> kButtonColours{sc::ButtonFace, 14209517, 14918860, 12443123, 4234184};

// The colours in the order of kSkinFileKeys.
std::array<int*, kSkinFileKeys.size()> fields(SkinColours& c) {
    // Pointer i must match key i of kSkinFileKeys, because parseSkinFile and formatSkinFile pair
    // them by index; reordering either one would file colours under the wrong keys.
    return {&c.window, &c.windowText, &c.list,     &c.listText,   &c.selection, &c.selectionText,
            &c.bookmark, &c.bookmarkText, &c.button, &c.buttonText, &c.edit,      &c.editText};
}

// "#RRGGBB" as a colour value; nothing for anything else.
std::optional<int> parseColour(std::string_view text) {
    // Exactly seven characters are required, so "#abc" or "#RRGGBBAA" give nothing.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int value = 0;
    for (char c : text.substr(1)) {
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        // At most six hex digits are read, so the value fits in 24 bits.
        value = value * 16 + digit;
    }
    // The text is RRGGBB but the stored value is BGR: "#2E8B57" reads as 0x2E8B57 and becomes
    // rgb(0x2E, 0x8B, 0x57) = 0x578B2E.
    return rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// A system colour has no fixed RGB: a file stores what the classic skin shows by default.
std::string colourText(int value) {
    // Every system colour is negative and is written as #F0F0F0, whichever system colour it is.
    if (value < 0) value = rgb(240, 240, 240);
    char text[16];
    // Red is taken from the low byte first, the reverse of parseColour, so a written file reads
    // back to the same RGB values.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    return text;
}

// A skin file is a page of colours; anything far larger is not one (and is not read whole).
constexpr std::uintmax_t kSkinFileMostBytes = 64 * 1024;

// A damaged read carries the default skin's colours, no name, no missing keys and the damaged
// message.
SkinFileRead damaged() {
    SkinFileRead read{builtInSkin(kDefaultSkin).colours, {}, {}, std::u16string(kSkinFileDamagedMessage)};
    return read;
}

}  // namespace

const BuiltInSkin& builtInSkin(int number) {
    // Out-of-range numbers, including 0, negatives and the file number 20, all give skin 2.
    if (number < kFirstSkin || number > kLastBuiltInSkin) number = kDefaultSkin;
    return kSkins[static_cast<std::size_t>(number - 1)];
}

const SkinColours& darkSkinColours() { return kDark; }

int buttonSchemeColour(int scheme) {
    // An out-of-range scheme falls back to index 3, "嫩黄".
    if (scheme < 0 || scheme >= kButtonSchemeCount) scheme = 3;
    return kButtonColours[static_cast<std::size_t>(scheme)];
}

SkinFileRead parseSkinFile(std::string_view bytes) {
    // The whole file must be valid UTF-8 before any line is looked at, so a file saved in another
    // encoding is damaged.
    if (!utf8ToUtf16(bytes)) return damaged();
    // Colours start as the default skin's, which is how a missing key keeps the default's colour.
    SkinFileRead read{builtInSkin(kDefaultSkin).colours, {}, {}, {}};
    std::array<bool, kSkinFileKeys.size()> found{};
    bool inSkin = false, sawSection = false;
    const std::string section = utf16ToUtf8(kSkinFileSection);
    for (const std::string_view text : ini::splitLines(bytes)) {
        const ini::Line line = ini::classify(text);
        if (line.kind == ini::Line::Section) {
            // A later section of another name turns the keys off again, and a second skin section
            // turns them back on.
            inSkin = ini::sameName(line.name, section);
            sawSection = sawSection || inSkin;
            continue;
        }
        if (line.kind == ini::Line::Other) {
            // Only blank lines and comments may stand beside the keys: other text is not an ini.
            const std::string_view t = ini::trim(text);
            // This test comes before the section check, so stray text anywhere, even outside [皮肤],
            // damages the file.
            if (!t.empty() && t.front() != ';' && t.front() != '#') return damaged();
            continue;
        }
        if (!inSkin) continue;
        if (ini::sameName(line.name, "名称")) {
            // When 名称 appears more than once, the last one wins.
            read.name = utf8ToUtf16(line.value).value_or(u"");
            continue;
        }
        const auto colours = fields(read.colours);
        for (std::size_t i = 0; i < kSkinFileKeys.size(); ++i) {
            // Only the first occurrence of a key counts: later duplicates are skipped before their
            // value is parsed, so a bad duplicate does no harm. Keys not in the list are ignored.
            if (found[i] || !ini::sameName(line.name, utf16ToUtf8(kSkinFileKeys[i]))) continue;
            const std::optional<int> colour = parseColour(line.value);
            // One bad value under a known key damages the whole file.
            if (!colour) return damaged();
            *colours[i] = *colour;
            found[i] = true;
        }
    }
    // A file without the skin section is damaged even if every other line is sound.
    if (!sawSection) return damaged();
    for (std::size_t i = 0; i < kSkinFileKeys.size(); ++i)
        if (!found[i]) read.missing.emplace_back(kSkinFileKeys[i]);
    return read;
}

// Writes a byte order mark, the section, the name only when given, then all twelve keys, each line
// ending in CRLF.
std::string formatSkinFile(const SkinColours& colours, std::u16string_view name) {
    std::string out(ini::kByteOrderMark);
    out += "[" + utf16ToUtf8(kSkinFileSection) + "]\r\n";
    if (!name.empty()) out += "名称=" + utf16ToUtf8(name) + "\r\n";
    // A copy is needed because fields takes a non-const reference.
    SkinColours copy = colours;
    const auto values = fields(copy);
    for (std::size_t i = 0; i < kSkinFileKeys.size(); ++i)
        out += utf16ToUtf8(kSkinFileKeys[i]) + "=" + colourText(*values[i]) + "\r\n";
    return out;
}

// Holds the default skin until applyOptions is called.
Skins::Skins(Context context) : context_(context), colours_(builtInSkin(kDefaultSkin).colours) {}

int Skins::listTextColour() const {
    const int chosen = context_.options.listFontColour;
    // A font colour equal to WindowText means none was chosen, so the skin's colour shows; any
    // other value overrides the skin.
    return chosen == system_colour::WindowText ? colours_.listText : chosen;
}

int Skins::editTextColour() const {
    const int chosen = context_.options.editFontColour;
    return chosen == system_colour::WindowText ? colours_.editText : chosen;
}

bool Skins::systemIsDark() const {
    const std::unique_ptr<RegistryKey> key = context_.registry.openUserKey(std::u16string(kPersonalizeKey));
    if (!key) return false;
    const std::optional<std::uint32_t> light = key->readNumber(std::u16string(kAppsUseLightTheme));
    // Only an explicit 0 counts as dark; a missing or unreadable value reads as light.
    return light && *light == 0;
}

std::u16string Skins::fileCaption() const {
    const Options& o = context_.options;
    if (!o.skinFileChosen || o.skinFileName.empty() || o.skinFileName == kSkinFileCaption)
        return std::u16string(kSkinFileCaption);
    // The caption drops the folder and extension: "皮肤\海蓝.skn" gives "海蓝".
    return std::filesystem::path(o.skinFileName).stem().u16string();
}

SkinColours Skins::chosenColours(bool tell) {
    const Options& o = context_.options;
    // When following a dark system, the dark scheme wins over every skin number, including the
    // file.
    if (o.skinFollowsSystem && systemIsDark()) return kDark;
    // Any number but 20 goes to builtInSkin, which turns an invalid number into the default.
    if (o.skinNumber != kSkinFileNumber) return builtInSkin(o.skinNumber).colours;
    const std::filesystem::path file(o.skinFileName);
    std::string bytes;
    std::u16string problem;
    try {
        std::error_code ec;
        // The error_code overloads do not throw. On error, file_size returns the largest uintmax_t
        // value, which exceeds the limit and is reported as damaged.
        if (o.skinFileName.empty() || !std::filesystem::is_regular_file(file, ec))
            problem = std::u16string(kSkinFileMissingMessage);
        else if (std::filesystem::file_size(file, ec) > kSkinFileMostBytes)
            problem = std::u16string(kSkinFileDamagedMessage);
        else
            bytes = readWholeFile(file);
    } catch (const FileError&) {
        // Only readWholeFile throws FileError, and an unreadable file is reported as missing.
        problem = std::u16string(kSkinFileMissingMessage);
    }
    // The zero colours of a failed read are never used, because its problem is not empty.
    SkinFileRead read = problem.empty() ? parseSkinFile(bytes) : SkinFileRead{{}, {}, {}, problem};
    if (read.problem.empty()) return read.colours;
    if (tell) context_.dialogs.message(read.problem + pathToU16(file), u"皮肤");
    // The options still name the file, so the next update tries it again.
    return builtInSkin(kDefaultSkin).colours;
}

void Skins::update(bool tell) {
    const SkinColours next = chosenColours(tell);
    // Unchanged colours skip the redraw, for example when a system setting change leaves the dark
    // state as it was.
    if (next == colours_) return;
    colours_ = next;
    context_.view.skinChanged();
}

void Skins::applyOptions() {
    // Unlike update, this always notifies the view, even when the colours equal the ones held
    // since construction.
    colours_ = chosenColours(true);
    context_.view.skinChanged();
}

void Skins::choose(int number) {
    Options& o = context_.options;
    // An invalid number stores the default skin rather than being ignored.
    o.skinNumber = number >= kFirstSkin && number <= kLastBuiltInSkin ? number : kDefaultSkin;
    o.skinFileChosen = false;
    // Resets the name to the placeholder so that fileCaption and chooseFile treat no file as
    // chosen.
    o.skinFileName = std::u16string(kSkinFileCaption);
    update(true);
}

void Skins::chooseFile() {
    Options& o = context_.options;
    FileDialogRequest request;
    request.filter = u"skn|*.skn|ini|*.ini";
    request.initialDir = skinFolder() / u"精品皮肤包";
    // The dialog is preset only when a real file was chosen before.
    if (o.skinFileChosen && o.skinFileName != kSkinFileCaption) request.presetName = fileCaption();
    const std::optional<FileDialogResult> chosen = context_.dialogs.openFile(request);
    if (!chosen) return;
    // The options are set before update, because chosenColours reads them.
    o.skinNumber = kSkinFileNumber;
    o.skinFileChosen = true;
    o.skinFileName = chosen->path.u16string();
    update(true);
}

void Skins::setButtonScheme(int scheme) {
    // Out of range is ignored here, whereas buttonSchemeColour falls back to a default.
    if (scheme < 0 || scheme >= kButtonSchemeCount) return;
    context_.options.buttonColourScheme = scheme;
    context_.view.skinChanged();
}

void Skins::chooseFont(std::u16string& name, int& size, int& colour) {
    const std::optional<ColouredFont> chosen = context_.dialogs.chooseFont(ColouredFont{name, size, colour});
    if (!chosen) return;
    // The settings keep a face name LOGFONT can hold and a size that can be read.
    name = chosen->face.substr(0, static_cast<std::size_t>(kFontNameLength.max));
    // E.g. with a range of 8..72, a chosen size of 100 is stored as 72.
    size = std::clamp(chosen->size, kFontSizeRange.min, kFontSizeRange.max);
    colour = chosen->colour;
    context_.view.fontsChanged();
}

void Skins::chooseListFont() {
    Options& o = context_.options;
    chooseFont(o.listFontName, o.listFontSize, o.listFontColour);
}

void Skins::chooseEditFont() {
    Options& o = context_.options;
    chooseFont(o.editFontName, o.editFontSize, o.editFontColour);
}

void Skins::setFollowSystem(bool on) {
    context_.options.skinFollowsSystem = on;
    update(true);
}

void Skins::systemColoursChanged() {
    // No message is shown, since this happens without any action by the user and may repeat.
    if (context_.options.skinFollowsSystem) update(false);
}

}  // namespace tessarin
