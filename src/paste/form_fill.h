#pragma once
// Form-fill mode: the main window becomes a small stay-on-top panel beside the form being filled
// in, so that a double-click on an entry pastes it into the field under the mouse.
#include <string_view>
#include <utility>

#include "core/options.h"
#include "core/paste_state.h"
#include "platform/form_fill_view.h"
#include "platform/main_view.h"

namespace tessarin {

inline constexpr std::u16string_view kFormFillHintText = u"要还原窗口\r\n请按 填表模式切换 按钮";

// The sizes of the normal window that form-fill mode returns to.
struct NormalSizes {
    int windowWidth = 0;
    int windowHeight = 0;
    int listHeight = 0;
    int panelWidth = 0;
    bool operator==(const NormalSizes&) const = default;
};

// The panel's shape from the normal window's measures: the list 120 pixels shorter, the panel 350
// pixels narrower (and halved for the smallest window), the window around them; sizes remembered
// from the last use of the mode (non-zero) take their place. `windowKind` 1 is the normal small
// window, anything else the smallest.
WindowShape formFillShape(const WindowMeasures& normal, int windowKind, int rememberedListHeight,
                          int rememberedHeight, int rememberedWidth);

struct FormFillContext {
    Options& options;
    PasteState& paste;
    MainView& view;
    FormFillView& window;
};

// The mode switch ("填表模式切换") with the window's geometry and the sizes it remembers.
class FormFillMode {
public:
    // Narrower or lower than this the panel cannot show a row or a button.
    static constexpr int MinimumPanelWidth = 64;
    static constexpr int MinimumListHeight = 40;

    explicit FormFillMode(FormFillContext context) : c_(context) {}

    bool active() const { return c_.paste.formFillActive; }
    void toggle() { active() ? leave() : enter(); }
    void enter();
    void leave();

    // The window was laid out at these measures (not minimised). Outside the mode they are the
    // normal sizes; inside, the width is the one to remember.
    void windowLaidOut(const WindowMeasures& measures);
    const NormalSizes& normalSizes() const { return normal_; }
    // The size "set" keeps for the window: the normal one, also while the panel is shown.
    std::pair<int, int> normalWindowSize() const { return {normal_.windowWidth, normal_.windowHeight}; }
    // Closing while the panel is shown: its sizes are remembered as leaving the mode would.
    void rememberPanelSizes();

private:
    FormFillContext c_;
    NormalSizes normal_;
    bool switching_ = false;
};

}  // namespace tessarin
