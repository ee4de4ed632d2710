/*
 * Lays out the translator window's menu bar, tool bar and status-bar pop-up as constant tables
 * that pair a TranslatorAction with its caption. translatorWindowItems hands all of them to the
 * window in one WindowItems value. An action may sit in more than one table: Translate, for
 * instance, is in the 翻译 menu and on the tool bar, so both lead to the same action.
 */
#include "language/translator_actions.h"

namespace tessarin {

namespace {

using enum TranslatorAction;

// A default-constructed item, placed in the tables wherever a separator goes between groups of
// entries.
constexpr TranslatorItem separator() { return {}; }

constexpr TranslatorItem TranslateMenu[] = {{Translate, u"微软翻译（全文或选择的文本）"},
                                            {LookUpSelection, u"翻译鼠标选择的英文文本（详细）（F7）"},
                                            {WebPage, u"发送文本到谷歌在线翻译（中英对翻）"},
                                            separator(),
                                            {ReadAloud, u"朗读（全文或选择的文本）（F8）"},
                                            separator(),
                                            {Close, u"关闭"}};
constexpr TranslatorItem ModeMenu[] = {{EnglishToChinese, u"英译中模式"}, {ChineseToEnglish, u"中译英模式"},
                                       separator(),
                                       {ShortEnglish, u"英文文档（短）"}, {LongEnglish, u"英文文档（长）"},
                                       {ChineseSample, u"中文文档"}};
constexpr TranslatorItem EditMenu[] = {{CopyBoth, u"拷贝原文和译文到剪贴板"}, separator(),
                                       {ClearAll, u"清空所有"}, {ClearSource, u"清空源框"},
                                       {ClearTarget, u"清空目标框"}};
constexpr TranslatorItem SettingsMenu[] = {{AutoRead, u"自动朗读（仅一个英文单词、或一句中文）"},
                                           {AutoTranslate, u"自动翻译（仅一个英文单词、或一句中文）"},
                                           separator(),
                                           {VoiceOptions, u"语音朗读发音引擎选项。。。"},
                                           {ServiceSettings, u"翻译服务设置。。。"},
                                           {AppIdHelp, u"微软翻译所需的AppID"}};
// The menus appear on the menu bar in this order: 翻译, 模式, 编辑, 设置.
constexpr TranslatorMenu MenuBar[] = {
    {u"翻译", TranslateMenu}, {u"模式", ModeMenu}, {u"编辑", EditMenu}, {u"设置", SettingsMenu}};

// The tool bar repeats five of the menus' actions under shorter captions.
constexpr TranslatorItem ToolBar[] = {{Translate, u"微软翻译"}, {EnglishToChinese, u"英"},
                                      {ChineseToEnglish, u"中"}, {CopyBoth, u"拷贝"},
                                      {WebPage, u"在线翻译"}};

// The status bar's pop-up has a single entry, the one that copies the status text.
constexpr TranslatorItem StatusMenu[] = {{CopyStatus, u"拷贝文字"}};

}  // namespace

const WindowItems<TranslatorAction>& translatorWindowItems() {
    // A function-local static is built once, so every caller gets a reference to the same object;
    // the last two members are left empty.
    static constexpr WindowItems<TranslatorAction> items{MenuBar, StatusMenu, ToolBar, {}, {}};
    return items;
}

}  // namespace tessarin
