// The file menu: opening, saving, recent files, sample tables, the editor hand-off.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

namespace {

// SampleOpen[i] and SampleEdit[i] are the open and edit items for sample table i+1. The loop below
// indexes both, and SampleTables, with the same i, so all three must list six entries in the same
// order.
constexpr CommandId SampleOpen[] = {mu_dakaiyangli, N210, N310, N410, menudakaiwenjianjia, menuopen3};
constexpr CommandId SampleEdit[] = {menubiao1, N211, N311, N100, menubiao2, menubiao3};

}  // namespace

void App::addFileCommands() {
    FileCommands& f = fileCommands_;
    // A local helper for plain action rows. Its handlers capture f by reference to the
    // fileCommands_ member.
    auto add = [this](CommandId id, std::u16string caption, std::function<void()> run) {
        commands_.add(id, action(std::move(caption), std::move(run)));
    };
    add(menuopen, u"打开并导入。。。", [&f] { f.openWithDialog(); });
    // The Unicode item runs the same dialog as menuopen.
    add(Unicode1, u"打开并导入 多语言Unicode和utf-8格式文本", [&f] { f.openWithDialog(); });
    add(menusave, u"保存", [&f] { f.save(); });
    // menulincun passes 1 to saveAs and N142 passes 2. N142's caption names the utf-8 form.
    add(menulincun, u"另存为...", [&f] { f.saveAs(1); });
    add(N142, u"保存为 多语言utf-8格式文本", [&f] { f.saveAs(2); });
    add(me, u"保存到  [自动保存文件]", [&f] { f.saveToAutoSaveFile(); });
    add(daoruzidong, u"导入  [自动保存文件]", [&f] { f.importAutoSaveFile(); });
    add(daorutemp, u"导入上次退出保存记录", [&f] { f.importExitRecord(); });
    add(genxinzairu, u"更新(重载) 列表框中文件", [&f] { f.reload(); });
    add(bianjidangqian, u"编辑 当前列表框文件", [&f] { f.editCurrentFile(); });
    add(xiansiwenjianmin, u"显示 当前文件名+路径", [&f] { f.showCurrentFile(); });
    add(qinkonglisiwen, u"清空本菜单【最近打开的文件】", [&f] { f.clearRecent(); });
    add(danxianglincun, u"单项文本另存为。。。", [&f] { f.saveSingleEntry(); });
    add(bianzhizidongbaocun, u"编制 自动保存文件", [this, &f] { f.handOff(paths_.autoSaveFile()); });
    add(bianzhitemp, u"编制 临时temp文件（退出后自动保存的）", [this, &f] { f.handOff(paths_.exitRecord()); });
    add(bianjiqitawenben, u"编辑其他文本文件", [&f] { f.editOtherFile(); });
    commands_.add(shizhongjishiben, optionSwitch(u"始终用记事本打开", &Options::alwaysNotepad));
    // The first item of the recent-files menu is its heading.
    commands_.add(lishijilucaozuo, action(u"历史记录操作", [] {}).when([] { return false; }));
    // Each caption is a sample file name with its last four characters cut off. Each handler gets
    // the 1-based table number i+1, so i = 0 opens or edits table 1.
    for (int i = 0; i < 6; ++i) {
        std::u16string name = SampleTables[i].file;
        name.resize(name.size() - 4);  // without ".txt"
        add(SampleOpen[i], name, [&f, i] { f.openSampleTable(i + 1); });
        add(SampleEdit[i], u"编辑 " + name, [&f, i] { f.editSampleTable(i + 1); });
    }
}

}  // namespace tessarin
