// The single-entry viewer: the list's pop-up item, the viewer's tool bar, its menus and the
// hexadecimal view's pop-up menu.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

void App::addViewerCommands() {
    EntryViewer& viewer = viewer_;
    // Same helper as in the text tools. Items that carry a tool-bar button or a tip are built with
    // action or checkItem directly, so .button and .tip can be chained.
    auto add = [this](CommandId id, std::u16string caption, std::function<void()> run) -> Command& {
        return commands_.add(id, action(std::move(caption), std::move(run)));
    };
    add(chakanxiugai, std::u16string(kViewerTitle), [&viewer] { viewer.openSelected(); });
    commands_.add(ck_baocunxiugai, action(u"保存修改", [&viewer] { viewer.save(); })
                                       .button(u"保存修改")
                                       .tip(u"保存当前修改，但是并未保存到文件"));
    add(ck_wenbenshitu, u"文本视图", [&viewer] { viewer.showTextView(); });
    // One item toggles both ways: hexViewShown() chooses which view to switch to and also gives
    // the checked state, so the button appears pressed while the hex view is up.
    commands_.add(ck_shiliujinzhishitu,
                  checkItem(u"十六进制视图", [&viewer] { viewer.hexViewShown() ? viewer.showTextView() : viewer.showHexView(); },
                            [&viewer] { return viewer.hexViewShown(); })
                      .button(u"十六进制视图"));
    // The four conversions differ only in the VariantConversion value handed to viewer.convert.
    add(ck_jianzhuanfangbk, u"简体转为繁体（GBK）", [&viewer] { viewer.convert(VariantConversion::TraditionalGbk); });
    add(ck_fanzhuanjiangbk, u"繁体（GBK）转为简体", [&viewer] { viewer.convert(VariantConversion::SimplifiedGbk); });
    add(ck_jianzhuanfanbig5, u"简体转为繁体（big5）", [&viewer] { viewer.convert(VariantConversion::TraditionalBig5); });
    add(ck_fanzhuanjianbig5, u"繁体（big5）转为简体", [&viewer] { viewer.convert(VariantConversion::SimplifiedBig5); });
    add(ck_kaobeishiliujinzhi, u"拷贝选择的十六进制数据", [&viewer] { viewer.copySelectedHex(); });
    add(ck_xiansixuanzewenben, u"显示选择的数据文本", [&viewer] { viewer.showSelectedBytes(); });
    // Reading aloud is the speech reader's; the viewer hands it the text.
    commands_.add(ck_kaishilangdu,
                  action(u"开始朗读（从光标处）", [&viewer] { viewer.startReading(false); }).button(u"开始朗读"));
    // true selects the English-only reading named in the caption; the plain reading item passes
    // false.
    commands_.add(ck_yingwenlangdu, action(u"开始朗读（从光标处，朗读模式暂设为纯英文朗读）", [&viewer] {
                                        viewer.startReading(true);
                                    }).button(u"开始英文朗读"));
    // This item has no tool-bar button, unlike the two reading items above.
    commands_.add(ck_zhongzhi, action(u"终止", [&viewer] { viewer.stopReading(); }));
    add(ck_qitaxuanxiang, u"其它选项。。。", [&viewer] { viewer.voiceOptions(); });
    add(ck_jishibangzhu, u"即时帮助", [&viewer] { viewer.help(); });
}

}  // namespace tessarin
