#include "core/settings_file.h"

#include <stdexcept>

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace {

struct DataError : std::runtime_error {
    DataError() : std::runtime_error("settings data error") {}
};

bool isBlank(char16_t c) { return c <= u' '; }

// Sequential reading with the rules of a Pascal text file.
class LineReader {
public:
    explicit LineReader(std::u16string_view text) : text_(text) {}

    // The next number token; 0 at the end of the file. The rest of its line is skipped.
    int integer() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        if (pos_ >= text_.size()) return 0;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
        const auto value = parseInteger(text_.substr(start, pos_ - start));
        if (!value || *value < INT32_MIN || *value > INT32_MAX) throw DataError();
        skipLine();
        return static_cast<int>(*value);
    }

    // The rest of the current line; empty at the end of the file.
    std::u16string line() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u'\r' && text_[pos_] != u'\n') ++pos_;
        std::u16string result(text_.substr(start, pos_ - start));
        skipBreak();
        return result;
    }

    // A whole line converted to an integer: empty or non-numeric is a data error.
    int lineInteger() {
        const auto value = parseInteger(line());
        if (!value || *value < INT32_MIN || *value > INT32_MAX) throw DataError();
        return static_cast<int>(*value);
    }

    bool flag() { return integer() != 0; }

private:
    void skipLine() {
        while (pos_ < text_.size() && text_[pos_] != u'\r' && text_[pos_] != u'\n') ++pos_;
        skipBreak();
    }
    void skipBreak() {
        if (pos_ < text_.size() && text_[pos_] == u'\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
};

void readAll(LineReader& r, Options& o) {
    o.maxTextLength = r.integer();                              // 1
    o.trayIconFile = r.line();                                  // 2
    o.windowTitle = r.line();                                   // 3
    o.trayIconShown = r.lineInteger() != 0;                     // 4
    o.continuousPaste = r.lineInteger() != 0;                   // 5
    // An index outside F1..F12 would name no key: keep the current one.
    if (const int hotkey = r.integer(); hotkey >= 0 && hotkey <= 11) o.hotkeyIndex = hotkey;  // 6
    o.duplicateRule = r.flag();                                 // 7
    o.listFontSize = r.integer();                               // 8
    o.listFontName = r.line();                                  // 9
    o.listFontColour = r.integer();                             // 10
    o.altPrefix = r.flag();                                     // 11
    const int step = r.integer();                               // 12
    o.pasteStep = (step >= 1 && step <= 50) ? step : 1;
    o.autoTab = r.flag();                                       // 13
    o.copySelectAll = r.flag();                                 // 14
    o.continuousCopy = r.flag();                                // 15
    o.quickMenu = r.flag();                                     // 16
    o.skinNumber = r.integer();                                 // 17
    o.fixedShortcuts = r.flag();                                // 18
    o.capturePictures = r.flag();                               // 19
    o.formattedPaste = r.flag();                                // 20
    if (const int sound = r.integer(); sound >= 1 && sound <= 3) o.soundMode = sound;  // 21
    if (const int tab = r.integer(); tab >= 0 && tab <= 2) o.tabKey = tab;             // 22
    o.pasteAfterDoubleClick = r.flag();                         // 23
    o.clickHint = r.flag();                                     // 24
    o.loadExitRecordAtStart = r.flag();                         // 25
    o.rememberWindowSize = r.flag();                            // 26
    o.savedWidth = r.integer();                                 // 27
    o.savedHeight = r.integer();                                // 28
    o.hoverFrame = r.flag();                                    // 29
    o.exitRecordAsDatabase = r.flag();                          // 30
    o.editFontName = r.line();                                  // 31
    o.editFontSize = r.integer();                               // 32
    o.editFontColour = r.integer();                             // 33
    o.buttonColourScheme = r.integer();                         // 34
    o.monitorAtStart = r.flag();                                // 35
    o.fillModeWindowKind = r.integer();                         // 36
    o.fillModeDoubleClickPaste = r.flag();                      // 37
    o.fillModePasteMovesDown = r.flag();                        // 38
    o.fillModeKeyAfterPaste = r.integer();                      // 39
    o.trayMenuColumns = r.flag();                               // 40
    o.encryptCurrentOnly = r.flag();                            // 41
    o.backupFixedEntries = r.flag();                            // 42
    o.fillModeEdgeHide = r.flag();                              // 43
    o.viewerReadAloud = r.flag();                               // 44
    o.viewerTranslate = r.flag();                               // 45
    o.smallWindowAtStart = r.flag();                            // 46
    o.autoLoginMenu = r.flag();                                 // 47
    o.blockHotkeyForOthers = r.flag();                          // 48
    o.rememberFillModeSize = r.flag();                          // 49
    const int listHeight = r.integer();                         // 50
    const int height = r.integer();                             // 51
    const int width = r.integer();                              // 52
    if (o.rememberFillModeSize) {
        o.fillModeListHeight = listHeight;
        o.fillModeHeight = height;
        o.fillModeWidth = width;
    }
    o.autoSave = r.flag();                                      // 53
    o.skinFileChosen = r.flag();                                // 54
    std::u16string skinFile = r.line();                         // 55
    o.skinFileName = o.skinFileChosen ? std::move(skinFile) : std::u16string(u"精品皮肤名称");
    o.templateTreeFontName = r.line();                          // 56
    o.templateTreeFontSize = r.integer();                       // 57
    o.templateBoxFontName = r.line();                           // 58
    o.templateBoxFontSize = r.integer();                        // 59
    o.templateHotkey = r.flag();                                // 60
    o.oneKeyRun = r.flag();                                     // 61
    o.oneKeyInterval = r.integer();                             // 62
    o.selectionTranslate = r.flag();                            // 63
    o.translatorAutoRead = r.flag();                            // 64
    o.translatorAutoTranslate = r.flag();                       // 65
    o.wrapAtRightEdge = r.flag();                               // 66
    o.rightColumns = r.integer();                               // 67
    o.lineStartAction = r.integer();                            // 68
}

}  // namespace

