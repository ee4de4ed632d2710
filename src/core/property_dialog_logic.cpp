/*
 * Moves values between Options and the property dialog's fields. fieldsFromOptions fills the
 * fields from the options. applyPropertyFields writes the fields back step by step and may stop at
 * the text length or the icon, leaving earlier steps applied. It also rewrites boxes it resets in
 * the fields, so the window shows what was taken. The caption functions format the option values
 * for the menus.
 */
#include "core/property_dialog_logic.h"

#include "base/text.h"

namespace tessarin {

PropertyFields fieldsFromOptions(const Options& o) {
    PropertyFields f;
    f.textLength = toU16(o.maxTextLength);
    f.iconFile = o.trayIconFile;
    f.title = o.windowTitle;
    f.trayShown = o.trayIconShown;
    f.pasteOn = o.continuousPaste;
    f.copyOn = o.continuousCopy;
    f.hotkeyIndex = o.hotkeyIndex;
    f.altPrefix = o.altPrefix;
    f.blockHotkey = o.blockHotkeyForOthers;
    f.pasteStep = toU16(o.pasteStep);
    // The copy page has no step of its own and starts with the paste step.
    f.copyStep = f.pasteStep;
    f.autoTab = o.autoTab;
    f.tabKey = o.tabKey;
    f.copySelectAll = o.copySelectAll;
    f.wrapAtRightEdge = o.wrapAtRightEdge;
    f.rightColumns = toU16(o.rightColumns);
    f.lineStartAction = o.lineStartAction;
    return f;
}

PropertyApplyResult applyPropertyFields(PropertyFields& f, Options& o, PasteState& paste, int selectedRow,
                                        const std::function<bool(const std::filesystem::path&)>& fileExists) {
    using Status = PropertyApplyResult::Status;
    PropertyApplyResult r;

    // 1. Text length; an empty box is not a number and stops here.
    const auto length = parseInteger(f.textLength);
    // If the text does not parse, nothing has been applied yet and the options stay unchanged.
    if (!length) {
        r.status = Status::ConversionError;
        r.message = u"'" + f.textLength + u"' is not a valid integer value";
        return r;
    }
    // Any parsed value outside the range becomes 300000, so 0 and 999999 both give 300000.
    o.maxTextLength = kTextLengthRange.contains(*length) ? static_cast<int>(*length) : MaxTextLengthFallback;

    // 2. Icon: an existing file with the extension ".ico" exactly as written.
    const std::filesystem::path icon(f.iconFile);
    // The extension comparison is case-sensitive, so "a.ICO" is refused. The text length from step
    // 1 stays applied when this returns.
    if (f.iconFile.empty() || !fileExists(icon) || icon.extension().u16string() != u".ico") {
        r.status = Status::IconRefused;
        r.message = std::u16string(kIconPathWrongMessage);
        return r;
    }
    o.trayIconFile = f.iconFile;
    r.iconChanged = true;

    // 3. Title.
    if (!f.title.empty()) {
        o.windowTitle = f.title;
        r.titleChanged = true;
    }

    // 4. Tray.
    r.trayChanged = o.trayIconShown != f.trayShown;
    o.trayIconShown = f.trayShown;

    // 5. Continuous paste and copy switches: the handlers switch the hooks on or off.
    const bool pasteChanged = o.continuousPaste != f.pasteOn;
    const bool copyChanged = o.continuousCopy != f.copyOn;
    o.continuousPaste = f.pasteOn;
    o.continuousCopy = f.copyOn;
    // When both switches change together, only the ones now on run their handler. Paste turned on
    // and copy turned off runs only the paste handler.
    if (pasteChanged && copyChanged) {
        r.runPasteSwitch = f.pasteOn;
        r.runCopySwitch = f.copyOn;
    } else {
        r.runPasteSwitch = pasteChanged;
        r.runCopySwitch = copyChanged;
    }

    // 6. Hotkey.
    o.altPrefix = f.altPrefix;
    // An index outside the range leaves the hotkey as it was, while the Alt prefix above has
    // already been taken.
    if (kHotkeyIndexRange.contains(f.hotkeyIndex)) o.hotkeyIndex = f.hotkeyIndex;

    // 7. Step: a box outside 0..50 (or not a number) resets both boxes to 1.
    const auto inRange = [](const std::u16string& box) {
        const auto v = parseInteger(box);
        return v && kStepBoxRange.contains(*v);
    };
    if (!inRange(f.pasteStep) || !inRange(f.copyStep)) {
        f.pasteStep = u"1";
        f.copyStep = u"1";
    }
    // After the reset above, both boxes hold an in-range number, so this parse succeeds.
    const int step = static_cast<int>(*parseInteger(f.pasteStep));
    // The position moves by the change in step. At position 5, a step going from 1 to 3 gives 7.
    // When the position equals the selected row, it stays where it is.
    if (selectedRow != paste.pastePosition) paste.pastePosition = paste.pastePosition - o.pasteStep + step;
    o.pasteStep = step;

    // 8, 9. Tab key and auto-jump.
    if (kTabKeyRange.contains(f.tabKey)) o.tabKey = f.tabKey;
    o.autoTab = f.autoTab;
    o.copySelectAll = f.copySelectAll;

    // 10. The copy page mirrors the paste page.
    f.copyStep = f.pasteStep;

    // 11. Blocking of other programs' hotkeys.
    r.blockChanged = o.blockHotkeyForOthers != f.blockHotkey;
    o.blockHotkeyForOthers = f.blockHotkey;

    // 12. Right boundary.
    o.wrapAtRightEdge = f.wrapAtRightEdge;
    if (const auto columns = parseInteger(f.rightColumns); columns && kRightColumnsRange.contains(*columns))
        o.rightColumns = static_cast<int>(*columns);
    else
        f.rightColumns = toU16(o.rightColumns);
    // An action outside the range leaves the option as it was, and the field keeps the rejected
    // value.
    if (kLineStartActionRange.contains(f.lineStartAction)) o.lineStartAction = f.lineStartAction;
    return r;
}

std::u16string textLengthCaption(int n) { return u"文本长度限制为 " + toU16(n) + u"字符"; }

std::u16string hotkeyCaption(const Options& o) {
    return std::u16string(u"热键定义为 ") + (o.altPrefix ? u"Alt+" : u"") + u"F" + toU16(o.hotkeyIndex + 1);
}

std::u16string pasteStepCaption(int step) { return u"连续粘贴时，数据每次下移 " + toU16(step) + u" 条。。。"; }

std::u16string tabKeyCaption(int tabKey) {
    switch (tabKey) {
    case 1: return u"跳格键设置为： 方向键(→)";
    case 2: return u"跳格键设置为： 回车键Enter";
    // Tab key 0 and any value other than 1 or 2 are shown as the Tab key.
    default: return u"跳格键设置为： TAB键";
    }
}

std::u16string rightColumnsCaption(int columns) { return u"指定右边界列数:=" + toU16(columns); }

std::u16string_view lineStartActionName(int action) {
    switch (action) {
    case 1: return u"Enter + Home";
    case 2: return u"↓+ Home";
    default: return u"Enter";
    }
}

std::u16string lineStartActionCaption(int action) {
    return u"回到下行起首的执行动作为:=" + std::u16string(lineStartActionName(action));
}

}  // namespace tessarin
