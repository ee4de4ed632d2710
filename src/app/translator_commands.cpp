// The translator's entries in the main window, the tray menu and the list's pop-up, the services'
// settings window, and F7.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

void App::addTranslatorCommands() {
    commands_.add(dakaiweiruanfanyi, action(u"打开微软翻译主界面", [this] { translator_.show(); }));
    commands_.add(fasongdaoweiruanfanyi, action(u"当前文本发送到微软翻译窗口", [this] {
                      if (const int row = store_.selected(); row >= 0) translator_.sendText(store_.text(row));
                  }));
    commands_.add(weiruanfanyiAppID, action(u"微软翻译所需的AppID", [this] { translator_.openAppIdHelp(); }));
    commands_.add(fanyifuwushezhi, action(u"翻译服务设置。。。", [this] { translationSettings_.open(); }));
}

void App::lookUpSelectedEntry() {
    if (const int row = store_.selected(); row >= 0) translator_.quickLookup(store_.text(row), LookupRequester::HistoryList);
}

}  // namespace tessarin
