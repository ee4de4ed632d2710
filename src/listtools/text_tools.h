#pragma once
#include <string>
#include <string_view>

#include "core/clipboard_monitor.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "listtools/list_editing.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/main_view.h"

namespace tessarin {

inline constexpr std::u16string_view kHexReplaceTitle = u"查找所有（#？）符替换为（#？）符";
inline constexpr std::u16string_view kHexSearchPrompt = u"请输入一个255以内的待查找数字（16进制无前缀，如 7D）_____";
inline constexpr std::u16string_view kHexReplacePrompt = u"请输入一个255以内的替换数字（16进制无前缀，如 7E）_____";
inline constexpr std::u16string_view kMergeTooFewMessage = u"选择的数目小于2条，无法合并";
// Characters that the system code page cannot hold come back as question marks from the
// conversions that pass through it: the user decides first.
inline constexpr std::u16string_view kCodepageLossQuestion =
    u"当前文本中有系统代码页（ANSI）无法表示的字符，转换后这些字符将变成问号“?”。\r\n"
    u"确定：仍然转换；取消：不转换。";
// A merge longer than the longest text the monitor records is not added to the list; the text
// stays on the clipboard, so nothing is lost.
inline constexpr std::u16string_view kMergeTooLongMessage =
    u"合并后的文本共有%1个字符，超过了记录文本的最大长度（%2个字符），不会加入列表。\r\n合并后的文本已复制到剪切板。";
inline constexpr std::u16string_view kClipboardBusyMessage = u"剪切板正被其他程序占用，请稍后再试。";

struct TextToolsContext {
    HistoryStore& store;
    MainView& view;
    Dialogs& dialogs;
    Clipboard& clipboard;
    SoundCues& cues;
    const Codepage& codepage;
    const Options& options;
    ListEditor& editor;
};

// The commands that rewrite entries by their text, filter and reorder the list by content, merge
// the checked entries and count. Each has its fixed scope: the current entry, the checked entries
// or the whole list, in whichever view the list shows. Rewrites end in ReplaceEntryText.
class TextTools {
public:
    explicit TextTools(TextToolsContext context) : c_(context) {}

    // --- the current entry ---
    void tabsToLineBreaks();       // 所有跳格符（tab）替换为换行符（enter）
    void lineBreaksToTabs();       // 所有换行符（enter）替换为跳格符（tab）
    void toUpper();                // 转换为大写
    void toLower();                // 转换为小写
    void replaceByHexCode();       // 查找所有（#？）符替换为（#？）符
    void removeFullWidthSpaces();  // 清除数据中字符 $A1$A1
    void trim();                   // 去掉当前文本的前后空格
    void removeLinkSuffix();       // 去掉多余后缀（原文链接：http://...）
    void wordCount();              // 当前选项单词字数统计

    // --- the checked entries and the whole list ---
    void mergeChecked();           // 左侧打钩的所有选项合并为一条文本
    void filterDuplicates();       // 过滤掉重复的文本
    void filterBlank();            // 过滤掉所有空行或空格行
    void reverse();                // 倒序排列（字体格式将丢失）
    void totals();                 // 计算列表框全部记录总数

private:
    // The current entry's row; -1 when there is none (the commands then do nothing).
    int currentRow() const;
    // ReplaceEntryText for the current entry; a rewrite that changes nothing leaves the entry (and
    // its package) as it is.
    void rewriteCurrent(int row, std::u16string text);
    // True when the text passes the code page whole, or the user accepts the question marks.
    bool acceptCodepageLoss(std::u16string_view text, std::u16string_view title);

    TextToolsContext c_;
};

}  // namespace tessarin
