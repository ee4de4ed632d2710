#pragma once
// Everything the translator window "微软翻译" offers, and its menus, tool bar and status-bar
// pop-up as data: the window builds them from these tables, each entry runs Translator::run.
#include <cstdint>
#include <span>

#include "platform/window_items.h"

namespace tessarin {

enum class TranslatorAction : std::uint8_t {
    Translate,          // 微软翻译（全文或选择的文本）
    LookUpSelection,    // 翻译鼠标选择的英文文本（详细）（F7）
    ReadAloud,          // 朗读（全文或选择的文本）（F8）
    WebPage,            // 发送文本到谷歌在线翻译（中英对翻）
    EnglishToChinese,   // 英译中模式 ("英")
    ChineseToEnglish,   // 中译英模式 ("中")
    ShortEnglish,       // 英文文档（短）
    LongEnglish,        // 英文文档（长）
    ChineseSample,      // 中文文档
    CopyBoth,           // 拷贝原文和译文到剪贴板
    ClearAll,           // 清空所有
    ClearSource,        // 清空源框
    ClearTarget,        // 清空目标框
    AutoRead,           // 自动朗读（仅一个英文单词、或一句中文） (weiruanfanyi_langduone)
    AutoTranslate,      // 自动翻译（仅一个英文单词、或一句中文） (weiruanfanyi_zidongfanyione)
    VoiceOptions,       // 语音朗读发音引擎选项。。。
    AppIdHelp,          // 微软翻译所需的AppID
    ServiceSettings,    // 翻译服务设置。。。
    CopyStatus,         // 拷贝文字 (the status bar's pop-up)
    Close,              // 关闭
};
inline constexpr int TranslatorActionCount = static_cast<int>(TranslatorAction::Close) + 1;

using TranslatorItem = ItemDef<TranslatorAction>;

using TranslatorMenu = ItemMenu<TranslatorAction>;

// The menu bar, the status bar's pop-up menu and the tool bar ("英" and "中" stay down while their
// mode is on).
const WindowItems<TranslatorAction>& translatorWindowItems();

}  // namespace tessarin
