/*
 * Runs the translator window: two text boxes whose language lists are kept in one of two modes,
 * English to Chinese or Chinese to English. A request to translate becomes either an HTTP request
 * through the translation service functions or a synchronous offline dictionary lookup, and the
 * result goes to the target box or the status bar. translate, autoTranslate and quickLookup send
 * asynchronously. Their callbacks check a weak_ptr to alive_, and translate and autoTranslate each
 * keep their own generation counter so that only the latest answer shows. Settings are read from
 * Options on each call; only the AppID file is read once, at construction.
 */
#include "language/translator.h"

#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "language/chinese_bytes.h"

namespace tessarin {

// The source box's text when the window is made: a passage of English prose of eleven lines.
const std::u16string_view kLongEnglishSample =
    u"The river was quiet in the early morning, and the boats lay still along the stone quay.\r\n"
    u"An old man walked slowly past the market, carrying a basket of bread under his arm.\r\n"
    u"Above the roofs the sky turned from grey to pale gold as the sun climbed over the hills.\r\n"
    u"Somewhere a door opened, and the smell of coffee drifted out into the narrow street.\r\n"
    u"Children ran toward the school, their voices bright against the sound of the water.\r\n"
    u"A woman at the corner shop arranged apples in neat rows, red beside green and yellow.\r\n"
    u"The baker waved to her, and she smiled back without stopping her careful work.\r\n"
    u"By the bridge a painter set up his easel, hoping to catch the light before it changed.\r\n"
    u"Birds gathered on the railings, waiting for the crumbs that the morning always brought.\r\n"
    u"Little by little the town woke up, as it had done on every ordinary day for centuries.\r\n"
    u"Nobody there thought it remarkable, and perhaps that was exactly what made it precious.";

namespace {

std::string trimAnsi(std::string_view s) {
    // The trim works on code-page bytes: bytes up to 32 (controls and space) go from both ends.
    // The unsigned cast keeps bytes of 128 and above, such as Chinese ones, from counting as
    // blanks.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

Translator::Translator(TranslatorContext context)
    : c_(context),
      // The AppID is fixed when the window is made; a changed file counts from the next start.
      appId_(appIdOfFile(c_.paths.appFolder)),
      repeatTimer_(c_.loop.createTimer(RepeatDelayMs, [this] {
          // The timer stops itself before acting, so each start puts the time of day on the
          // clipboard only once.
          repeatTimer_->stop();
          c_.clipboard.writeText(c_.time.timeOfDayText());
      })) {}

Translator::~Translator() = default;

// The options' default is read on every call, so a default changed in the settings window applies
// at once, while the file's AppID does not.
std::u16string Translator::appId() const { return requestAppId(appId_, c_.options.translatorDefaultAppId); }

// --- the main window's entries ---

void Translator::show() {
    // Only the first show sets English to Chinese mode and the short sample; later shows keep what
    // the user left.
    if (!shownOnce_) {
        shownOnce_ = true;
        setMode(true);
        c_.view.setText(TranslatorBox::Source, std::u16string(kShortEnglishSample));
    }
    c_.view.show();
}

void Translator::sendText(const std::u16string& text) {
    show();
    c_.view.setText(TranslatorBox::Source, text);
    c_.view.setText(TranslatorBox::Target, {});
    c_.view.focus(TranslatorBox::Source);
}

void Translator::openAppIdHelp() {
    const std::filesystem::path file = c_.paths.file(u"帮助") / u"微软翻译所需的AppID.txt";
    std::error_code ec;
    // The error_code overload means an unreadable path counts as a missing file instead of
    // throwing; the message then shows the path.
    if (std::filesystem::is_regular_file(file, ec))
        c_.shell.openDocument(pathToU16(file), true);
    else
        c_.dialogs.message(u"文件不存在  " + pathToU16(file));
}

void Translator::translateInWindow(const std::u16string& text) {
    show();
    // Pending messages are pumped, and the waits pump too, so the window's showing is processed
    // before its boxes are cleared and refilled.
    c_.loop.pumpPending();
    c_.loop.sleepPumping(ActivateWaitMs);
    c_.view.show();
    c_.loop.sleepPumping(ShowWaitMs);
    c_.view.setText(TranslatorBox::Source, {});
    c_.view.setText(TranslatorBox::Target, {});
    // A text with any byte the keyboard types (a blank too) is taken as English.
    setMode(hasKeyboardByte(trimAnsi(c_.codepage.toAnsi(text))));
    c_.view.setText(TranslatorBox::Source, text);
    translate();
    // A window still minimised after the translation is shown again and given time to restore.
    if (c_.view.minimised()) {
        c_.view.show();
        c_.loop.sleepPumping(RestoreWaitMs);
    }
}

void Translator::quickLookup(const std::u16string& text, LookupRequester requester) {
    // A blank text is ignored. Only a request from the selection capture shows its answer in the
    // pop-up.
    const std::u16string word(trimBlanks(text));
    if (word.empty()) return;
    const bool popup = requester == LookupRequester::SelectionCapture;
    const std::u16string base = endpointBase(c_.options.lookupEndpoint);
    if (base.empty()) {
        // Without a lookup service the offline dictionary answers, for Chinese as for English.
        const OfflineDictionary::Answer answer = c_.dictionary.lookUp(word);
        if (answer.outcome == OfflineDictionary::Outcome::Unavailable) {
            // A failure asked for from a pop-up is told only once: the first one shows the message
            // and sets the flag, and later ones stay silent. Failures for other requesters are
            // always told and leave the flag as it is.
            if (!popup || !lookupFailureTold_) c_.dialogs.message(answer.text, u"出错");
            lookupFailureTold_ = lookupFailureTold_ || popup;
            return;
        }
        if (popup) {
            showInLookupPopup(answer.text);
            return;
        }
        c_.dialogs.message(answer.text);
        // Only the Viewer requester also gets a found answer on the clipboard; a not-found text is
        // only shown.
        if (answer.found() && requester == LookupRequester::Viewer) c_.clipboard.writeText(answer.text);
        return;
    }
    // The service receives the code-page bytes. A text containing any Chinese byte is dropped
    // without a message.
    const std::string ansi = c_.codepage.toAnsi(word);
    // The lookup service takes English words and phrases only.
    if (hasChineseByte(ansi)) return;
    HttpRequest request;
    // A 5-second setting gives 5000 ms. The callback reads the setting again when the answer
    // arrives, for the failure message.
    request.timeoutMs = c_.options.translatorTimeoutSeconds * 1000;
    request.url = quickLookupUrl(base, ansi);
    c_.http.send(request, [this, alive = std::weak_ptr<int>(alive_), requester, popup](const HttpAnswer& answer) {
        if (alive.expired()) return;
        // Transport failures and any status other than 200 go to an error dialog, whoever asked.
        if (auto failure = transportFailure(answer, c_.options.translatorTimeoutSeconds)) {
            c_.dialogs.error(failure->reason);
            return;
        }
        if (answer.status != 200) {
            c_.dialogs.error(std::u16string(kHttpStatus) + toU16(answer.status));
            return;
        }
        const std::u16string shown = lookupAnswerText(answer.body, !popup);
        if (popup) {
            showInLookupPopup(shown);
            return;
        }
        c_.dialogs.message(shown);
        if (requester == LookupRequester::Viewer) c_.clipboard.writeText(shown);
    });
}

void Translator::showInLookupPopup(const std::u16string& answer) {
    // A pop-up that leaves the focus to the program the user is reading in.
    c_.lookupPopup.close();
    c_.lookupPopup.show(std::u16string(LookupPopupTitle), std::u16string(LookupPopupIndent) + answer);
}

// --- the window ---

void Translator::run(TranslatorAction action) {
    using enum TranslatorAction;
    switch (action) {
    case Translate: translate(); break;
    case LookUpSelection: keyInBox(activeBox(), false); break;
    case ReadAloud: keyInBox(activeBox(), true); break;
    case WebPage: webPage(); break;
    case EnglishToChinese: setMode(true); break;
    case ChineseToEnglish: setMode(false); break;
    case ShortEnglish: putSample(kShortEnglishSample, true); break;
    case LongEnglish: putSample(kLongEnglishSample, true); break;
    case ChineseSample: putSample(kChineseSample, false); break;
    case CopyBoth: copyBoth(); break;
    case ClearAll:
        c_.view.setText(TranslatorBox::Source, {});
        c_.view.setText(TranslatorBox::Target, {});
        break;
    case ClearSource: c_.view.setText(TranslatorBox::Source, {}); break;
    case ClearTarget: c_.view.setText(TranslatorBox::Target, {}); break;
    // These two actions flip the option flags that checked reports for the menu's check marks.
    case AutoRead: c_.options.translatorAutoRead = !c_.options.translatorAutoRead; break;
    case AutoTranslate: c_.options.translatorAutoTranslate = !c_.options.translatorAutoTranslate; break;
    case VoiceOptions: c_.speech.showVoiceOptions(); break;
    case AppIdHelp: openAppIdHelp(); break;
    case ServiceSettings: c_.settings.open(); break;
    case CopyStatus:
        if (const std::u16string status = c_.view.statusText(); !status.empty()) c_.clipboard.writeText(status);
        break;
    case Close: closing(); break;
    }
}

bool Translator::checked(TranslatorAction action) const {
    switch (action) {
    case TranslatorAction::AutoRead: return c_.options.translatorAutoRead;
    case TranslatorAction::AutoTranslate: return c_.options.translatorAutoTranslate;
    case TranslatorAction::EnglishToChinese: return englishToChinese();
    case TranslatorAction::ChineseToEnglish: return chineseToEnglish();
    default: return false;
    }
}

bool Translator::englishToChinese() const {
    // List index 0 is English and 1 is Chinese, as setMode sets them. Equal indexes or a missing
    // selection make neither mode true.
    return c_.view.languageIndex(TranslatorBox::Source) == 0 && c_.view.languageIndex(TranslatorBox::Target) == 1;
}

bool Translator::chineseToEnglish() const {
    return c_.view.languageIndex(TranslatorBox::Source) == 1 && c_.view.languageIndex(TranslatorBox::Target) == 0;
}

// After the user picks languages, the buttons follow the lists; both are off when the lists match
// neither mode.
void Translator::languagesChosen() { c_.view.setModeButtons(englishToChinese(), chineseToEnglish()); }

void Translator::setMode(bool english) {
    c_.view.setLanguageIndexes(english ? 0 : 1, english ? 1 : 0);
    c_.view.setModeButtons(english, !english);
}

void Translator::putSample(std::u16string_view text, bool english) {
    c_.view.setText(TranslatorBox::Source, std::u16string(text));
    setMode(english);
}

void Translator::closing() {
    // Reading aloud is stopped before the window hides.
    c_.speech.stopReading();
    c_.view.hide();
}

TranslatorBox Translator::activeBox() const {
    // Focus anywhere other than the target box counts as the source box.
    return c_.view.focusedBox() == TranslatorBox::Target ? TranslatorBox::Target : TranslatorBox::Source;
}

void Translator::copyBoth() {
    // Both texts go through the clipboard monitor and become entries of the list.
    if (const std::u16string source = c_.view.text(TranslatorBox::Source); !source.empty()) {
        c_.clipboard.writeText(source);
        // Pumping after the first write lets the clipboard monitor take the source text before the
        // target text replaces it.
        c_.loop.pumpPending();
    }
    if (const std::u16string target = c_.view.text(TranslatorBox::Target); !target.empty())
        c_.clipboard.writeText(target);
}

// --- translating ---

TranslationService Translator::service() const {
    const Options& o = c_.options;
    // Built fresh from Options on each call and without a key; translationRequest adds the key
    // only for LibreTranslate.
    TranslationService service;
    service.engine = o.translatorEngine;
    service.v2Endpoint = o.translatorV2Endpoint;
    service.libreEndpoint = o.libreTranslateEndpoint;
    service.appId = appId();
    service.timeoutSeconds = o.translatorTimeoutSeconds;
    return service;
}

bool Translator::byDictionary() const { return effectiveEngine(service()) == TranslationEngine::Dictionary; }

std::optional<HttpRequest> Translator::translationRequest(const std::u16string& text, bool fromEnglish,
                                                          std::u16string& whyNot) const {
    TranslationService s = service();
    std::optional<Secret> key;
    // The key stays in the local optional, so the view in s.apiKey remains valid through the call
    // below. An unreadable key gives nothing, with the settings' reason in whyNot.
    if (effectiveEngine(s) == TranslationEngine::Libre) {
        key = c_.settings.key(whyNot);
        if (!key) return std::nullopt;
        s.apiKey = key->view();
    }
    return tessarin::translationRequest(s, text, fromEnglish, c_.codepage, whyNot);
}

TranslationResult Translator::translationAnswer(const HttpAnswer& answer, bool libre) const {
    return tessarin::translationAnswer(answer, libre, c_.options.translatorTimeoutSeconds);
}

void Translator::dictionaryTranslation(const std::u16string& source) {
    const OfflineDictionary::Answer answer = c_.dictionary.lookUp(source);
    // When the dictionary is unavailable, the target is cleared and the reason goes to the status
    // bar. Otherwise the answer fills the target and the note is shown, even when nothing was
    // found.
    if (answer.outcome == OfflineDictionary::Outcome::Unavailable) {
        c_.view.setText(TranslatorBox::Target, {});
        c_.view.setStatusText(answer.text);
        return;
    }
    c_.view.setText(TranslatorBox::Target, answer.text);
    c_.view.setStatusText(std::u16string(kDictionaryOnlyNote));
}

void Translator::translate() {
    // A selection in the source box is translated in preference to the whole text.
    std::u16string source = c_.view.selection(TranslatorBox::Source);
    if (source.empty()) source = c_.view.text(TranslatorBox::Source);
    source = std::u16string(trimBlanks(source));
    if (source.empty()) {
        c_.dialogs.message(std::u16string(kEmptySource));
        return;
    }
    const auto listCode = [this](TranslatorBox box) {
        const int i = c_.view.languageIndex(box);
        // Only indexes 0 and 1 map to a language code. Any other index gives an empty code and the
        // translation stops silently.
        return i >= 0 && i < 2 ? languageCode(kLanguageItems[i]) : std::u16string();
    };
    const std::u16string from = listCode(TranslatorBox::Source), to = listCode(TranslatorBox::Target);
    if (from.empty() || to.empty()) return;
    if (from == to) {
        c_.dialogs.message(std::u16string(kSameLanguages));
        return;
    }
    const bool english = englishToChinese();
    if (!english && !chineseToEnglish()) return;
    if (byDictionary()) {
        dictionaryTranslation(source);
        return;
    }
    std::u16string whyNot;
    const std::optional<HttpRequest> request = translationRequest(source, english, whyNot);
    if (!request) {
        c_.view.setStatusText(whyNot);
        return;
    }
    c_.view.setText(TranslatorBox::Target, {});
    c_.view.setStatusText(std::u16string(kTranslating));
    c_.view.setBusy(true);
    // pending_ counts requests in flight, so the busy state ends only when every request has
    // answered, superseded ones included. generation_ decides whose answer is shown. Example:
    // sends 1 and 2 go out; answer 1 lowers pending_ to 1, stays busy and is dropped; answer 2
    // lowers it to 0, clears busy and is shown.
    const std::uint64_t generation = ++generation_;
    ++pending_;
    const bool libre = effectiveEngine(service()) == TranslationEngine::Libre;
    c_.http.send(*request, [this, alive = std::weak_ptr<int>(alive_), generation, english, libre,
                            source](const HttpAnswer& answer) {
        if (alive.expired()) return;
        --pending_;
        if (pending_ == 0) c_.view.setBusy(false);
        // A newer translation has been asked for meanwhile: its answer counts.
        if (generation != generation_) return;
        const TranslationResult result = translationAnswer(answer, libre);
        if (const auto* failure = std::get_if<TranslationFailure>(&result)) {
            c_.view.setStatusText(failure->reason);
            return;
        }
        c_.view.setStatusText({});
        c_.view.setText(TranslatorBox::Target, std::get<Translation>(result).text);
        // After a Chinese to English translation the focus returns to the source box.
        if (!english) c_.view.focus(TranslatorBox::Source);
        c_.cues.play(kBirdSound);
        // repeatRule sees only sources whose translation succeeded.
        repeatRule(source);
    });
}

void Translator::repeatRule(const std::u16string& source) {
    // The same text once more: the time of day goes to the clipboard a little later.
    if (source == lastSource_) repeatTimer_->start();
    lastSource_ = source;
}

// --- selections in the boxes ---

std::optional<Translator::Selection> Translator::scanSelection(TranslatorBox box, const std::u16string& text,
                                                               bool shortOnly) const {
    Selection s;
    // text is the selection trimmed of blanks, while ansi is its code-page bytes trimmed by
    // trimAnsi. An empty ansi gives nothing.
    s.text = std::u16string(trimBlanks(text));
    s.ansi = trimAnsi(c_.codepage.toAnsi(text));
    if (s.ansi.empty()) return std::nullopt;
    // For short selections, ShortSelectionBytes bytes or more, or any space, gives nothing.
    if (shortOnly && (s.ansi.size() >= ShortSelectionBytes || s.ansi.find(' ') != std::string::npos))
        return std::nullopt;
    const bool english = englishToChinese();
    // The source box holds the mode's source language, the target box the other one.
    const bool boxEnglish = (box == TranslatorBox::Source) == english;
    for (const char ch : s.ansi) {
        const bool chinese = isChineseByte(static_cast<unsigned char>(ch));
        if (box == TranslatorBox::Source) {
            // A byte that does not fit the mode stops everything.
            if (chinese == english) return std::nullopt;
        }
        if (chinese) s.chinese = true;
        // In the target box the first byte of the other language ends the scan.
        if (box == TranslatorBox::Target && chinese == boxEnglish) break;
    }
    return s;
}

void Translator::mouseReleasedInBox() {
    const TranslatorBox box = activeBox();
    const std::u16string selected = c_.view.selection(box);
    if (selected.empty()) return;
    // Only short selections without a space trigger reading or translation on mouse release.
    const std::optional<Selection> s = scanSelection(box, selected, true);
    if (!s) return;
    if (c_.options.translatorAutoRead) autoRead(*s);
    // The direction is from English when the selection is in the source box in English to Chinese
    // mode, or in the target box in Chinese to English mode.
    if (c_.options.translatorAutoTranslate) autoTranslate(*s, (box == TranslatorBox::Source) == englishToChinese());
}

void Translator::autoRead(const Selection& s) {
    c_.speech.stopReading();
    const ReadingMode mode = c_.speech.readingMode();
    // As English in pure English mode or without a Chinese byte; otherwise the reader's own way.
    c_.speech.startReading(s.text, mode == ReadingMode::English || !s.chinese);
}

void Translator::autoTranslate(const Selection& s, bool fromEnglish) {
    // The dictionary path is synchronous and writes the status bar directly.
    if (byDictionary()) {
        // The dictionary's entries for the selection, on the status bar's one line.
        c_.view.setStatusText(oneLine(c_.dictionary.lookUp(s.text).text));
        return;
    }
    std::u16string whyNot;
    const std::optional<HttpRequest> request = translationRequest(s.text, fromEnglish, whyNot);
    if (!request) {
        c_.view.setStatusText(whyNot);
        return;
    }
    // autoGeneration_ is separate from generation_, so a status-bar translation neither drops nor
    // is dropped by a box translation, and the busy state is never touched.
    const std::uint64_t generation = ++autoGeneration_;
    const bool libre = effectiveEngine(service()) == TranslationEngine::Libre;
    c_.http.send(*request, [this, alive = std::weak_ptr<int>(alive_), generation, libre](const HttpAnswer& answer) {
        if (alive.expired() || generation != autoGeneration_) return;
        const TranslationResult result = translationAnswer(answer, libre);
        if (const auto* failure = std::get_if<TranslationFailure>(&result))
            c_.view.setStatusText(failure->reason);
        else
            c_.view.setStatusText(std::get<Translation>(result).text);
    });
}

void Translator::keyInBox(TranslatorBox box, bool f8) {
    if (f8) {
        std::u16string text = c_.view.selection(box);
        if (text.empty()) text = c_.view.text(box);
        if (text.empty()) return;
        // Reading toggles on and off. The text is read as English only from the source box in
        // English to Chinese mode.
        c_.speech.toggleReading(text, box == TranslatorBox::Source && englishToChinese());
        return;
    }
    const std::u16string selected = c_.view.selection(box);
    // Without a selection, the lookup key does nothing.
    if (!selected.empty()) quickLookup(selected, LookupRequester::Translator);
}

// --- the web page ---

void Translator::webPage() {
    const std::u16string page(trimBlanks(c_.options.translationWebPage));
    // Without a configured page, only the status bar says so.
    if (page.empty()) {
        c_.view.setStatusText(std::u16string(kNoWebPage));
        return;
    }
    const TranslatorBox box = activeBox();
    if (trimBlanks(c_.view.text(box)).empty()) {
        // An empty box opens the page with the English to Chinese fragment and no text.
        c_.shell.openDocument(page + u"#en|zh-CN|", false);
        return;
    }
    std::u16string text = c_.view.selection(box);
    if (text.empty()) text = c_.view.text(box);
    const std::optional<Selection> s = scanSelection(box, text, false);
    // Nothing opens when scanSelection refuses the text, for example a Chinese byte in the source
    // box in English to Chinese mode.
    if (!s) return;
    const bool english = englishToChinese();
    // English from the source box goes as its bytes; anything else as UTF-8, so that the page
    // reads Chinese whatever the system's code page. Only letters stay unencoded.
    const std::string encoded = percentEncodeAllButLetters(
        english && box == TranslatorBox::Source ? s->ansi : utf16ToUtf8(s->text));
    // The page translates toward English when the text is from the source box in Chinese to
    // English mode, or from the target box in English to Chinese mode.
    const bool toEnglish = (box == TranslatorBox::Source && chineseToEnglish()) || (box == TranslatorBox::Target && english);
    c_.shell.openDocument(page + (toEnglish ? u"#zh-CN|en|" : u"#en|zh-CN|") + fromAscii(encoded), false);
}

}  // namespace tessarin
