// Text tools: rewrites of the current entry, filters and merges by content, counts, the find
// dialog, the formatted view with the first-start introduction, and the search box.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

void App::addTextCommands() {
    TextTools& tools = textTools_;
    // Wraps commands_.add and action so each plain item takes one line. It returns the stored
    // Command for chaining, though no item here chains anything.
    auto add = [this](CommandId id, std::u16string caption, std::function<void()> run) -> Command& {
        return commands_.add(id, action(std::move(caption), std::move(run)));
    };
    add(entertab1, u"所有跳格符（tab）替换为换行符（enter）", [&tools] { tools.tabsToLineBreaks(); });
    add(tabenter1, u"所有换行符（enter）替换为跳格符（tab）", [&tools] { tools.lineBreaksToTabs(); });
    add(zuanweidaxie, u"转换为大写", [&tools] { tools.toUpper(); });
    add(zuanweixiaoxie, u"转换为小写", [&tools] { tools.toLower(); });
    add(N353, std::u16string(kHexReplaceTitle), [&tools] { tools.replaceByHexCode(); });
    add(N164, u"清除数据中字符 $A1$A1", [&tools] { tools.removeFullWidthSpaces(); });
    add(qvdiaoqianhoukongge, u"去掉当前文本的前后空格", [&tools] { tools.trim(); });
    add(N347, u"去掉多余后缀（原文链接：http://...）", [&tools] { tools.removeLinkSuffix(); });
    add(zisutongji, u"当前选项单词字数统计", [&tools] { tools.wordCount(); });
    add(N236, u"左侧打钩的所有选项合并为一条文本", [&tools] { tools.mergeChecked(); });
    add(guolvdiaocongfu, u"过滤掉重复的文本", [&tools] { tools.filterDuplicates(); });
    add(N343, u"过滤掉所有空行或空格行", [&tools] { tools.filterBlank(); });
    add(N229, u"倒序排列（字体格式将丢失）", [&tools] { tools.reverse(); });
    add(N74, u"计算列表框全部记录总数", [&tools] { tools.totals(); });
    // The last three items go to finder_ and formattedView_ rather than to TextTools.
    add(N178, u"查找。。。", [this] { finder_.open(); });
    add(daigeshiliulan, u"用带格式的浏览器查看当前文本", [this] { formattedView_.openCurrent(); });
    add(chakanshoucijieshao, u"查看首次启动介绍", [this] { formattedView_.showIntroduction(); });
}

// Only the first mouse-over after a first start shows the introduction. The flag is cleared before
// the showing, so a later mouse-over never opens it again. Here true is passed, while the menu
// item above calls showIntroduction with no argument.
void App::mouseOverList() {
    if (!lifecycle_.firstStart) return;
    lifecycle_.firstStart = false;
    formattedView_.showIntroduction(true);
}

void App::searchTextChanged(const std::u16string& text) {
    // Changing the query changes which rows are shown. The view is told about the rows first, so
    // the selection it then gets from store_.selected() refers to the new row set.
    listSearch_.setQuery(text);
    ports_.view.rowsChanged();
    ports_.view.selectionChanged(store_.selected());
}

void App::activateFirstSearchHit() {
    // A negative row means no row matches, and nothing happens. Otherwise the hit is selected,
    // shown as selected and opened as if double-clicked.
    const int row = listSearch_.firstShown();
    if (row < 0) return;
    listRowSelected(row);
    ports_.view.selectionChanged(row);
    listDoubleClicked();
}

}  // namespace tessarin
