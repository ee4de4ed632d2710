#pragma once
// What the translator asks of its window "微软翻译": the source and target boxes, the two language
// lists, the mode buttons "英" and "中", the status bar and the wait cursor.
#include <optional>
#include <string>

namespace tessarin {

enum class TranslatorBox { Source, Target };

// The splitter between the two boxes: the source box's width when the user drags it to `wanted`
// in a row `room` pixels wide (both boxes and the splitter), so that each box keeps `minimum`.
// A negative `wanted` (never dragged) halves the row.
constexpr int translatorSplit(int wanted, int room, int splitter, int minimum) {
    const int boxes = room - splitter;
    if (wanted < 0) wanted = boxes / 2;
    if (boxes < 2 * minimum) return boxes / 2;
    return wanted < minimum ? minimum : wanted > boxes - minimum ? boxes - minimum : wanted;
}

class TranslatorView {
public:
    TranslatorView() = default;
    TranslatorView(const TranslatorView&) = delete;
    TranslatorView& operator=(const TranslatorView&) = delete;
    virtual ~TranslatorView() = default;

    // Shown on top and in front (centred the first time; restored when minimised), or hidden.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool minimised() const = 0;

    virtual std::u16string text(TranslatorBox box) const = 0;
    virtual void setText(TranslatorBox box, const std::u16string& text) = 0;
    // The box's selected text (empty without a selection).
    virtual std::u16string selection(TranslatorBox box) const = 0;
    // The box that has the keyboard focus, if one of the two has it.
    virtual std::optional<TranslatorBox> focusedBox() const = 0;
    virtual void focus(TranslatorBox box) = 0;

    // The positions of the source and the target language lists (-1: nothing chosen).
    virtual int languageIndex(TranslatorBox box) const = 0;
    virtual void setLanguageIndexes(int source, int target) = 0;
    virtual void setModeButtons(bool englishDown, bool chineseDown) = 0;

    virtual std::u16string statusText() const = 0;
    virtual void setStatusText(const std::u16string& text) = 0;
    // The wait cursor over the window while a translation runs.
    virtual void setBusy(bool busy) = 0;
};

}  // namespace tessarin
