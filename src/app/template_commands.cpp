// Category templates: the template window's entries in the main window, and Alt+D.
#include "app/app.h"
#include "paste/key_sender.h"

namespace tessarin {

using enum CommandId;

void App::addTemplateCommands() {
    commands_.add(dakaifenleimoban, action(u"打开分类模板（Alt+D）", [this] { templates_.show(); }));
    // The new value passed to setHotkey is the negation of options_.templateHotkey, so each click
    // flips it. The tick is read back from the same option.
    commands_.add(kaiqifenleimobankuaijiejian,
                  checkItem(u"开启打开分类模板快捷键（Alt+D）", [this] { templates_.setHotkey(!options_.templateHotkey); },
                            [this] { return options_.templateHotkey; }));
    commands_.add(tianjiadaofenleimoban, action(u"添加到分类模板", [this] { templates_.addFromClipboard(); }));
    commands_.add(fenleimobandata, action(u"分类模板data 文件夹", [this] { templates_.openDataFolder(); }));
}

void App::addToFavourites(const std::u16string& text) { fixedEntries_.add(text); }

void App::pasteIntoFocusedWindow() { RawPaste(ports_.input); }

}  // namespace tessarin
