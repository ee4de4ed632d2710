// The settings file, the property dialog and the restart.
#include "app/app.h"
#include "core/settings_file.h"

namespace tessarin {

using enum CommandId;

void App::refreshSettingCaptions() {
    // The helper looks each command up with find, so an id that has not been added yet is skipped
    // rather than created.
    const auto set = [this](CommandId id, std::u16string caption) {
        if (Command* c = commands_.find(id)) c->caption = std::move(caption);
    };
    set(menucangdu, textLengthCaption(options_.maxTextLength));
    set(menurejiandinyi, hotkeyCaption(options_));
    set(xiayistep, pasteStepCaption(options_.pasteStep));
    set(menutiaogeseziwei, tabKeyCaption(options_.tabKey));
    set(zidinliesu, rightColumnsCaption(options_.rightColumns));
    set(zixindongzuowei, lineStartActionCaption(options_.lineStartAction));
    set(jinpinpifumincen, skins_.fileCaption());
}

bool App::confirmPropertyDialog(PropertyFields& fields) {
    // The error_code overload makes a missing or unreadable path count as "not a file" instead of
    // throwing.
    const auto exists = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::is_regular_file(p, ec);
    };
    const PropertyApplyResult r = applyPropertyFields(fields, options_, paste_, store_.selected(), exists);
    // Captions are refreshed before the status is checked, so they match the options even when the
    // dialog reports a failure.
    refreshSettingCaptions();
    switch (r.status) {
    case PropertyApplyResult::Status::ConversionError:
        ports_.dialogs.error(r.message);
        return false;
    case PropertyApplyResult::Status::IconRefused:
        ports_.dialogs.message(r.message);
        return false;
    case PropertyApplyResult::Status::Applied:
        break;
    }
    // Only the parts the apply step reports as changed are pushed to the view.
    if (r.iconChanged) ports_.view.setIcon(std::filesystem::path(options_.trayIconFile));
    if (r.titleChanged) ports_.view.setTitle(options_.windowTitle);
    if (r.trayChanged) ports_.view.showTrayIcon(options_.trayIconShown);
    // The dialog has set the options already; the switch routines do the rest of the switch.
    if (r.runPasteSwitch) setContinuousPaste(options_.continuousPaste);
    if (r.runCopySwitch) setContinuousCopy(options_.continuousCopy);
    // The blocking option has already been set by the dialog; this call passes the new value on to
    // the dispatcher.
    if (r.blockChanged) pasteAutomation_.dispatcher().setBlocking(options_.blockHotkeyForOthers);
    return true;
}

void App::openOptionsPage(std::u16string_view page) {
    static constexpr std::u16string_view Pages[] = {u"监视文本长度", u"图标", u"托盘",
                                                    u"连续粘贴",     u"连续复制", u"连续粘贴复制扩展"};
    // Opens the page whose index matches the name; for example "连续粘贴" opens page 3. An unknown
    // name opens nothing.
    for (int i = 0; i < 6; ++i)
        if (Pages[i] == page) ports_.propertyWindow.show(i);
}

void App::addSettingsCommands() {
    // Passes -1 rather than a page index; menucangdu below opens page 0, the text-length page.
    commands_.add(menusuxin, action(u"属性设置。。。", [this] { ports_.propertyWindow.show(-1); }));
    commands_.add(menucangdu, action(textLengthCaption(options_.maxTextLength), [this] { ports_.propertyWindow.show(0); }));
    commands_.add(mu_savesuxin, action(u"保存当前属性设置", [this] { lifecycle_.writeSettings(); }));
    commands_.add(duruseziwenjian, action(u"读入设置文件", [this] {
                                              // After reading the file, the captions, fonts and
                                              // skins are refreshed so the interface matches the
                                              // newly loaded options.
                                              lifecycle_.readSettings();
                                              refreshSettingCaptions();
                                              ports_.view.fontsChanged();
                                              skins_.applyOptions();
                                          }));
    // These two commands share one caption and both restart the program.
    commands_.add(congqidong, action(std::u16string(kRestartCaption), [this] { lifecycle_.restart(); }));
    commands_.add(N162, action(std::u16string(kRestartCaption), [this] { lifecycle_.restart(); }));
}

}  // namespace tessarin
