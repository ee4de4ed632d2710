#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/clipboard_monitor.h"
#include "core/options.h"
#include "platform/clipboard.h"
#include "platform/event_loop.h"
#include "platform/screen_text.h"

namespace tessarin {

struct ScreenWordContext {
    Options& options;
    EventLoop& loop;
    Clipboard& clipboard;
    ClipboardMonitor& monitor;
    ScreenText& screenText;
    WordPopup& popup;
};

// Screen word capture: when the pointer rests over text, the word under it is shown in a pop-up;
// Alt+Z puts it on the clipboard (recorded as an entry), Alt+X switches the capture.
class ScreenWordCapture {
public:
    // The pointer rests this long before the word under it is read.
    static constexpr int RestMs = 400;
    static constexpr std::u16string_view PopupTitle = u"alt+Z取词到剪切板，alt+X屏幕取词开关";

    explicit ScreenWordCapture(ScreenWordContext context);

    bool on() const { return c_.options.screenWordCapture; }
    // The option kaiqipinmuqvci (the caller starts or stops the hooks it needs).
    void setOn(bool on);
    // The pointer moved (the mouse hook's events while the capture is on).
    void pointerMoved(Point screen);
    // The word read under the pointer, or nothing: the pop-up rules.
    void wordFound(const std::optional<std::u16string>& word);
    // Alt+Z released: the current word goes to the clipboard.
    void wordToClipboard();

    const std::u16string& currentWord() const { return current_; }
    Timer& restTimer() { return *rest_; }

private:
    void rested();

    ScreenWordContext c_;
    std::unique_ptr<Timer> rest_;
    Point pointer_;
    std::u16string current_;
    std::u16string last_;
};

}  // namespace tessarin
