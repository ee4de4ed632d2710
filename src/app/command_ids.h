#pragma once
// The names of every menu item, tool button and hidden routine. A name is the item's name in the
// program (so that a reader finds its rule by it); the enum gives each one a number that menus,
// tool buttons and automation use. A new command is one line here plus its row in the command
// table.
#include <cstdint>
#include <optional>
#include <string_view>

#define TESSARIN_COMMANDS(X)                                                                             \
    /* clipboard monitor */                                                                            \
    X(menuyouxiao) X(tuopanjiansi) X(speedjianqie) X(bujilucongfu) X(menuquang) X(jiansitupiangesi)     \
    X(menu_tupianbaocun) X(qinkongjianqieban) X(wusen) X(laosisen) X(Windowsminzong) X(N53)             \
    X(qingkongjianqieban)                                                                              \
    /* views of the list */                                                                            \
    X(menujianqielisi) X(N283) X(SpeedButton_quanbu) X(SpeedButton_gudin) X(qiehuanlishiyugudin)        \
    X(mu_quanze) X(N55) X(mu_fanze) X(tuopantuicu)                                                     \
    /* files */                                                                                        \
    X(menuopen) X(Unicode1) X(menusave) X(menulincun) X(N142) X(me) X(daoruzidong) X(daorutemp)         \
    X(genxinzairu) X(bianjidangqian) X(xiansiwenjianmin) X(qinkonglisiwen) X(danxianglincun)            \
    X(bianzhizidongbaocun) X(bianzhitemp) X(bianjiqitawenben) X(shizhongjishiben) X(lishijilucaozuo)    \
    X(mu_dakaiyangli) X(menubiao1) X(N210) X(N211) X(N310) X(N311) X(N410) X(N100)                     \
    X(menudakaiwenjianjia) X(menubiao2) X(menuopen3) X(menubiao3)                                      \
    /* activation */                                                                                   \
    X(dakai) X(speeddkwenjian) X(menuinter) X(speedwldizi) X(ziciwordhtm) X(danjihoucuxiantisi)         \
    X(subiaodanjibianjikuangxiansi) X(zisexvkuang) X(yicunwenbenfasong) X(fuzidangqianwenben)           \
    /* settings, start-up and shut-down */                                                             \
    X(menusuxin) X(menucangdu) X(mu_savesuxin) X(duruseziwenjian) X(congqidong) X(N162)                \
    /* list editing */                                                                                 \
    X(sangyige) X(xiayige) X(dinbu) X(dibu) X(suoyoudagouyidaodin) X(suoyoudagouyidaodi) X(N28) X(N27)  \
    X(qinkongliebiao) X(N42) X(tianjiafengexian) X(zaicicucaruwenben) X(menu_seweisuqian)               \
    X(cexiaosuoyousuqian) X(zhuanyidaosuqian) X(lbk_gundongdaodi)                                                          \
    /* continuous paste and copy */                                                                    \
    X(lianxvniantie) X(lianxvfuzi) X(xunhuanniantie) X(xunhuanfasen) X(kaiqiyijianlianxvniantie)        \
    X(zidongjiange01) X(zidongjiange03) X(zidongjiange05) X(zidongjiange07) X(zidongjiange09)           \
    X(pinbirejian) X(zidongtiaodao) X(tianjiatesukongziminlin) X(fasongwenben) X(menurejiandinyi)       \
    X(xiayistep) X(menutiaogeseziwei) X(N78) X(zidinliesu) X(zixindongzuowei) X(N71)                    \
    /* pictures, the privacy guard, the folder menus and the desktop tweaks */                         \
    X(tupianpngbaocun) X(N137) X(N131) X(baomimosi) X(faxiankeyi)                                      \
    X(menudakaisujuhe) X(bianjiwosu) X(menu_cenxvkuaijie) X(xisikuozanmin) X(xisikuozanmin2)            \
    X(xiansiyincang) X(xiansiyincang2) X(qidongduruzuce) X(xiansizuomian) X(piliangdakai) X(tianjiamulu) \
    X(w1) X(N65)                                                                                       \
    /* category templates */                                                                           \
    X(dakaifenleimoban) X(kaiqifenleimobankuaijiejian) X(tianjiadaofenleimoban) X(fenleimobandata)     \
    /* the main window's own buttons and the tray */                                                   \
    X(Button1) X(Button2) X(tuopangengduo) X(geshibaoxiane)                                            \
    /* list databases, encryption, spreadsheet import */                                               \
    X(daorusujuku) X(baocunweisujuku) X(menu_tuicubaocunweisujuku) X(jiami) X(jiemi) X(congfujiami)     \
    X(congfujiemi) X(jinjiajiemiyitiao) X(qiangjiamigeshi) X(EXCEL1) X(anhangdaoru)                    \
    /* favourites, form-fill mode, the quick menu and the auto-login menu */                           \
    X(gudintiaomu) X(tianjiadaogudintiaomu) X(congxindiaorugudintiaomutxt) X(suaxingudin)              \
    X(gudindiaoruliebiaokuang) X(kaiqigudinkuaijie) X(zidongbeifengudin) X(zidongbeifenzi) X(N296)     \
    X(bianjigudin) X(N115)                                                                             \
    X(menutianbiao) X(speedmosiqiehuan) X(btn_kuaijie_copy) X(leisiqqyincang) X(jiyitianbiaomosicuangkoudaxiao)            \
    X(zencangxiaocuangkou) X(zuixiaocuangkou) X(suangjizidongniantie) X(suangjiniantietiaogebinxiayi)  \
    X(tb_no) X(tb_tab) X(tb_fangxiang) X(tb_huice) X(zidongniantie) X(qqsurumosi) X(CheckBox1)          \
    X(diaoyongkuaisu) X(kaiqizidongdenlucaidan) X(bianjiiniset) X(N317) X(sencenzidongcaidanzi)         \
    X(jiamizidongdenluini)                                                                             \
    /* the list pop-up's twins of the favourites' and the pop-up menus' switches */                    \
    X(kaiqigudinkuaijie_popup) X(diaoyongkuaisu_popup) X(kaiqizidongdenlucaidan_popup)                 \
    /* text tools, find, the formatted view and the search box */                                      \
    X(entertab1) X(tabenter1) X(zuanweidaxie) X(zuanweixiaoxie) X(N353) X(N164) X(qvdiaoqianhoukongge) \
    X(N347) X(zisutongji) X(N236) X(guolvdiaocongfu) X(N343) X(N229) X(N74) X(N178)                    \
    X(daigeshiliulan) X(chakanshoucijieshao)                                                           \
    /* selection capture and screen word capture */                                                   \
    X(huacifuzi) X(huacilangdufanyi) X(weiruanhuacifanyimenu) X(fanyizongjianmosi) X(kaiqipinmuqvci)   \
    X(yinxvqiehuanpinmuqvci) X(weiruanhuacifanyipopup) \
    /* window behaviour: stay on top, edge hiding, start-up size, the tray, the floating toolbar */    \
    X(menutop) X(speedcuangkouzui) X(zucuangtitiebianyincang) X(qidongcuangkouweixiao)                 \
    X(jiyicuangtidaxiao) X(xiansituopan) X(tuopancaidanduoliexiansi) X(kaiqigongjulan) X(N288) \
    /* speech reader */                                                                                \
    X(czwbt) X(cywbt) X(zyhhbt) X(RadioButton1) X(RadioButton2) X(RadioButton3) X(zanting) X(jixu)     \
    X(shuchuyinpinwenjian) X(NowRead) X(gugefanyiengtochs) X(yuyinlangduyinqing) X(langduhuofanyidangqian) X(lbk_langdu)    \
    X(lbk_yingwenlangdu) \
    /* the translator */                                                                               \
    X(dakaiweiruanfanyi) X(fasongdaoweiruanfanyi) X(weiruanfanyiAppID) X(fanyifuwushezhi) \
    /* the single-entry viewer */                                                                      \
    X(chakanxiugai) X(ck_baocunxiugai) X(ck_wenbenshitu) X(ck_shiliujinzhishitu) X(ck_jianzhuanfangbk)  \
    X(ck_fanzhuanjiangbk) X(ck_jianzhuanfanbig5) X(ck_fanzhuanjianbig5) X(ck_kaobeishiliujinzhi)       \
    X(ck_xiansixuanzewenben) X(ck_kaishilangdu) X(ck_yingwenlangdu) X(ck_zhongzhi) X(ck_qitaxuanxiang) \
    X(ck_jishibangzhu) \
    /* skins, button colours and fonts */                                                              \
    X(jindian) X(xinsilvpi) X(danhuang) X(kulan) X(yabai) X(lanseoffice) X(baicangku) X(baidianqinku)   \
    X(baihupoku) X(baihuangku) X(bailanku) X(bailanhuangku) X(bailianglv) X(bailvku) X(xuanzejinpinpifu) \
    X(jinpinpifumincen) X(gensuixitongshense) X(yinxiongbense) X(fenhong) X(zise) X(nenhuang)            \
    X(longhuang) X(N67) X(N241)

namespace tessarin {

enum class CommandId : std::uint16_t {
#define TESSARIN_COMMAND_ENUM(name) name,
    TESSARIN_COMMANDS(TESSARIN_COMMAND_ENUM)
#undef TESSARIN_COMMAND_ENUM
};

inline constexpr std::size_t CommandCount = 0
#define TESSARIN_COMMAND_COUNT(name) +1
    TESSARIN_COMMANDS(TESSARIN_COMMAND_COUNT)
#undef TESSARIN_COMMAND_COUNT
    ;

// The program's name of a command ("menuyouxiao").
std::string_view commandName(CommandId id);
// The command of that name, if there is one.
std::optional<CommandId> commandByName(std::string_view name);

}  // namespace tessarin
