#include "app/settings_commands.h"

#include "app/app.h"
#include "app/features.h"
#include "core/settings_file.h"

namespace tessarin {

namespace {

void setCaption(App& app, const char* id, std::u16string caption) {
    if (Command* c = app.commands.find(id)) c->caption = std::move(caption);
}

}  // namespace

void refreshSettingCaptions(App& app) {
    const Options& o = app.options;
    setCaption(app, "menucangdu", textLengthCaption(o.maxTextLength));
    setCaption(app, "menurejiandinyi", hotkeyCaption(o));
    setCaption(app, "xiayistep", pasteStepCaption(o.pasteStep));
    setCaption(app, "menutiaogeseziwei", tabKeyCaption(o.tabKey));
    setCaption(app, "zidinliesu", rightColumnsCaption(o.rightColumns));
    setCaption(app, "zixindongzuowei", lineStartActionCaption(o.lineStartAction));
}

bool confirmPropertyDialog(App& app, PropertyFields& fields) {
    const auto exists = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::is_regular_file(p, ec);
    };
    const PropertyApplyResult r =
        applyPropertyFields(fields, app.options, app.paste, app.store.selected(), exists);
    refreshSettingCaptions(app);
    switch (r.status) {
    case PropertyApplyResult::Status::ConversionError:
        app.ports.dialogs.error(r.message);
        return false;
    case PropertyApplyResult::Status::IconRefused:
        app.ports.dialogs.message(r.message);
        return false;
    case PropertyApplyResult::Status::Applied:
        break;
    }
    Lifecycle& l = app.lifecycle;
    if (r.iconChanged && l.applyIcon) l.applyIcon(std::filesystem::path(app.options.trayIconFile));
    if (r.titleChanged && l.applyTitle) l.applyTitle(app.options.windowTitle);
    if (r.trayChanged && l.showTrayIcon) l.showTrayIcon(app.options.trayIconShown);
    PropertyDialogHooks& h = app.propertyHooks;
    if (r.runPasteSwitch && h.continuousPasteSwitched) h.continuousPasteSwitched();
    if (r.runCopySwitch && h.continuousCopySwitched) h.continuousCopySwitched();
    if (r.blockChanged && h.hotkeyBlockingSwitched) h.hotkeyBlockingSwitched();
    return true;
}

void registerSettingsCommands(App& app) {
    App* a = &app;
    const auto show = [a](int page) {
        if (a->propertyHooks.show) a->propertyHooks.show(page);
    };
    app.commands.add({"menusuxin", u"属性设置。。。", [show] { show(-1); }});
    app.commands.add({"menucangdu", textLengthCaption(app.options.maxTextLength), [show] { show(0); }});
    app.commands.add({"mu_savesuxin", u"保存当前属性设置", [a] { a->lifecycle.writeSettings(); }});
    app.commands.add({"duruseziwenjian", u"读入设置文件", [a] {
                          a->lifecycle.readSettings();
                          refreshSettingCaptions(*a);
                      }});
    app.commands.add({"congqidong", std::u16string(kRestartCaption), [a] { a->lifecycle.restart(); }});
    app.commands.add({"N162", std::u16string(kRestartCaption), [a] { a->lifecycle.restart(); }});

    using N = MenuNode;
    auto& menu = app.topMenu(u"设置");
    menu.push_back(N::command("menusuxin"));
    menu.push_back(N::command("menucangdu"));
    menu.push_back(N::command("mu_savesuxin"));
    menu.push_back(N::separator());
    menu.push_back(N::command("congqidong"));
    // The tray menu keeps its six fixed items: the restart goes into its system submenu.
    for (MenuNode& node : app.trayMenu)
        if (node.kind == MenuNode::Kind::Submenu && node.caption == u"系统操作") node.children.push_back(N::command("N162"));
}

}  // namespace tessarin
