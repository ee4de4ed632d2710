#pragma once
// The settings as data. Every line of "set" and every key of the extension file "扩展设置.ini" is
// one row: which field of Options it holds, how it is written and what it may hold. The readers
// and writers walk these tables; the property dialog takes its ranges from them. A new setting is
// a new row.
//
// Start values are the fields' initialisers in Options (the one place they are written down); a
// value that is missing, unreadable or outside its row's range takes the start value.
#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/options.h"

namespace tessarin {

struct IntRange {
    int min = INT_MIN;
    int max = INT_MAX;
    constexpr bool contains(long long v) const { return v >= min && v <= max; }
};

// The field of Options a row stores: exactly one pointer is set.
struct OptionField {
    int Options::*number = nullptr;
    bool Options::*flag = nullptr;
    std::u16string Options::*text = nullptr;

    constexpr OptionField(int Options::*p) : number(p) {}
    constexpr OptionField(bool Options::*p) : flag(p) {}
    constexpr OptionField(std::u16string Options::*p) : text(p) {}
};

enum class SettingKind : unsigned char {
    Integer,        // a number; in "set" the next number token, the rest of its line ignored
    CheckMark,      // a switch written 1/0 (a menu check mark); any non-zero number reads as on
    StoredFlag,     // a switch written -1/0
    WholeLineFlag,  // "set" only: a stored flag read as a whole line (empty or not a number is a data error)
    Text,           // the whole line (the value after "=" in the extension file)
};

// What the reader accepts besides a well-formed value.
enum class SettingCheck : unsigned char {
    None,        // anything
    Range,       // an integer (a text's length) inside `range`; otherwise the start value, reported
    QuietRange,  // the same without a report: the file's own rule for values that older versions
                 // and the dialog write (a step of 0, a sound of 0, an F-key beyond F12)
    Colour,      // an RGB value or a system colour; otherwise the start value, reported
};

struct SettingValue {
    SettingKind kind = SettingKind::Integer;
    OptionField field;
    SettingCheck check = SettingCheck::None;
    IntRange range;
};

// One line of "set".
struct SettingLine {
    int line = 0;  // 1-based
    SettingValue value;
    // The value is taken only while this switch (an earlier line) is on; otherwise the field
    // takes its start value. `writeStartWhenOff`: the writer then writes the start value too.
    bool Options::*onlyWhen = nullptr;
    bool writeStartWhenOff = false;
    // An integer outside the range is written as this value.
    std::optional<int> writtenOutside;

