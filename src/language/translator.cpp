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
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return std::string(s.substr(b, e - b));
}

std::u16string code(bool english) { return languageCode(kLanguageItems[english ? 0 : 1]); }

}  // namespace

Translator::Translator(TranslatorContext context)
    : c_(context), repeatTimer_(c_.loop.createTimer(RepeatDelayMs, [this] {
          repeatTimer_->stop();
          c_.clipboard.writeText(c_.time.timeOfDayText());
      })) {
    readAppId();
}

Translator::~Translator() = default;

void Translator::readAppId() {
    // The AppID is fixed when the window is made; a changed file counts from the next start.
    const std::filesystem::path file = c_.paths.file(kAppIdFile.data());
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        try {
            appId_ = appIdFromIni(readWholeFile(file)).value_or(std::u16string{});
        } catch (const FileError&) {
            // An unreadable file counts as a missing one: the default AppID serves.
            appId_.clear();
        }
    }
    if (asciiLower(appId_) == asciiLower(kNoAppId)) appId_.clear();
}

std::u16string Translator::appId() const {
    if (!appId_.empty()) return appId_;
    const std::u16string& fallback = c_.options.translatorDefaultAppId;
    return asciiLower(fallback) == asciiLower(kNoAppId) ? std::u16string{} : fallback;
}

// --- the main window's entries ---

void Translator::show() {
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
    if (std::filesystem::is_regular_file(file, ec))
        c_.shell.openDocument(pathToU16(file), true);
    else
        c_.dialogs.message(u"文件不存在  " + pathToU16(file));
}

void Translator::translateInWindow(const std::u16string& text) {
    show();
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
    if (c_.view.minimised()) {
        c_.view.show();
        c_.loop.sleepPumping(RestoreWaitMs);
    }
}

void Translator::quickLookup(const std::u16string& text, LookupRequester requester) {
    const std::u16string word(trimBlanks(text));
    if (word.empty()) return;
    const std::string ansi = c_.codepage.toAnsi(word);
    // English words and phrases only.
    if (hasChineseByte(ansi)) return;
    HttpRequest request;
    request.timeoutMs = timeoutMs();
    const std::u16string base = endpointBase(c_.options.lookupEndpoint);
    const bool libre = base.empty() && c_.options.translatorEngine == 1 &&
                       !endpointBase(c_.options.libreTranslateEndpoint).empty();
    if (libre) {
        // Without a lookup service, the translation service looks the word up.
        std::u16string whyNot;
        request = *translationRequest(word, true, whyNot);
    } else if (base.empty()) {
        if (requester != LookupRequester::SelectionCapture || !noLookupAddressTold_)
            c_.dialogs.message(noEndpoint(u"快速查词地址"));
        if (requester == LookupRequester::SelectionCapture) noLookupAddressTold_ = true;
        return;
    } else {
        request.url = quickLookupUrl(base, ansi);
    }
    c_.http.send(request, [this, alive = std::weak_ptr<int>(alive_), requester, libre](const HttpAnswer& answer) {
        if (alive.expired()) return;
        std::u16string shown;
        if (libre) {
            TranslationResult result = translationAnswer(answer, true);
            if (auto* failure = std::get_if<TranslationFailure>(&result)) {
                c_.dialogs.error(failure->reason);
                return;
            }
            shown = std::get<Translation>(result).text;
        } else {
            if (auto failure = transportFailure(answer)) {
                c_.dialogs.error(failure->reason);
                return;
            }
            if (answer.status != 200) {
                c_.dialogs.error(std::u16string(kHttpStatus) + toU16(answer.status));
                return;
            }
            shown = lookupAnswerText(answer.body, requester != LookupRequester::SelectionCapture);
        }
        if (requester == LookupRequester::SelectionCapture) {
            // Over the program the user is reading in: a pop-up that leaves it the focus.
            c_.lookupPopup.close();
            c_.lookupPopup.show(std::u16string(LookupPopupTitle), std::u16string(LookupPopupIndent) + shown);
            return;
        }
        c_.dialogs.message(shown);
        if (requester == LookupRequester::Viewer) c_.clipboard.writeText(shown);
    });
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
    case AutoRead: c_.options.translatorAutoRead = !c_.options.translatorAutoRead; break;
    case AutoTranslate: c_.options.translatorAutoTranslate = !c_.options.translatorAutoTranslate; break;
    case VoiceOptions: c_.speech.showVoiceOptions(); break;
    case AppIdHelp: openAppIdHelp(); break;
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
    return c_.view.languageIndex(TranslatorBox::Source) == 0 && c_.view.languageIndex(TranslatorBox::Target) == 1;
}

