#pragma once
// The translator: the window "微软翻译" (TForm12) that turns English into Chinese and Chinese into
// English through an online service, the quick lookup of a word (F7), the hand-off of a text to
// the translation web page, and the full process that selection capture starts.
//
// The services are the user's to name ("扩展设置.ini", section [翻译]): a Microsoft Translator V2
// endpoint (with the AppID of "Bing_AppID.ini") or a LibreTranslate-compatible one, the quick
// lookup's and the web page's addresses. Requests run away from the UI thread with a time-out;
// the window keeps answering and shows a failure in its status bar.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_paths.h"
#include "core/language_links.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "language/translation_requests.h"
#include "language/translator_actions.h"
#include "language/translator_view.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/http.h"
#include "platform/screen_text.h"
#include "platform/time_of_day.h"
#include "platform/shell.h"

namespace tessarin {

inline constexpr std::u16string_view kEmptySource = u"错误！来源没有任何数据，无法翻译！";
inline constexpr std::u16string_view kSameLanguages = u"错误！来源语言=目标语言，无法翻译！";
inline constexpr std::u16string_view kTranslating = u"正在翻译……";
// Followed by the key of "扩展设置.ini" that names the missing address.
inline constexpr std::u16string_view kNoEndpoint =
    u"没有设置翻译服务的地址，无法翻译：请在程序文件夹的“扩展设置.ini”的[翻译]一节中填写";
inline constexpr std::u16string_view kTimedOut = u"翻译失败：翻译服务在规定时间内没有回答（超时秒数=";
inline constexpr std::u16string_view kHttpStatus = u"翻译失败：翻译服务回答了错误 HTTP ";
inline constexpr std::u16string_view kNoConnection = u"翻译失败：无法连接翻译服务：";
// The AppID file. Without an AppID of its own the program's default AppID serves, a setting of
// "扩展设置.ini" that the program's folder ships filled in.
inline constexpr std::u16string_view kAppIdFile = u"Bing_AppID.ini";
inline constexpr std::u16string_view kNoAppId = u"no_AppID";
inline constexpr std::u16string_view kNoAppIdSet =
    u"没有设置微软翻译所需的AppID，无法翻译：请在程序文件夹的“Bing_AppID.ini”中填写，或在“扩展设置.ini”的[翻译]一节中填写“默认AppID”。";
inline constexpr std::u16string_view kBirdSound = u"鸟叫.wav";

// The two language lists' items, and the sample texts.
inline constexpr std::u16string_view kLanguageItems[] = {u"en（英文）", u"zh-CHS（中文）"};
inline constexpr std::u16string_view kShortEnglishSample = u"Precious gift beyond price";
inline constexpr std::u16string_view kChineseSample = u"珍贵礼物，无价之宝";
extern const std::u16string_view kLongEnglishSample;

struct TranslatorContext {
    TranslatorView& view;
    Http& http;
    EventLoop& loop;
    Clipboard& clipboard;
    Dialogs& dialogs;
    Shell& shell;
    const Codepage& codepage;
    const TimeOfDay& time;
    SoundCues& cues;
    SpeechRequests& speech;
    Options& options;
    const AppPaths& paths;
    // Where select-to-read's lookups are shown.
    LookupPopup& lookupPopup;
};

class Translator {
public:
    // The same text translated again puts the time of day on the clipboard this long after.
    static constexpr int RepeatDelayMs = 2000;
    // Only a short selection is read or translated by itself: fewer bytes than this, no blank.
    static constexpr std::size_t ShortSelectionBytes = 31;
    // The full process waits for the window to come up.
    static constexpr int ActivateWaitMs = 300, ShowWaitMs = 1500, RestoreWaitMs = 1000;
    // Answers larger than this are not translations.
    static constexpr std::size_t MaxAnswerBytes = 8 * 1024 * 1024;

    explicit Translator(TranslatorContext context);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // --- the main window's entries ---
    // "打开微软翻译主界面"
    void show();
    // "当前文本发送到微软翻译窗口": the text into the source box, the target box emptied.
    void sendText(const std::u16string& text);
    // "微软翻译所需的AppID"
    void openAppIdHelp();
    // The full process of selection capture: the window comes up and translates the text.
    void translateInWindow(const std::u16string& text);
    // F7: the quick English-to-Chinese lookup, shown in a message box (up to its first "]]]").
    // Select-to-read's lookup shows the whole answer in the lookup pop-up instead, and a missing
    // lookup address is told once, not at every drag.
    void quickLookup(const std::u16string& text, LookupRequester requester);

    // The title of select-to-read's pop-up; its text is six blanks and the whole answer.
    static constexpr std::u16string_view LookupPopupTitle = u"划词朗读翻译（英译中）";
    static constexpr std::u16string_view LookupPopupIndent = u"      ";

    // --- the window ---
    void run(TranslatorAction action);
    bool checked(TranslatorAction action) const;
    // The user chose another language in one of the lists.
    void languagesChosen();
    // The mouse button was released over one of the boxes.
    void mouseReleasedInBox();
    // F7 or F8 in a box.
    void keyInBox(TranslatorBox box, bool f8);
    void closing();

    // --- state ---
    // The AppID requests carry: the file's, else the default AppID of the settings (empty when
    // neither is set).
    std::u16string appId() const;
    bool busy() const { return pending_ != 0; }
    bool englishToChinese() const;
    bool chineseToEnglish() const;

private:
    struct Selection {
        std::u16string text;
        std::string ansi;
        bool chinese = false;  // a Chinese byte was seen
    };

    void translate();
    void setMode(bool english);
    void putSample(std::u16string_view text, bool english);
    void copyBoth();
    void webPage();
    void autoRead(const Selection& selection);
    void autoTranslate(const Selection& selection, bool fromEnglish);
    TranslatorBox activeBox() const;
    // A box's selection checked by the rules of a mouse selection; nothing when they stop it.
    std::optional<Selection> scanSelection(TranslatorBox box, const std::u16string& text, bool shortOnly) const;
    // The request of one translation, or the sentence that says why there is none.
    std::optional<HttpRequest> translationRequest(const std::u16string& text, bool fromEnglish,
                                                  std::u16string& whyNot) const;
    TranslationResult translationAnswer(const HttpAnswer& answer, bool libre) const;
    std::optional<TranslationFailure> transportFailure(const HttpAnswer& answer) const;
    std::u16string noEndpoint(std::u16string_view key) const;
    int timeoutMs() const;
    void repeatRule(const std::u16string& source);
    void readAppId();

    TranslatorContext c_;
    std::u16string appId_;  // the file's own AppID, empty without one
    std::u16string lastSource_;
    bool shownOnce_ = false;
    bool noLookupAddressTold_ = false;  // to select-to-read, which would hear it at every drag
    std::uint64_t autoGeneration_ = 0;
    // Answers of requests sent before the newest one are dropped.
    std::uint64_t generation_ = 0;
    int pending_ = 0;
    std::unique_ptr<Timer> repeatTimer_;
    // Answers check it: the translator may be gone when they arrive.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tessarin