SettingsReadStatus parseSettings(std::u16string_view text, Options& options) {
    LineReader reader(text);
    try {
        readAll(reader, options);
    } catch (const DataError&) {
        return SettingsReadStatus::DataError;
    }
    return SettingsReadStatus::Ok;
}

std::u16string formatSettings(const Options& o) {
    std::u16string out;
    out.reserve(2048);
    auto num = [&](long long v) { out += toU16(v); out += u"\r\n"; };
    auto text = [&](const std::u16string& s) {
        // A line break inside a text would shift every later line.
        for (char16_t c : s) out += (c == u'\r' || c == u'\n') ? u' ' : c;
        out += u"\r\n";
    };
    auto check = [&](bool b) { num(b ? 1 : 0); };   // menu check marks
    auto stored = [&](bool b) { num(b ? -1 : 0); }; // stored flags
    num(o.maxTextLength);               // 1
    text(o.trayIconFile);               // 2
    text(o.windowTitle);                // 3
    stored(o.trayIconShown);            // 4
    stored(o.continuousPaste);          // 5
    num(o.hotkeyIndex);                 // 6
    check(o.duplicateRule);             // 7
    num(o.listFontSize);                // 8
    text(o.listFontName);               // 9
    num(o.listFontColour);              // 10
    stored(o.altPrefix);                // 11
    num(o.pasteStep);                   // 12
    stored(o.autoTab);                  // 13
    stored(o.copySelectAll);            // 14
    check(o.continuousCopy);            // 15
    check(o.quickMenu);                 // 16
    num(o.skinNumber);                  // 17
    check(o.fixedShortcuts);            // 18
    check(o.capturePictures);           // 19
    check(o.formattedPaste);            // 20
    num(o.soundMode == 2 || o.soundMode == 3 ? o.soundMode : 1);  // 21
    num(o.tabKey);                      // 22
    check(o.pasteAfterDoubleClick);     // 23
    check(o.clickHint);                 // 24
    check(o.loadExitRecordAtStart);     // 25
    check(o.rememberWindowSize);        // 26
    num(o.savedWidth);                  // 27
    num(o.savedHeight);                 // 28
    check(o.hoverFrame);                // 29
    check(o.exitRecordAsDatabase);      // 30
    text(o.editFontName);               // 31
    num(o.editFontSize);                // 32
    num(o.editFontColour);              // 33
    num(o.buttonColourScheme);          // 34
    check(o.monitorAtStart);            // 35
    num(o.fillModeWindowKind);          // 36
    check(o.fillModeDoubleClickPaste);  // 37
    check(o.fillModePasteMovesDown);    // 38
    num(o.fillModeKeyAfterPaste);       // 39
    check(o.trayMenuColumns);           // 40
    check(o.encryptCurrentOnly);        // 41
    check(o.backupFixedEntries);        // 42
    check(o.fillModeEdgeHide);          // 43
    check(o.viewerReadAloud);           // 44
    check(o.viewerTranslate);           // 45
    check(o.smallWindowAtStart);        // 46
    check(o.autoLoginMenu);             // 47
    check(o.blockHotkeyForOthers);      // 48
    check(o.rememberFillModeSize);      // 49
    num(o.rememberFillModeSize ? o.fillModeListHeight : 0);  // 50
    num(o.rememberFillModeSize ? o.fillModeHeight : 0);      // 51
    num(o.rememberFillModeSize ? o.fillModeWidth : 0);       // 52
    check(o.autoSave);                  // 53
    check(o.skinFileChosen);            // 54
    text(o.skinFileName);               // 55
    text(o.templateTreeFontName);       // 56
    num(o.templateTreeFontSize);        // 57
    text(o.templateBoxFontName);        // 58
    num(o.templateBoxFontSize);         // 59
    check(o.templateHotkey);            // 60
    check(o.oneKeyRun);                 // 61
    num(o.oneKeyInterval);              // 62
    check(o.selectionTranslate);        // 63
    check(o.translatorAutoRead);        // 64
    check(o.translatorAutoTranslate);   // 65
    check(o.wrapAtRightEdge);           // 66
    num(o.rightColumns);                // 67
    num(o.lineStartAction);             // 68
    return out;
}

SettingsReadStatus readSettingsFile(const std::filesystem::path& path, Options& options, const Codepage& codepage,
                                    Dialogs& dialogs) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        dialogs.message(std::u16string(kSettingsMissingMessage), std::u16string(kSettingsErrorTitle));
        return SettingsReadStatus::Missing;
    }
    SettingsReadStatus status;
    try {
        status = parseSettings(codepage.fromAnsi(readWholeFile(path)), options);
    } catch (const FileError&) {
        status = SettingsReadStatus::DataError;
    }
    if (status == SettingsReadStatus::DataError)
        dialogs.message(std::u16string(kSettingsDataErrorMessage), std::u16string(kSettingsErrorTitle));
    return status;
}

void writeSettingsFile(const std::filesystem::path& path, const Options& options, const Codepage& codepage) {
    writeFileAtomically(path, codepage.toAnsi(formatSettings(options)));
}

}  // namespace tessarin
