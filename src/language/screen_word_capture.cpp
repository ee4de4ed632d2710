#include "language/screen_word_capture.h"

#include "base/text.h"

namespace tessarin {

ScreenWordCapture::ScreenWordCapture(ScreenWordContext context)
    : c_(context), rest_(c_.loop.createTimer(RestMs, [this] { rested(); })) {}

void ScreenWordCapture::setOn(bool on) {
    c_.options.screenWordCapture = on;
    if (on) return;
    rest_->stop();
    current_.clear();
    c_.popup.close();
}

void ScreenWordCapture::pointerMoved(Point screen) {
    if (!on()) return;
    pointer_ = screen;
    rest_->stop();
    rest_->start();
}

void ScreenWordCapture::rested() {
    rest_->stop();
    if (on()) wordFound(c_.screenText.wordAt(pointer_));
}

void ScreenWordCapture::wordFound(const std::optional<std::u16string>& word) {
    // A look without a word forgets the current one: Alt+Z then copies nothing stale.
    current_.clear();
    if (!word) return;
    const std::u16string_view trimmed = trimBlanks(*word);
    if (trimmed.empty()) return;
    current_ = trimmed;
    if (current_ == last_) return;  // the same word again: its pop-up is enough
    last_ = current_;
    c_.popup.close();
    c_.popup.show(std::u16string(PopupTitle), current_);
}

void ScreenWordCapture::wordToClipboard() {
    c_.loop.pumpPending();
    if (current_.empty()) return;
    // Not the program's own change: the monitor records the word as an entry.
    c_.monitor.recordNextChange();
    c_.clipboard.writeText(current_);
    for (int i = 0; i < 3; ++i) c_.loop.pumpPending();
}

}  // namespace tessarin
