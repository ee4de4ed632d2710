#pragma once
// The translator: the window "微软翻译" (TForm12) that turns English into Chinese and Chinese into
// English through an online service, the quick lookup of a word (F7), the hand-off of a text to
// the translation web page, and the full process that selection capture starts.
//
// The services are the user's to choose ("设置" → "翻译服务设置。。。", kept in "扩展设置.ini"): a
// Microsoft Translator V2 endpoint (with the AppID of "Bing_AppID.ini") or a LibreTranslate-
// compatible one, the quick lookup's and the web page's addresses. Without a service, and by
// default, the offline dictionary answers: the quick lookup shows its entries, and a translation
// lists the entries of the words it finds and says where to choose a service. Requests run away
// from the UI thread with a time-out; the window keeps answering and shows a failure in its status
// bar.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_paths.h"
#include "core/language_links.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "language/offline_dictionary.h"
#include "language/translation_requests.h"
#include "language/translation_service.h"
#include "language/translation_settings.h"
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
// The status bar below the dictionary's entries when no service translates.
inline constexpr std::u16string_view kDictionaryOnlyNote =
    u"以上是离线词典的查词结果；整句翻译请在“设置”→“翻译服务设置。。。”中选择翻译服务。";
inline constexpr std::u16string_view kNoWebPage =
    u"没有设置在线翻译网页地址：请在“设置”→“翻译服务设置。。。”中填写。";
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
    // Answers when no service is set; the services are chosen in the settings window.
    OfflineDictionary& dictionary;
    TranslationSettings& settings;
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
    // F7: the quick lookup, shown in a message box: the online lookup service's answer for English
    // when its address is set (up to its first "]]]"), else the offline dictionary's entries (for
    // Chinese too). Select-to-read's lookup shows the whole answer in the lookup pop-up instead, and
    // a dictionary that cannot be read is told to it once, not at every drag.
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
    // Select-to-read's answer, over the program being read in.
    void showInLookupPopup(const std::u16string& answer);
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
    // The service translations go to now.
    TranslationService service() const;
    bool byDictionary() const;
    // The request of one translation, or the sentence that says why there is none.
    std::optional<HttpRequest> translationRequest(const std::u16string& text, bool fromEnglish,
                                                  std::u16string& whyNot) const;
    TranslationResult translationAnswer(const HttpAnswer& answer, bool libre) const;
    // Without a service: the dictionary's entries for the words of the source text.
    void dictionaryTranslation(const std::u16string& source);
    void repeatRule(const std::u16string& source);

    TranslatorContext c_;
    std::u16string appId_;  // the file's own AppID, empty without one
    std::u16string lastSource_;
    bool shownOnce_ = false;
    bool lookupFailureTold_ = false;  // to select-to-read, which would hear it at every drag
    std::uint64_t autoGeneration_ = 0;
    // Answers of requests sent before the newest one are dropped.
    std::uint64_t generation_ = 0;
    int pending_ = 0;
    std::unique_ptr<Timer> repeatTimer_;
    // Answers check it: the translator may be gone when they arrive.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tessarin
