// Skins, button colours and fonts.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

// Every radio and check state below is a lambda that reads options_ each time it is asked, so the
// menu follows options_.skinNumber, skinFollowsSystem and buttonColourScheme whatever changes
// them. skins is a reference to the member, captured by reference in the item lambdas.
void App::addSkinCommands() {
    Skins& skins = skins_;
    // The skin file's item shows the chosen file's name, "精品皮肤名称" while none is chosen.
    const auto showFileName = [this] {
        // find returns nothing until jinpinpifumincen has been added, and the caption is then left
        // alone. That is why the first call comes only after the add below.
        if (Command* item = commands_.find(jinpinpifumincen)) item->caption = skins_.fileCaption();
    };
    // The built-in skins 1..14 in the order of their numbers.
    static constexpr CommandId SkinItems[] = {jindian,      xinsilvpi, danhuang,  kulan,         yabai,
                                              lanseoffice,  baicangku, baidianqinku, baihupoku, baihuangku,
                                              bailanku,     bailanhuangku, bailianglv, bailvku};
    // SkinItems is indexed by number - 1, so number 1 picks jindian and 14 picks bailvku. The
    // range from kFirstSkin to kLastBuiltInSkin must stay within its 14 entries.
    for (int number = kFirstSkin; number <= kLastBuiltInSkin; ++number) {
        const auto chosen = [this, number] { return options_.skinNumber == number; };
        commands_.add(SkinItems[number - 1], radioItem(std::u16string(builtInSkin(number).caption),
                                                       [&skins, number, showFileName] {
                                                           // After each choice the file item's caption is taken
                                                           // again from skins_.fileCaption(), so it tracks
                                                           // whatever Skins reports after the change.
                                                           skins.choose(number);
                                                           showFileName();
                                                       }, chosen));
    }
    // Shared by the file radio item and the name item's when(), so both depend on skinNumber being
    // kSkinFileNumber.
    const auto fileChosen = [this] { return options_.skinNumber == kSkinFileNumber; };
    commands_.add(xuanzejinpinpifu, radioItem(u"选择精品皮肤。。。", [&skins, showFileName] {
                                                  skins.chooseFile();
                                                  showFileName();
                                              }, fileChosen));
    // The chosen file's name; choosing it again reads the file again (after the user edited it).
    commands_.add(jinpinpifumincen, action(std::u16string(kSkinFileCaption), [&skins] { skins.applyOptions(); })
                                        .when(fileChosen));
    showFileName();
    // The new value passed is the negation of the current option, so each click flips
    // skinFollowsSystem.
    commands_.add(gensuixitongshense, checkItem(u"跟随系统深色模式", [this, &skins] {
                                                    skins.setFollowSystem(!options_.skinFollowsSystem);
                                                },
                                                [this] { return options_.skinFollowsSystem; }));

    static constexpr CommandId ButtonItems[] = {yinxiongbense, fenhong, zise, nenhuang, longhuang};
    // scheme indexes both ButtonItems and kButtonSchemeCaptions (scheme 2 gives zise), so
    // kButtonSchemeCount must not exceed their five entries.
    for (int scheme = 0; scheme < kButtonSchemeCount; ++scheme) {
        const auto chosen = [this, scheme] { return options_.buttonColourScheme == scheme; };
        commands_.add(ButtonItems[scheme], radioItem(std::u16string(kButtonSchemeCaptions[static_cast<std::size_t>(scheme)]),
                                                     [&skins, scheme] { skins.setButtonScheme(scheme); }, chosen));
    }

    commands_.add(N67, action(u"主列表框字体大小。。。", [&skins] { skins.chooseListFont(); }));
    commands_.add(N241, action(u"编辑框、查看修改框字体大小。。。", [&skins] { skins.chooseEditFont(); }));
}

}  // namespace tessarin