bool Translator::chineseToEnglish() const {
    return c_.view.languageIndex(TranslatorBox::Source) == 1 && c_.view.languageIndex(TranslatorBox::Target) == 0;
}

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
    c_.speech.stopReading();
    c_.view.hide();
}

TranslatorBox Translator::activeBox() const {
    return c_.view.focusedBox() == TranslatorBox::Target ? TranslatorBox::Target : TranslatorBox::Source;
}

void Translator::copyBoth() {
    // Both texts go through the clipboard monitor and become entries of the list.
    if (const std::u16string source = c_.view.text(TranslatorBox::Source); !source.empty()) {
        c_.clipboard.writeText(source);
        c_.loop.pumpPending();
    }
    if (const std::u16string target = c_.view.text(TranslatorBox::Target); !target.empty())
        c_.clipboard.writeText(target);
}

// --- translating ---

int Translator::timeoutMs() const { return c_.options.translatorTimeoutSeconds * 1000; }

std::u16string Translator::noEndpoint(std::u16string_view key) const {
    return std::u16string(kNoEndpoint) + u"“" + std::u16string(key) + u"”。";
}

std::optional<HttpRequest> Translator::translationRequest(const std::u16string& text, bool fromEnglish,
                                                          std::u16string& whyNot) const {
    HttpRequest request;
    request.timeoutMs = timeoutMs();
    if (c_.options.translatorEngine == 1) {
        const std::u16string base = endpointBase(c_.options.libreTranslateEndpoint);
        if (base.empty()) {
            whyNot = noEndpoint(u"LibreTranslate地址");
            return std::nullopt;
        }
        request.method = "POST";
        request.url = libreTranslateUrl(base);
        request.contentType = "application/json";
        request.body = libreTranslateBody(text, code(fromEnglish), code(!fromEnglish), c_.options.libreTranslateApiKey);
        return request;
    }
    const std::u16string base = endpointBase(c_.options.translatorV2Endpoint);
    if (base.empty()) {
        whyNot = noEndpoint(u"微软翻译地址");
        return std::nullopt;
    }
    const std::u16string id = appId();
    if (id.empty()) {
        whyNot = std::u16string(kNoAppIdSet);
        return std::nullopt;
    }
    // English goes in the ANSI code page, Chinese as UTF-8, each byte percent-encoded.
    const std::string bytes = fromEnglish ? c_.codepage.toAnsi(text) : utf16ToUtf8(text);
    request.url = v2TranslateUrl(base, id, bytes, code(fromEnglish), code(!fromEnglish));
    return request;
}

std::optional<TranslationFailure> Translator::transportFailure(const HttpAnswer& answer) const {
    switch (answer.outcome) {
    case HttpAnswer::Outcome::Answered:
        if (answer.body.size() > MaxAnswerBytes) return TranslationFailure{std::u16string(kBadAnswer)};
        return std::nullopt;
    case HttpAnswer::Outcome::TimedOut:
        return TranslationFailure{std::u16string(kTimedOut) + toU16(c_.options.translatorTimeoutSeconds) + u"）。"};
    case HttpAnswer::Outcome::Failed: break;
    }
    return TranslationFailure{std::u16string(kNoConnection) + answer.error};
}

TranslationResult Translator::translationAnswer(const HttpAnswer& answer, bool libre) const {
    if (auto failure = transportFailure(answer)) return *failure;
    if (answer.status != 200) {
        // A LibreTranslate service says what it refused (a wrong key, an unknown language).
        if (libre && answer.body.find("\"error\"") != std::string::npos) {
            TranslationResult said = parseLibreAnswer(answer.body);
            const auto* failure = std::get_if<TranslationFailure>(&said);
            if (failure && failure->reason != kBadAnswer) return said;
        }
        return TranslationFailure{std::u16string(kHttpStatus) + toU16(answer.status)};
    }
    return libre ? parseLibreAnswer(answer.body) : parseV2Answer(answer.body);
}

