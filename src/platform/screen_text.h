#pragma once
#include <optional>
#include <string>

#include "platform/types.h"

namespace tessarin {

// Text of other programs' windows, read without their help: the selection of an edit control and
// the word under the pointer.
class ScreenText {
public:
    ScreenText() = default;
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;
    virtual ~ScreenText() = default;

    // The selected text of a standard edit control; nothing for any other window, a password
    // field, or an empty selection.
    virtual std::optional<std::u16string> editSelection(WindowId window) = 0;
    // The word under a screen point (the accessibility interface's text, or an edit control's
    // text); nothing when no word is there or nothing can be read.
    virtual std::optional<std::u16string> wordAt(Point screen) = 0;
    // True for windows of the program itself.
    virtual bool ownWindow(WindowId window) = 0;
};

// The small pop-up that shows the captured word (and closes on its own after a while).
class WordPopup {
public:
    WordPopup() = default;
    WordPopup(const WordPopup&) = delete;
    WordPopup& operator=(const WordPopup&) = delete;
    virtual ~WordPopup() = default;
    virtual void show(const std::u16string& title, const std::u16string& text) = 0;
    virtual void close() = 0;
};

// The pop-up of select-to-read: a lookup's whole answer over the other program, without taking
// the focus from it. Showing a new one closes the one still showing; it closes on its own later.
class LookupPopup {
public:
    LookupPopup() = default;
    LookupPopup(const LookupPopup&) = delete;
    LookupPopup& operator=(const LookupPopup&) = delete;
    virtual ~LookupPopup() = default;
    virtual void show(const std::u16string& title, const std::u16string& text) = 0;
    virtual void close() = 0;
};

}  // namespace tessarin
