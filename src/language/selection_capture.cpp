#include "language/selection_capture.h"

#include <exception>

#include "base/text.h"
#include "language/chinese_bytes.h"

namespace tessarin {

namespace {
constexpr std::u16string_view CopyKeys = u"^c";
constexpr std::u16string_view MenuCancelKey = u"{ESC}";
}  // namespace

SelectionCapture::SelectionCapture(SelectionCaptureContext context)
    : c_(context), timer_(c_.loop.createTimer(CaptureDelayMs, [this] { captureTick(); })) {}

SelectionCapture::~SelectionCapture() { c_.mouseHooks.stopMouseHook(); }

SelectionFeature SelectionCapture::feature() const {
    const Options& o = c_.options;
    if (o.selectionCopy) return SelectionFeature::Copy;
    if (o.selectionReading) return SelectionFeature::Read;
    if (o.selectionTranslate) return SelectionFeature::Translate;
    return SelectionFeature::None;
}

void SelectionCapture::setCopy(bool on) {
    if (!on) {
        c_.options.selectionCopy = false;
        updateMouseHook();
        return;
    }
    switchedOn(SelectionFeature::Copy, true);
}

void SelectionCapture::setReading(bool on) {
    if (!on) {
        c_.options.selectionReading = false;
        c_.host.keyboardOptionSwitched();
        updateMouseHook();
        return;
    }
    switchedOn(SelectionFeature::Read, true);
}

void SelectionCapture::setTranslate(bool on, Source source) {
    if (!on) {
        c_.options.selectionTranslate = false;
        altHeld_ = false;
        c_.host.keyboardOptionSwitched();
        updateMouseHook();
        return;
    }
    switchedOn(SelectionFeature::Translate, source == Source::MainMenu);
}

void SelectionCapture::applyAtStart() {
    if (c_.options.selectionTranslate) switchedOn(SelectionFeature::Translate, false);
}

void SelectionCapture::switchedOn(SelectionFeature feature, bool showHint) {
    Options& o = c_.options;
    // One feature at a time: the others lose their check marks (their switch-off steps do not run).
    o.selectionCopy = feature == SelectionFeature::Copy;
    o.selectionReading = feature == SelectionFeature::Read;
    o.selectionTranslate = feature == SelectionFeature::Translate;
    gestures_.reset();
    const std::u16string title(HintTitle);
    switch (feature) {
    case SelectionFeature::Copy: c_.dialogs.message(std::u16string(CopyHint), title); break;
    case SelectionFeature::Read: c_.dialogs.message(std::u16string(ReadHint), title); break;
    case SelectionFeature::Translate:
        if (showHint) c_.dialogs.message(std::u16string(TranslateHint), title);
        break;
    case SelectionFeature::None: break;
    }
    if (feature == SelectionFeature::Read || feature == SelectionFeature::Translate) c_.host.continuousModesOff();
    // The dispatcher keeps its hook running while any of its options is on (F12 and the Alt state
    // come from it).
    c_.host.keyboardOptionSwitched();
    if (!startMouseHook()) {
        c_.mouseHooks.stopMouseHook();
        o.selectionCopy = o.selectionReading = o.selectionTranslate = false;
        c_.host.keyboardOptionSwitched();
        c_.dialogs.message(std::u16string(MouseHookFailed));
    }
}

void SelectionCapture::setScreenWords(bool on) {
    c_.words.setOn(on);
    c_.host.keyboardOptionSwitched();
    if (on && !startMouseHook()) {
        c_.words.setOn(false);
        c_.host.keyboardOptionSwitched();
        c_.dialogs.message(std::u16string(MouseHookFailed));
        return;
    }
    // The word under a resting pointer needs the moves without button events between them; the
    // gestures take theirs at the button's release.
    c_.mouseHooks.watchPointer(on);
    updateMouseHook();
}

void SelectionCapture::toggleScreenWords() {
    setScreenWords(!c_.options.screenWordCapture);
    for (int i = 0; i < 3; ++i) c_.loop.pumpPending();
}

void SelectionCapture::stop() {
    timer_->stop();
    c_.words.restTimer().stop();
    c_.mouseHooks.stopMouseHook();
}

bool SelectionCapture::startMouseHook() {
    if (c_.mouseHooks.mouseHookRunning()) return true;
    gestures_.setMetrics(c_.mouseHooks.pointerMetrics());
    // The hook only records; its events arrive here from the message loop.
    return c_.mouseHooks.startMouseHook([this](const MouseHookEvent& event) { mouseEvent(event); });
}

void SelectionCapture::updateMouseHook() {
    // No feature that needs the mouse is on: the hook goes, so that no event of any program
    // passes through the program for nothing.
    if (feature() == SelectionFeature::None && !c_.options.screenWordCapture) c_.mouseHooks.stopMouseHook();
}

void SelectionCapture::mouseEvent(const MouseHookEvent& event) {
    if (event.injectedByUs) return;
    if (event.action == MouseAction::Move) c_.words.pointerMoved({event.x, event.y});
    try {
        const GestureOutcome outcome = gestures_.event(event, feature(), c_.options.selectionMiddleButton);
        switch (outcome.kind) {
        case GestureOutcome::Kind::Copy: copySelection(outcome); break;
        case GestureOutcome::Kind::Capture: captureSelection(outcome); break;
        case GestureOutcome::Kind::None: break;
        }
    } catch (const std::exception& e) {
        c_.dialogs.showError(e);
    }
}

void SelectionCapture::copySelection(const GestureOutcome& outcome) {
    // A drag in the program's own windows (moving rows of the list) is not another program's text.
    if (c_.screenText.ownWindow(c_.desktop.windowFromPoint(outcome.at))) return;
    // The copy reaches the monitor as any other program's copy and becomes an entry.
    c_.host.sendKeys(CopyKeys);
    c_.loop.pumpPending();
    c_.loop.pumpPending();
}

void SelectionCapture::captureSelection(const GestureOutcome& outcome) {
    const WindowId window = c_.desktop.windowFromPoint(outcome.at);
    if (c_.screenText.ownWindow(window)) return;
    translateNow_ = false;
    if (outcome.middle) {
        altHeld_ = false;
        translateNow_ = true;
    }
    if (c_.options.selectionTranslate && altHeld_) {
        // The gesture ends when Alt is let go (the dispatcher reports it); the Alt release opens
        // the target's menu, which Esc closes again.
        const std::int64_t end = c_.loop.nowMs() + AltReleasePatienceMs;
        while (altHeld_ && c_.loop.nowMs() < end) c_.loop.sleepPumping(CopyLookMs);
        altHeld_ = false;
        translateNow_ = true;
        c_.loop.pumpPending();
        c_.loop.sleepPumping(50);
        c_.host.sendKeys(MenuCancelKey);
        c_.loop.pumpPending();
        c_.loop.sleepPumping(100);
        c_.loop.pumpPending();
        c_.loop.sleepPumping(100);
    }
    if (!translateNow_ && !c_.options.selectionReading) return;  // select-to-translate waits for Alt or the middle button
    captured_.clear();
    if (std::optional<std::u16string> selected = window ? c_.screenText.editSelection(window) : std::nullopt;
        selected && !selected->empty())
        captured_ = std::move(*selected);  // the clipboard stays as it is
    else
        copyQuietly();
    c_.cues.play(u"开始翻译.wav");
    timer_->stop();
    timer_->start();
}

bool SelectionCapture::copyQuietly() {
    auto own = c_.monitor.ownChange();
    c_.host.sendKeys(CopyKeys);
    // Wait for the copy's notification, which the monitor drops. When nothing was selected no
    // notification comes, and the token takes the mark back: the user's next copy is recorded.
    const std::int64_t end = c_.loop.nowMs() + CopyPatienceMs;
    while (own.pending() && c_.loop.nowMs() < end) c_.loop.sleepPumping(CopyLookMs);
    if (own.pending()) return false;
    // The copied text is the program's own change: the watchdog must not take it for a missed copy.
    if (std::optional<std::u16string> text = c_.clipboard.readText())
        own.succeeded(std::move(*text));
    else
        own.succeeded();
    return true;
}

std::u16string SelectionCapture::clipboardText() {
    const std::optional<std::u16string> text = c_.clipboard.readText();
    return text ? std::u16string(trimBlanks(*text)) : std::u16string();
}

void SelectionCapture::readAgain() {
    c_.speech.stopReading();
    timer_->stop();
    timer_->start();
}

void SelectionCapture::captureTick() {
    timer_->stop();
    if (translateNow_) {
        altHeld_ = translateNow_ = false;
        std::u16string text = captured_;
        if (text.empty()) {
            for (int i = 0; i < 8; ++i) c_.loop.pumpPending();
            text = clipboardText();
        }
        if (text.empty()) return;
        c_.loop.pumpPending();
        c_.loop.pumpPending();
        c_.translation.translateInWindow(text);
        return;
    }
    if (!c_.options.selectionReading) return;
    readBusy_ = true;
    gestures_.endDrag();
    try {
        const std::u16string text = captured_.empty() ? clipboardText() : captured_;
        if (!text.empty()) {
            const bool english = !hasChineseByte(c_.codepage.toAnsi(text));
            // Read in the reader's mixed manner: an English selection is read as English even when
            // the reader is set to Chinese.
            c_.speech.startReading(text, english && c_.speech.readingMode() == ReadingMode::Chinese);
            if (english) c_.translation.quickLookup(text, LookupRequester::SelectionCapture);
        }
    } catch (const std::exception& e) {
        c_.dialogs.showError(e);
    }
    readBusy_ = false;
}

}  // namespace tessarin