void Translator::translate() {
    std::u16string source = c_.view.selection(TranslatorBox::Source);
    if (source.empty()) source = c_.view.text(TranslatorBox::Source);
    source = std::u16string(trimBlanks(source));
    if (source.empty()) {
        c_.dialogs.message(std::u16string(kEmptySource));
        return;
    }
    const auto listCode = [this](TranslatorBox box) {
        const int i = c_.view.languageIndex(box);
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
    std::u16string whyNot;
    const std::optional<HttpRequest> request = translationRequest(source, english, whyNot);
    if (!request) {
        c_.view.setStatusText(whyNot);
        return;
    }
    c_.view.setText(TranslatorBox::Target, {});
    c_.view.setStatusText(std::u16string(kTranslating));
    c_.view.setBusy(true);
    const std::uint64_t generation = ++generation_;
    ++pending_;
    const bool libre = c_.options.translatorEngine == 1;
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
        if (!english) c_.view.focus(TranslatorBox::Source);
        c_.cues.play(kBirdSound);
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
    s.text = std::u16string(trimBlanks(text));
    s.ansi = trimAnsi(c_.codepage.toAnsi(text));
    if (s.ansi.empty()) return std::nullopt;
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
    const std::optional<Selection> s = scanSelection(box, selected, true);
    if (!s) return;
    if (c_.options.translatorAutoRead) autoRead(*s);
    if (c_.options.translatorAutoTranslate) autoTranslate(*s, (box == TranslatorBox::Source) == englishToChinese());
}

void Translator::autoRead(const Selection& s) {
    c_.speech.stopReading();
    const ReadingMode mode = c_.speech.readingMode();
    // As English in pure English mode or without a Chinese byte; otherwise the reader's own way.
    c_.speech.startReading(s.text, mode == ReadingMode::English || !s.chinese);
}

void Translator::autoTranslate(const Selection& s, bool fromEnglish) {
    std::u16string whyNot;
    const std::optional<HttpRequest> request = translationRequest(s.text, fromEnglish, whyNot);
    if (!request) {
        c_.view.setStatusText(whyNot);
        return;
    }
    const std::uint64_t generation = ++autoGeneration_;
    const bool libre = c_.options.translatorEngine == 1;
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
        c_.speech.toggleReading(text, box == TranslatorBox::Source && englishToChinese());
        return;
    }
    const std::u16string selected = c_.view.selection(box);
    if (!selected.empty()) quickLookup(selected, LookupRequester::Translator);
}

// --- the web page ---

void Translator::webPage() {
    const std::u16string page(trimBlanks(c_.options.translationWebPage));
    if (page.empty()) {
        c_.view.setStatusText(noEndpoint(u"在线翻译网页地址"));
        return;
    }
    const TranslatorBox box = activeBox();
    if (trimBlanks(c_.view.text(box)).empty()) {
        c_.shell.openDocument(page + u"#en|zh-CN|", false);
        return;
    }
    std::u16string text = c_.view.selection(box);
    if (text.empty()) text = c_.view.text(box);
    const std::optional<Selection> s = scanSelection(box, text, false);
    if (!s) return;
    const bool english = englishToChinese();
    // English from the source box goes as its bytes; anything else as UTF-8, so that the page
    // reads Chinese whatever the system's code page. Only letters stay unencoded.
    const std::string encoded = percentEncodeAllButLetters(
        english && box == TranslatorBox::Source ? s->ansi : utf16ToUtf8(s->text));
    const bool toEnglish = (box == TranslatorBox::Source && chineseToEnglish()) || (box == TranslatorBox::Target && english);
    c_.shell.openDocument(page + (toEnglish ? u"#zh-CN|en|" : u"#en|zh-CN|") + fromAscii(encoded), false);
}

}  // namespace tessarin
