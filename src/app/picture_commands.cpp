// Picture capture: the options of the "图片  " menu and the commands of the picture window.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

void App::addPictureCommands() {
    PictureCapture& pictures = pictureCapture_;
    commands_.add(jiansitupiangesi, checkItem(u"监视剪切板中的图片格式",
                                              [this] { pictureCapture_.setCapturePictures(!options_.capturePictures); },
                                              [this] { return options_.capturePictures; }));
    commands_.add(menu_tupianbaocun, checkItem(u"剪切板中的图片保存为一个单独文件",
                                               [this] { pictureCapture_.setSaveFiles(!options_.savePictureFiles); },
                                               [this] { return options_.savePictureFiles; }));
    commands_.add(qinkongjianqieban,
                  checkItem(u"图片保存后清空剪切板",
                            [this] { pictureCapture_.setClearAfterSave(!options_.clearAfterPictureSave); },
                            [this] { return options_.clearAfterPictureSave; }));
    commands_.add(tupianpngbaocun, checkItem(u"图片保存为无损PNG格式（否则为JPG）",
                                             [this] { pictureCapture_.setSaveAsPng(!options_.savePicturesAsPng); },
                                             [this] { return options_.savePicturesAsPng; }));
    commands_.add(N137, action(u"查看图片数据", [&pictures] { pictures.showWindow(); }));
    commands_.add(N131, action(u"打开图片保存文件夹", [&pictures] { pictures.openFolder(); }));

    // The picture window's menu and tool button.
    commands_.add(quanbusuoding, action(u"全部锁定", [&pictures] { pictures.lockAll(); }));
    commands_.add(quanbujiesuo, action(u"全部解锁", [&pictures] { pictures.unlockAll(); }));
    commands_.add(quanbushanchu, action(u"全部删除", [&pictures] { pictures.removeAll(); }).button(u"全部删除"));
    commands_.add(shanchuweisuoding, action(u"删除所有未锁定的图片", [&pictures] { pictures.removeUnlocked(); }));
    // The slot menu acts on the slot it opened on.
    commands_.add(dangeshanchu, action(u"单个删除", [&pictures] { pictures.removeMenuSlot(); })
                                    .when([&pictures] { return pictures.menuState().remove; }));
    commands_.add(suoding, action(u"锁定", [&pictures] { pictures.lockMenuSlot(); })
                               .when([&pictures] { return pictures.menuState().lock; }));
    commands_.add(jiesuo, action(u"解锁", [&pictures] { pictures.unlockMenuSlot(); })
                              .when([&pictures] { return pictures.menuState().unlock; }));
    commands_.add(lingcunwei, action(u"另存为", [&pictures] { pictures.saveMenuSlotAs(); })
                                  .when([&pictures] { return pictures.menuState().saveAs; }));
}

}  // namespace tessarin
