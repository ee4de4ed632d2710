#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "platform/screen_text.h"

namespace tessarin::win {

// How far UI Automation went for a point (what the system offers; reported by the tests).
enum class UiaStage { NoAutomation, NoElement, NoTextPattern, NoRange, NoText, Word };

// Other programs' text: the selection of a standard edit control (its own window messages, with a
// time limit, never from a password field), and the word under the pointer through UI Automation
// (the element's text pattern, the range at the point expanded to a word), or where that gives
// nothing, from an edit control's text at the character under the point.
class WinScreenText final : public ScreenText {
public:
    WinScreenText();
    ~WinScreenText() override;
    WinScreenText(const WinScreenText&) = delete;
    WinScreenText& operator=(const WinScreenText&) = delete;

    std::optional<std::u16string> editSelection(WindowId window) override;
    std::optional<std::u16string> wordAt(Point screen) override;
    bool ownWindow(WindowId window) override;

    // The two ways separately.
    UiaStage automationWord(POINT screen, std::u16string& word);
    std::optional<std::u16string> editWord(POINT screen);

private:
    struct Automation;
    Automation* automation();
    std::unique_ptr<Automation> automation_;
    bool automationTried_ = false;
};

}  // namespace tessarin::win