    constexpr SettingLine when(bool Options::*flag, bool writeStart) const {
        SettingLine r = *this;
        r.onlyWhen = flag;
        r.writeStartWhenOff = writeStart;
        return r;
    }
    constexpr SettingLine writingOutsideAs(int v) const {
        SettingLine r = *this;
        r.writtenOutside = v;
        return r;
    }
};

// One key of the extension file.
struct ExtensionSetting {
    std::u16string_view section;
    std::u16string_view key;
    SettingValue value;
};

namespace setting_rows {

constexpr SettingValue integer(int Options::*f, IntRange r, SettingCheck c = SettingCheck::Range) {
    return {SettingKind::Integer, f, c, r};
}
constexpr SettingValue quiet(int Options::*f, IntRange r) { return integer(f, r, SettingCheck::QuietRange); }
constexpr SettingValue colour(int Options::*f) { return {SettingKind::Integer, f, SettingCheck::Colour, {}}; }
constexpr SettingValue mark(bool Options::*f) { return {SettingKind::CheckMark, f, SettingCheck::None, {}}; }
constexpr SettingValue stored(bool Options::*f) { return {SettingKind::StoredFlag, f, SettingCheck::None, {}}; }
constexpr SettingValue storedLine(bool Options::*f) { return {SettingKind::WholeLineFlag, f, SettingCheck::None, {}}; }
constexpr SettingValue text(std::u16string Options::*f) { return {SettingKind::Text, f, SettingCheck::None, {}}; }
// A text whose length in UTF-16 units must lie in `length`.
constexpr SettingValue text(std::u16string Options::*f, IntRange length) {
    return {SettingKind::Text, f, SettingCheck::Range, length};
}
constexpr SettingLine line(int number, SettingValue value) { return {number, value, nullptr, false, std::nullopt}; }

}  // namespace setting_rows

// Ranges that the property dialog shares with the file.
inline constexpr IntRange kTextLengthRange{1, 320000};
inline constexpr IntRange kHotkeyIndexRange{0, 11};  // F1..F12
inline constexpr IntRange kPasteStepRange{1, 50};
inline constexpr IntRange kSoundModeRange{1, 3};
inline constexpr IntRange kTabKeyRange{0, 2};
inline constexpr IntRange kRightColumnsRange{1, 500};
inline constexpr IntRange kLineStartActionRange{0, 2};
// Window sizes: what a window's coordinates can hold.
inline constexpr IntRange kWindowSizeRange{0, 32767};
// Font sizes in points: smaller is unreadable, a larger row does not fit a screen.
inline constexpr IntRange kFontSizeRange{4, 300};
// Font face names: LOGFONT holds 31 characters.
inline constexpr IntRange kFontNameLength{1, 31};
inline constexpr IntRange kOneKeyIntervalRange{100, 900};

// The 68 lines of "set", in file order.
inline constexpr auto kSettingLines = [] {
    using namespace setting_rows;
    using O = Options;
    return std::array{
        line(1, integer(&O::maxTextLength, kTextLengthRange)),
        line(2, text(&O::trayIconFile)),
        line(3, text(&O::windowTitle)),
        line(4, storedLine(&O::trayIconShown)),
        line(5, storedLine(&O::continuousPaste)),
        line(6, quiet(&O::hotkeyIndex, kHotkeyIndexRange)),
        line(7, mark(&O::duplicateRule)),
        line(8, integer(&O::listFontSize, kFontSizeRange)),
        line(9, text(&O::listFontName, kFontNameLength)),
        line(10, colour(&O::listFontColour)),
        line(11, stored(&O::altPrefix)),
        line(12, quiet(&O::pasteStep, kPasteStepRange)),
        line(13, stored(&O::autoTab)),
        line(14, stored(&O::copySelectAll)),
        line(15, mark(&O::continuousCopy)),
        line(16, mark(&O::quickMenu)),
        line(17, quiet(&O::skinNumber, {1, 20})),  // 1..14 built in, 20 a skin file
        line(18, mark(&O::fixedShortcuts)),
        line(19, mark(&O::capturePictures)),
        line(20, mark(&O::formattedPaste)),
        // The checked one of the three sound items; 1 when neither of the other two is.
        line(21, quiet(&O::soundMode, kSoundModeRange)).writingOutsideAs(1),
        line(22, quiet(&O::tabKey, kTabKeyRange)),
        line(23, mark(&O::pasteAfterDoubleClick)),
        line(24, mark(&O::clickHint)),
        line(25, mark(&O::loadExitRecordAtStart)),
        line(26, mark(&O::rememberWindowSize)),
        line(27, integer(&O::savedWidth, kWindowSizeRange)),
        line(28, integer(&O::savedHeight, kWindowSizeRange)),
        line(29, mark(&O::hoverFrame)),
        line(30, mark(&O::exitRecordAsDatabase)),
        line(31, text(&O::editFontName, kFontNameLength)),
        line(32, integer(&O::editFontSize, kFontSizeRange)),
        line(33, colour(&O::editFontColour)),
        line(34, quiet(&O::buttonColourScheme, {0, 4})),
        line(35, mark(&O::monitorAtStart)),
        line(36, quiet(&O::fillModeWindowKind, {1, 2})),  // 1 normal small window, else the smallest
        line(37, mark(&O::fillModeDoubleClickPaste)),
        line(38, mark(&O::fillModePasteMovesDown)),
        line(39, quiet(&O::fillModeKeyAfterPaste, {1, 4})),
        line(40, mark(&O::trayMenuColumns)),
        line(41, mark(&O::encryptCurrentOnly)),
        line(42, mark(&O::backupFixedEntries)),
        line(43, mark(&O::fillModeEdgeHide)),
        line(44, mark(&O::viewerReadAloud)),
        line(45, mark(&O::viewerTranslate)),
        line(46, mark(&O::smallWindowAtStart)),
        line(47, mark(&O::autoLoginMenu)),
        line(48, mark(&O::blockHotkeyForOthers)),
        line(49, mark(&O::rememberFillModeSize)),
        line(50, integer(&O::fillModeListHeight, kWindowSizeRange)).when(&O::rememberFillModeSize, true),
        line(51, integer(&O::fillModeHeight, kWindowSizeRange)).when(&O::rememberFillModeSize, true),
        line(52, integer(&O::fillModeWidth, kWindowSizeRange)).when(&O::rememberFillModeSize, true),
        line(53, mark(&O::autoSave)),
        line(54, mark(&O::skinFileChosen)),
        line(55, text(&O::skinFileName)).when(&O::skinFileChosen, false),
        line(56, text(&O::templateTreeFontName, kFontNameLength)),
        line(57, integer(&O::templateTreeFontSize, kFontSizeRange)),
        line(58, text(&O::templateBoxFontName, kFontNameLength)),
        line(59, integer(&O::templateBoxFontSize, kFontSizeRange)),
        line(60, mark(&O::templateHotkey)),
        line(61, mark(&O::oneKeyRun)),
        line(62, integer(&O::oneKeyInterval, kOneKeyIntervalRange)),
        line(63, mark(&O::selectionTranslate)),
        line(64, mark(&O::translatorAutoRead)),
        line(65, mark(&O::translatorAutoTranslate)),
        line(66, mark(&O::wrapAtRightEdge)),
        line(67, integer(&O::rightColumns, kRightColumnsRange)),
        line(68, integer(&O::lineStartAction, kLineStartActionRange)),
    };
}();

inline constexpr int SettingsLineCount = static_cast<int>(kSettingLines.size());

// The keys of "扩展设置.ini". Integers are decimal, check marks 1/0, texts the rest of the line.
inline constexpr auto kExtensionSettings = [] {
    using namespace setting_rows;
    using O = Options;
    return std::array{
        // Bounds on the clipboard packages kept with the entries, in MB.
        ExtensionSetting{u"剪切板", u"单次复制上限MB", integer(&O::packageCopyLimitMb, {1, 2048})},
        ExtensionSetting{u"剪切板", u"本次运行总上限MB", integer(&O::packageBudgetMb, {16, 65536})},
        // Encryption writes the authenticated format instead of the exchangeable one.
        ExtensionSetting{u"加密", u"高强度加密格式", mark(&O::strongEncryption)},
        // Captured pictures saved as lossless PNG (1) or as JPEG (0).
        ExtensionSetting{u"图片", u"无损PNG格式保存", mark(&O::savePicturesAsPng)},
        // "剪切板中的图片保存为一个单独文件" and "图片保存后清空剪切板".
        ExtensionSetting{u"图片", u"图片保存为单独文件", mark(&O::savePictureFiles)},
        ExtensionSetting{u"图片", u"图片保存后清空剪切板", mark(&O::clearAfterPictureSave)},
        // "填表模式切换": the main window starts as the form-fill panel when it was one at exit.
        ExtensionSetting{u"填表", u"填表模式", mark(&O::formFillMode)},
        // The translator: the engine (0 Microsoft Translator V2, 1 LibreTranslate, 2 the offline
        // dictionary only), the services' addresses, the key (kept protected) and how long a
        // request may take.
        ExtensionSetting{u"翻译", u"翻译引擎", integer(&O::translatorEngine, {0, 2})},
        ExtensionSetting{u"翻译", u"微软翻译地址", text(&O::translatorV2Endpoint)},
        ExtensionSetting{u"翻译", u"快速查词地址", text(&O::lookupEndpoint)},
        ExtensionSetting{u"翻译", u"在线翻译网页地址", text(&O::translationWebPage)},
        ExtensionSetting{u"翻译", u"LibreTranslate地址", text(&O::libreTranslateEndpoint)},
        ExtensionSetting{u"翻译", u"LibreTranslate密钥", text(&O::libreTranslateApiKey)},
        ExtensionSetting{u"翻译", u"默认AppID", text(&O::translatorDefaultAppId)},
        ExtensionSetting{u"翻译", u"超时秒数", integer(&O::translatorTimeoutSeconds, {1, 60})},
        // The dark scheme while the system is set to dark apps.
        ExtensionSetting{u"皮肤", u"跟随系统深色模式", mark(&O::skinFollowsSystem)},
    };
}();

namespace setting_checks {
constexpr bool linesInOrder() {
    for (std::size_t i = 0; i < kSettingLines.size(); ++i)
        if (kSettingLines[i].line != static_cast<int>(i) + 1) return false;
    return true;
}
}  // namespace setting_checks
static_assert(kSettingLines.size() == 68 && setting_checks::linesInOrder(), "set has 68 lines in order");

// Whether a colour value can be shown: an RGB value, or one of the system colours (the high byte
// 0xFF and the colour's index, as the settings file stores them: -16777208 is the window text).
constexpr bool isScreenColour(long long v) {
    constexpr long long systemBase = -16777216;  // 0xFF000000 as a signed 32-bit value
    return (v >= 0 && v <= 0xFFFFFF) || (v >= systemBase && v <= systemBase + 30);
}

// Applies a value read for a row; false when the row's check refuses it (the field is then left
// as it was). Numbers go to integers and switches, texts to texts.
bool takeNumber(const SettingValue& value, long long number, Options& options);
bool takeText(const SettingValue& value, std::u16string text, Options& options);
// The field of the row gets the value it has in `start`.
void takeStart(const SettingValue& value, Options& options, const Options& start);

}  // namespace tessarin
