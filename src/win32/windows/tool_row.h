#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "app/menus.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

// The row of tool buttons above the list, made from the program's tool-row declaration: each
// button shows its command's button caption and runs its command; toggle buttons stay down while
// the command's state is on; the hint becomes the button's tool tip. The spin button at the end
// moves the current entry up or down.
class ToolRow {
public:
    // The row's height at 96 dots per inch; height() is the row's on its monitor.
    static constexpr int Height = 30;

    ToolRow(App& app, HWND parent, HFONT font, int firstId);
    ToolRow(const ToolRow&) = delete;
    ToolRow& operator=(const ToolRow&) = delete;

    // The monitor's scale changed: the buttons take the font made for it and the row its measures.
    void rescale(HFONT font, int dpi);
    int height() const;
    // Lays the buttons out from the left up to `right`; a button that does not fit is hidden (its
    // command stays in the menus). Returns the x after the last one shown.
    int layout(int left, int right);
    // WM_COMMAND of a button; false when the id is not one of ours.
    bool onCommand(int id);
    // WM_NOTIFY of the spin button; false when it is not ours.
    bool onNotify(const NMHDR* header);
    // The toggle buttons take their commands' states.
    void sync();
    // The command of one of the row's buttons; nothing for another window.
    std::optional<CommandId> commandOf(HWND button) const;

private:
    struct Button {
        HWND hwnd;
        CommandId command;
        bool toggle;
    };
    App& app_;
    HWND parent_;
    HFONT font_;
    int dpi_ = 96;
    int firstId_;
    std::vector<Button> buttons_;
    HWND spin_ = nullptr;
    HWND tips_ = nullptr;
};

}  // namespace tessarin::win
