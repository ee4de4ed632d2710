#pragma once
// The property dialog "属性设置" as plain values: the window fills its controls from
// PropertyFields and reads them back; the rules of "确定" and "取消" live here.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/options.h"
#include "core/paste_state.h"
#include "core/settings_table.h"

namespace tessarin {

inline constexpr std::u16string_view kIconPathWrongMessage = u"任务栏图标路径不存在，输入有误，请重新设置";
inline constexpr std::u16string_view kIconMissingWarning = u"警告！任务栏图标路径不存在";
inline constexpr std::u16string_view kTextLengthLabel =
    u"被监视的剪切板文本有效长度（中英文字符都按一个字符计算）1~320000，最大文本约600k";
// What "确定" makes of a text length outside kTextLengthRange.
inline constexpr int MaxTextLengthFallback = 300000;
// The step boxes also take 0 (the same row again); the settings file reads 0 as 1.
inline constexpr IntRange kStepBoxRange{0, kPasteStepRange.max};

// The values of the dialog's controls. The paste and copy pages share hotkey, Alt prefix,
// blocking, step, auto-jump and tab key: the window mirrors each control to its twin.
struct PropertyFields {
    std::u16string textLength;   // page "监视文本长度"
    std::u16string iconFile;     // page "图标"
    std::u16string title;
    bool trayShown = true;       // page "托盘"
    bool pasteOn = false;        // page "连续粘贴"
    bool copyOn = false;         // page "连续复制"
    int hotkeyIndex = 8;
    bool altPrefix = false;
    bool blockHotkey = false;
    std::u16string pasteStep;
    std::u16string copyStep;
    bool autoTab = false;
    int tabKey = 0;
    bool copySelectAll = true;   // hidden check box of the copy page
    bool wrapAtRightEdge = false;  // page "连续粘贴复制扩展"
    std::u16string rightColumns;
    int lineStartAction = 0;
};

PropertyFields fieldsFromOptions(const Options& options);

// What "确定" changed that the running program must follow (handlers of other features).
struct PropertyApplyResult {
    enum class Status { Applied, ConversionError, IconRefused } status = Status::Applied;
    std::u16string message;       // the box to show when not applied
    bool iconChanged = false;     // load options.trayIconFile as the icons
    bool titleChanged = false;    // options.windowTitle as title, caption and tray hint
    bool trayChanged = false;     // show or hide the tray icon
    bool runPasteSwitch = false;  // the continuous-paste switch handler runs
    bool runCopySwitch = false;
    bool blockChanged = false;    // the hotkey-blocking handler runs
};

// "确定": applies the fields to the options in the dialog's order. A conversion error in the text
// length or a refused icon stops at that point (earlier steps stay applied); the dialog stays open.
// `fileExists` is the file system probe; `selectedRow` the list's selected row (paste position
// follows a step change).
PropertyApplyResult applyPropertyFields(PropertyFields& fields, Options& options, PasteState& paste, int selectedRow,
                                        const std::function<bool(const std::filesystem::path&)>& fileExists);

// Texts of the menu captions that show option values.
std::u16string textLengthCaption(int maxTextLength);     // menucangdu
std::u16string hotkeyCaption(const Options& options);    // menurejiandinyi
std::u16string pasteStepCaption(int step);               // xiayistep
std::u16string tabKeyCaption(int tabKey);                // menutiaogeseziwei
std::u16string rightColumnsCaption(int columns);         // zidinliesu
std::u16string lineStartActionCaption(int action);       // zixindongzuowei
std::u16string_view lineStartActionName(int action);     // "Enter", "Enter + Home", "↓+ Home"

}  // namespace tessarin
