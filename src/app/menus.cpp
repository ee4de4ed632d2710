/*
 * Lays out the program's menus as constexpr MenuDef and ToolDef tables: the menu bar, the list
 * pop-up, the tray menu, the quick pop-up, the tool row and the fill-mode delete panel, bundled
 * into Program, plus the single-entry viewer's menus. Items name commands by id only; captions,
 * handlers and ticks come from the CommandTable rows, and dynamic entries stand for items made at
 * run time. forEachMenuCommand walks Program's trees and tool lists. menuErrors uses it to report
 * each id without a row and each bar entry that is not a submenu.
 */
#include "app/menus.h"

#include <string>

#include "app/commands.h"
#include "base/text.h"

namespace tessarin {

namespace {

using enum CommandId;

// --- favourites, form-fill mode, the quick menu and the auto-login menu ---
constexpr MenuDef FixedEntriesMenu[] = {dynamic(DynamicMenu::FixedEntries), sep(), cmd(bianjigudin)};
// gudintiaomu captions FixedEntriesMenu here and again in the 文件 menu. Both places show the same
// dynamic favourites list followed by bianjigudin.
constexpr MenuDef FavouritesMenu[] = {
    sub(gudintiaomu, FixedEntriesMenu), cmd(tianjiadaogudintiaomu), cmd(congxindiaorugudintiaomutxt), sep(),
    cmd(kaiqigudinkuaijie), cmd(zidongbeifengudin), sep(),
    cmd(N115), cmd(N296)};
// The two radio rows for the fill-window kind. Their checked functions make exactly one of them
// ticked.
constexpr MenuDef FillWindowSizeMenu[] = {cmd(zencangxiaocuangkou), cmd(zuixiaocuangkou)};
// The four tab key radios, listed in the order of their values 1 to 4.
constexpr MenuDef FillTabKeyMenu[] = {cmd(tb_no), cmd(tb_tab), cmd(tb_fangxiang), cmd(tb_huice)};
// diaoyongkuaisu and kaiqizidongdenlucaidan appear here. The list pop-up uses their _popup twin
// rows instead.
constexpr MenuDef FormFillMenu[] = {
    cmd(menutianbiao), cmd(leisiqqyincang), cmd(jiyitianbiaomosicuangkoudaxiao),
    sub(u"填表模式窗口大小", FillWindowSizeMenu), sep(),
    cmd(suangjizidongniantie), cmd(suangjiniantietiaogebinxiayi), sub(u"跳格键设置（当自动跳格时）", FillTabKeyMenu), sep(),
    cmd(zidongniantie), cmd(qqsurumosi), sep(),
    cmd(diaoyongkuaisu), sep(),
    cmd(kaiqizidongdenlucaidan), cmd(bianjiiniset), cmd(N317), cmd(jiamizidongdenluini)};

// --- 文件 ---
constexpr MenuDef RecentFilesMenu[] = {cmd(lishijilucaozuo), sep(), cmd(menujianqielisi),
                                       dynamic(DynamicMenu::RecentFiles)};
// The open items come first, then the edit items after the separator. Each half follows the order
// of SampleOpen and SampleEdit, that is table 1 to 6.
constexpr MenuDef SampleTablesMenu[] = {
    cmd(mu_dakaiyangli), cmd(N210), cmd(N310), cmd(N410), cmd(menudakaiwenjianjia), cmd(menuopen3), sep(),
    cmd(menubiao1),      cmd(N211), cmd(N311), cmd(N100), cmd(menubiao2),           cmd(menubiao3)};
// "我的数据盒" and "程序快捷方式总集", mirrored as menus at start.
constexpr MenuDef DataBoxOpenMenu[] = {dynamic(DynamicMenu::DataBoxOpen)};
// Each data box submenu holds only a dynamic list. menudakaisujuhe and bianjiwosu give their
// captions in FileMenu.
constexpr MenuDef DataBoxEditMenu[] = {dynamic(DynamicMenu::DataBoxEdit)};
// The 文件 menu. It ends with tuopantuicu, which the tray menu also lists.
constexpr MenuDef FileMenu[] = {
    cmd(menuopen), cmd(Unicode1), cmd(daorusujuku), sep(),
    cmd(daoruzidong), cmd(daorutemp), cmd(genxinzairu), sep(),
    cmd(menusave), cmd(menulincun), cmd(N142), cmd(baocunweisujuku), cmd(me), cmd(danxianglincun), sep(),
    cmd(EXCEL1), cmd(anhangdaoru), sep(),
    sub(u"最近打开过的文件  ", RecentFilesMenu), cmd(qinkonglisiwen), sub(u"样例表格", SampleTablesMenu),
    sub(gudintiaomu, FixedEntriesMenu), sep(),
    sub(menudakaisujuhe, DataBoxOpenMenu), sub(bianjiwosu, DataBoxEditMenu), sep(),
    cmd(bianjidangqian), cmd(xiansiwenjianmin), cmd(bianzhizidongbaocun), cmd(bianzhitemp), cmd(bianjiqitawenben),
    cmd(shizhongjishiben), sep(),
    cmd(tuopantuicu)};

// --- 编辑 (also the lower half of the list's pop-up menu) ---
constexpr MenuDef CheckedMoveMenu[] = {cmd(suoyoudagouyidaodin), cmd(suoyoudagouyidaodi)};
// The bookmark items are dynamic. The zhuanyidaosuqian row that captions this submenu is disabled
// while the fixed view is shown.
constexpr MenuDef BookmarkMenu[] = {dynamic(DynamicMenu::Bookmarks)};
// Expanded into EditMenu and again at the end of ListMenu, so the list pop-up's lower half matches
// the 编辑 menu item for item. The macro is undefined right after ListMenu.
#define TESSARIN_EDIT_ITEMS                                                                                    \
    cmd(sangyige), cmd(xiayige), cmd(dinbu), cmd(dibu), sub(u"所有打钩的文本选项全部移动到", CheckedMoveMenu), \
        sep(), cmd(N28), cmd(N27), cmd(qinkongliebiao), sep(), cmd(N42), cmd(tianjiafengexian),               \
        cmd(zaicicucaruwenben), sep(), cmd(menu_seweisuqian), cmd(cexiaosuoyousuqian),                        \
        sub(zhuanyidaosuqian, BookmarkMenu), sep(), cmd(lbk_gundongdaodi)
constexpr MenuDef EditMenu[] = {TESSARIN_EDIT_ITEMS};

// --- 选择 ---
constexpr MenuDef SelectMenu[] = {cmd(mu_quanze), cmd(N55), cmd(mu_fanze)};

// --- 剪切板 ---
constexpr MenuDef SoundMenu[] = {cmd(wusen), cmd(laosisen), cmd(Windowsminzong)};
constexpr MenuDef PictureMenu[] = {cmd(jiansitupiangesi), cmd(menu_tupianbaocun), cmd(qinkongjianqieban),
                                   cmd(tupianpngbaocun), sep(), cmd(N137), cmd(N131)};
// The privacy guard's two switches end the clipboard menu.
constexpr MenuDef ClipboardMenu[] = {
    cmd(menuyouxiao), cmd(bujilucongfu), cmd(menuquang), sep(),
    cmd(N53), cmd(qingkongjianqieban), cmd(geshibaoxiane), sep(),
    sub(u"声音", SoundMenu), sub(u"图片  ", PictureMenu), sep(),
    cmd(baomimosi), cmd(faxiankeyi)};

// --- 历史记录 ---
constexpr MenuDef HistoryMenu[] = {
    cmd(menujianqielisi), cmd(N283), sep(),
    cmd(qiehuanlishiyugudin), sep(),
    cmd(yicunwenbenfasong), cmd(fuzidangqianwenben), sep(),
    cmd(dakai), cmd(menuinter), sep(),
    cmd(ziciwordhtm), cmd(danjihoucuxiantisi), cmd(subiaodanjibianjikuangxiansi), cmd(zisexvkuang), sep(),
    cmd(langduhuofanyidangqian), cmd(yuyinlangduyinqing)};

// --- 连续粘贴 ---
constexpr MenuDef IntervalMenu[] = {cmd(zidongjiange01), cmd(zidongjiange03), cmd(zidongjiange05),
                                    cmd(zidongjiange07), cmd(zidongjiange09)};
// The interval radios form a submenu between the one-key paste switch and the looping commands.
constexpr MenuDef PasteMenu[] = {
    cmd(lianxvniantie), cmd(lianxvfuzi), sep(),
    cmd(kaiqiyijianlianxvniantie), sub(u"自动间隔时间（秒）", IntervalMenu), cmd(xunhuanniantie), cmd(xunhuanfasen), sep(),
    cmd(zidongtiaodao), cmd(pinbirejian), sep(),
    cmd(tianjiatesukongziminlin), sep(),
    cmd(menurejiandinyi), cmd(xiayistep), cmd(menutiaogeseziwei), cmd(zidinliesu), cmd(zixindongzuowei), cmd(N78),
    cmd(N71)};

// --- 加密/解密 ---
constexpr MenuDef EncryptionSettingsMenu[] = {cmd(jinjiajiemiyitiao), cmd(qiangjiamigeshi)};
// The encryption settings are a nested submenu with a plain string caption.
constexpr MenuDef EncryptionMenu[] = {cmd(jiami), cmd(jiemi), sep(), cmd(congfujiami), cmd(congfujiemi), sep(),
                                      sub(u"设置", EncryptionSettingsMenu)};

// --- 设置 ---
constexpr MenuDef SettingsMenu[] = {cmd(menusuxin), cmd(menucangdu), cmd(mu_savesuxin), cmd(duruseziwenjian), sep(),
                                    cmd(menu_tuicubaocunweisujuku), sep(), cmd(congqidong)};

// --- 系统操作: the program shortcuts and the desktop tweaks ---
constexpr MenuDef ShortcutsMenu[] = {dynamic(DynamicMenu::ProgramShortcuts)};
// Uses xisikuozanmin and xiansiyincang. The tray uses the twin rows ending in 2, which share their
// handlers and ticks.
constexpr MenuDef SystemMenu[] = {
    sub(menu_cenxvkuaijie, ShortcutsMenu), sep(),
    cmd(xisikuozanmin), cmd(xiansiyincang), sep(),
    cmd(xiansizuomian), cmd(piliangdakai), sep(),
    cmd(tianjiamulu), cmd(w1), cmd(N65)};

// --- 分类模板 ---
constexpr MenuDef TemplateMenu[] = {cmd(dakaifenleimoban), cmd(kaiqifenleimobankuaijiejian), sep(),
                                    cmd(fenleimobandata)};

// --- 文本工具: text tools, find and the formatted view ---
constexpr MenuDef TextToolsMenu[] = {
    cmd(N178), sep(),
    cmd(entertab1), cmd(tabenter1), cmd(zuanweidaxie), cmd(zuanweixiaoxie), cmd(N353), cmd(N164),
    cmd(qvdiaoqianhoukongge), cmd(N347), sep(),
    cmd(N236), cmd(guolvdiaocongfu), cmd(N343), cmd(N229), sep(),
    cmd(zisutongji), cmd(N74), sep(),
    cmd(daigeshiliulan), cmd(chakanshoucijieshao)};

// --- 划词取词: selection capture and screen word capture ---
constexpr MenuDef SelectionMenu[] = {cmd(huacifuzi), cmd(huacilangdufanyi), cmd(weiruanhuacifanyimenu),
                                     cmd(fanyizongjianmosi), sep(), cmd(kaiqipinmuqvci), cmd(yinxvqiehuanpinmuqvci)};
// --- 窗口: window behaviour ---
constexpr MenuDef WindowMenu[] = {
    cmd(menutop), cmd(zucuangtitiebianyincang), sep(),
    cmd(qidongcuangkouweixiao), cmd(jiyicuangtidaxiao), sep(),
    cmd(xiansituopan), cmd(tuopancaidanduoliexiansi), sep(),
    cmd(kaiqigongjulan)};
// --- 微软翻译: the translator ---
constexpr MenuDef TranslatorMenu[] = {cmd(dakaiweiruanfanyi), sep(), cmd(fanyifuwushezhi), cmd(weiruanfanyiAppID)};
// --- 外观: skins, button colours and fonts ---
constexpr MenuDef SkinMenu[] = {
    cmd(jindian), cmd(xinsilvpi), cmd(danhuang), cmd(kulan), cmd(yabai), cmd(lanseoffice), cmd(baicangku),
    cmd(baidianqinku), cmd(baihupoku), cmd(baihuangku), cmd(bailanku), cmd(bailanhuangku), cmd(bailianglv),
    cmd(bailvku), sep(),
    cmd(xuanzejinpinpifu), cmd(jinpinpifumincen), sep(),
    cmd(gensuixitongshense)};
constexpr MenuDef ButtonColourMenu[] = {cmd(yinxiongbense), cmd(fenhong), cmd(zise), cmd(nenhuang), cmd(longhuang)};
// The bar's last entry nests the skin and button colour submenus, then the two commands N67 and
// N241.
constexpr MenuDef LookMenu[] = {sub(u"皮肤", SkinMenu), sub(u"按钮颜色", ButtonColourMenu), sep(), cmd(N67), cmd(N241)};

// Every bar entry here is a submenu. menuErrors reports any other kind placed at this level.
constexpr MenuDef MenuBar[] = {
    sub(u"文件", FileMenu),         sub(u"编辑", EditMenu),          sub(u"选择", SelectMenu),
    sub(u"剪切板", ClipboardMenu),  sub(u"历史记录", HistoryMenu),   sub(u"连续粘贴", PasteMenu),
    sub(u"文本工具", TextToolsMenu), sub(u"加密/解密", EncryptionMenu), sub(u"设置", SettingsMenu), sub(u"收藏夹", FavouritesMenu),
    sub(u"填表", FormFillMenu), sub(u"系统操作  ", SystemMenu),
    sub(u"分类模板", TemplateMenu),
    sub(u"划词取词", SelectionMenu), sub(u"窗口", WindowMenu), sub(u"微软翻译", TranslatorMenu),
    sub(u"外观", LookMenu)};

// The list pop-up, built from favourites and paste switches, selection, views, sending, viewing
// and window items, then the edit items. Where the 收藏夹 and 填表 menus use the original rows, it uses
// the _popup twins.
constexpr MenuDef ListMenu[] = {
    cmd(tianjiadaogudintiaomu), cmd(kaiqigudinkuaijie_popup), sep(),
    cmd(zidongniantie), cmd(qqsurumosi), cmd(diaoyongkuaisu_popup), cmd(kaiqizidongdenlucaidan_popup), sep(),
    cmd(mu_quanze), cmd(N55), cmd(mu_fanze), sep(),
    cmd(menujianqielisi), cmd(qiehuanlishiyugudin), sep(),
    cmd(genxinzairu), sep(),
    cmd(yicunwenbenfasong), cmd(fuzidangqianwenben), sep(),
    cmd(daigeshiliulan), cmd(chakanxiugai), cmd(N178),
    cmd(tianjiadaofenleimoban), cmd(fasongdaoweiruanfanyi), sep(),
    cmd(zucuangtitiebianyincang), cmd(kaiqigongjulan), sep(),
    TESSARIN_EDIT_ITEMS};
#undef TESSARIN_EDIT_ITEMS

// The tray menu's six fixed items come before its entries (the entries start at index 6).
constexpr MenuDef TraySystemMenu[] = {cmd(qingkongjianqieban), cmd(qiehuanlishiyugudin), cmd(N162), sep(),
                                      cmd(xisikuozanmin2), cmd(xiansiyincang2), cmd(xiansizuomian), sep(),
                                      cmd(dakaifenleimoban), cmd(dakaiweiruanfanyi), sep(), cmd(N288), cmd(kaiqigongjulan)};
// The dynamic tray entries come last, after the fixed items and separators.
constexpr MenuDef TrayMenu[] = {cmd(tuopanjiansi), sep(), sub(u"系统操作", TraySystemMenu), sep(), cmd(tuopantuicu),
                                sep(), dynamic(DynamicMenu::TrayEntries)};

// The quick pop-up reuses rows from other menus, such as zidongniantie and qqsurumosi, so its
// ticks always match theirs.
constexpr MenuDef QuickPopupMenu[] = {
    cmd(zidongniantie), cmd(qqsurumosi), sep(),
    cmd(danjihoucuxiantisi), cmd(subiaodanjibianjikuangxiansi), sep(),
    cmd(weiruanhuacifanyipopup), cmd(fanyizongjianmosi), sep(),
    cmd(dakaifenleimoban), cmd(kaiqifenleimobankuaijiejian), cmd(dakaiweiruanfanyi), sep(),
    cmd(zucuangtitiebianyincang), cmd(kaiqigongjulan), sep(),
    cmd(N288)};

// The tool row's buttons, in order. Each ToolDef names a command id whose row supplies the
// button's caption and tip.
constexpr ToolDef ToolRow[] = {
    {speedmosiqiehuan, true}, {btn_kuaijie_copy, false, true}, {speedjianqie, true}, {SpeedButton_quanbu, true}, {SpeedButton_gudin, true}, {speeddkwenjian, true},
    {speedwldizi, true},  {speedcuangkouzui, true}, {N28, false},               {N27, false},              {qinkongliebiao, false},
    {lbk_gundongdaodi, false}};

// The fill-mode delete panel holds only the single-delete command N28, which the tool row also
// holds.
constexpr ToolDef FillDeletePanel[] = {{N28, false}};

// The aggregate order follows Menus's members, so ToolRow comes before QuickPopupMenu.
constexpr Menus Program{MenuBar, ListMenu, TrayMenu, ToolRow, QuickPopupMenu, FillDeletePanel};

// --- the single-entry viewer ---
constexpr MenuDef ViewerEditMenu[] = {cmd(ck_wenbenshitu), cmd(ck_shiliujinzhishitu), sep(),
                                      cmd(ck_jianzhuanfangbk), cmd(ck_fanzhuanjiangbk), sep(),
                                      cmd(ck_jianzhuanfanbig5), cmd(ck_fanzhuanjianbig5)};
// The reading commands; the reading mode, speed and pause items join them.
constexpr MenuDef ViewerSpeechMenu[] = {
    cmd(ck_kaishilangdu), cmd(ck_yingwenlangdu), cmd(ck_zhongzhi), sep(),
    cmd(czwbt), cmd(cywbt), cmd(zyhhbt), sep(),
    cmd(RadioButton1), cmd(RadioButton2), cmd(RadioButton3), sep(),
    cmd(zanting), cmd(jixu), sep(),
    cmd(shuchuyinpinwenjian), sep(),
    cmd(NowRead), cmd(gugefanyiengtochs), cmd(ck_qitaxuanxiang)};
constexpr MenuDef ViewerHelpMenu[] = {cmd(ck_jishibangzhu)};
// The viewer's bar holds its three submenus. ViewerHexMenu is kept separately in
// ViewerWindowMenus.
constexpr MenuDef ViewerBar[] = {sub(u"  编辑  ", ViewerEditMenu), sub(u"语音朗读选项  ", ViewerSpeechMenu),
                                 sub(u"帮助", ViewerHelpMenu)};
constexpr MenuDef ViewerHexMenu[] = {cmd(ck_kaobeishiliujinzhi), cmd(ck_xiansixuanzewenben)};
// The viewer's menus are not part of Program, so forEachMenuCommand(programMenus()) and menuErrors
// never walk them.
constexpr WindowMenus ViewerWindowMenus{ViewerBar, ViewerHexMenu};

// A depth-first walk. Each item with hasCommand set is reported, including a submenu captioned by
// a command id, before its children.
void visitTree(std::span<const MenuDef> items, const std::function<void(CommandId)>& visit) {
    for (const MenuDef& item : items) {
        if (item.hasCommand) visit(item.id);
        if (item.kind == MenuDef::Kind::Submenu) visitTree(item.children, visit);
    }
}

}  // namespace

// Returns a reference to the constexpr tables, which live for the whole program.
const Menus& programMenus() { return Program; }

const WindowMenus& viewerWindowMenus() { return ViewerWindowMenus; }

// Reports ids in this order: bar, list pop-up, tray, quick pop-up, then tool row and fill panel. A
// command used in several places is reported once per place, so visitors see repeats.
void forEachMenuCommand(const Menus& menus, const std::function<void(CommandId)>& visit) {
    visitTree(menus.bar, visit);
    visitTree(menus.list, visit);
    visitTree(menus.tray, visit);
    visitTree(menus.quick, visit);
    for (const ToolDef& tool : menus.tools) visit(tool.id);
    for (const ToolDef& tool : menus.fillPanel) visit(tool.id);
}

// Returns an empty vector when every menu id has a row and the bar holds only submenus. An id
// without a row is reported once for each place that uses it.
std::vector<std::string> menuErrors(const Menus& menus, const CommandTable& commands) {
    std::vector<std::string> errors;
    forEachMenuCommand(menus, [&](CommandId id) {
        if (!commands.find(id)) errors.push_back("menu item without a command row: " + std::string(commandName(id)));
    });
    // Only the bar's top level is checked for kind. Nested menus may hold any kind of item.
    for (const MenuDef& top : menus.bar)
        if (top.kind != MenuDef::Kind::Submenu)
            errors.push_back("the menu bar holds an item that is not a submenu");
    return errors;
}

}  // namespace tessarin
