#pragma once
#include <string>

namespace tessarin {

// How the speech reader treats a text: everything Chinese, everything English, or each part in its
// own language.
enum class ReadingMode { Chinese, English, Mixed };

// How a selection of the reading box came to be read: the mouse button released over it (read
// only while the reader's "鼠标选读" option is on), F8, or Ctrl+F8 (as English this once).
enum class SelectionReading { MouseUp, F8, CtrlF8 };

// What the speech reader offers to the viewer, the translator, the history list and selection
// capture. The reading box is the viewer's text box; the other windows hand their text over.
class SpeechRequests {
public:
    SpeechRequests() = default;
    SpeechRequests(const SpeechRequests&) = delete;
    SpeechRequests& operator=(const SpeechRequests&) = delete;
    virtual ~SpeechRequests() = default;

    // Reads a text now (stopping what is being read); forceEnglish reads it as having no Chinese.
    virtual void startReading(const std::u16string& text, bool forceEnglish) = 0;
    virtual void stopReading() = 0;
    virtual bool reading() const = 0;
    // The one toggle every F8 shares: stops when reading was on, else reads the text.
    virtual void toggleReading(const std::u16string& text, bool forceEnglish) = 0;
    virtual ReadingMode readingMode() const = 0;
    // Chooses the reading mode, as its menu item does.
    virtual void setReadingMode(ReadingMode mode) = 0;
    virtual void showVoiceOptions() = 0;
    // Reads the reading box's selection (not empty) by the reader's rules for selections.
    virtual void readSelection(const std::u16string& selection, SelectionReading how) = 0;
    // F11 of the reading box: pause, or resume what was paused.
    virtual void pauseOrResume() = 0;
};

// Who asked for a quick lookup: only a lookup from the viewer also puts the result on the clipboard.
enum class LookupRequester { Viewer, HistoryList, Translator, SelectionCapture };

// What the translator offers to the viewer, the history list and selection capture.
class TranslationRequests {
public:
    TranslationRequests() = default;
    TranslationRequests(const TranslationRequests&) = delete;
    TranslationRequests& operator=(const TranslationRequests&) = delete;
    virtual ~TranslationRequests() = default;

    // English to Chinese lookup of a word or phrase (F7); the answer is shown to the user.
    virtual void quickLookup(const std::u16string& text, LookupRequester requester) = 0;
    // Shows the translator window with the text in its source box and translates it.
    virtual void translateInWindow(const std::u16string& text) = 0;
    // Shows the translator window with the text in its source box, not yet translated.
    virtual void sendToTranslator(const std::u16string& text) = 0;
};

}  // namespace tessarin
