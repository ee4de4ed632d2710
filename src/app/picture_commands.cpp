// Picture capture: the options of the "图片  " menu (the picture window runs its own items).
#include "app/app.h"

namespace tessarin {

using enum CommandId;

void App::addPictureCommands() {
    // Captured by reference in the two plain actions at the end of this method.
    PictureCapture& pictures = pictureCapture_;
    // Each of the four toggles calls a setter on the picture capture with the negated option. The
    // check state reads options_ directly, so the item follows whatever the setter leaves in
    // options_.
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
    // The window and the folder both belong to the picture capture, not to the App.
    commands_.add(N137, action(u"查看图片数据", [&pictures] { pictures.showWindow(); }));
    commands_.add(N131, action(u"打开图片保存文件夹", [&pictures] { pictures.openFolder(); }));
}

}  // namespace tessarin
