/*
 * Switches the main window between its normal layout and the form-fill panel. enter records the
 * normal sizes, forces stay-on-top and applies the shape that formFillShape computes from them and
 * from the sizes kept in Options. leave stores the panel's sizes in Options, sets stay-on-top by
 * the edge-hide option and returns to the recorded normal shape. windowLaidOut keeps both sets of
 * sizes current between switches, and the Switching guard keeps the switch's own layouts from
 * reaching it.
 */
#include "paste/form_fill.h"

#include <algorithm>

namespace tessarin {

namespace {

constexpr int ListShrink = 120;
constexpr int PanelShrink = 350;
constexpr int SmallestExtraHeight = 120;
constexpr int NormalSmallExtraHeight = 145;
constexpr int SmallestExtraWidth = 16;
constexpr int NormalSmallExtraWidth = 32;

// Switches back the flag that keeps the window's own resizes from being taken for the user's.
class Switching {
public:
    explicit Switching(bool& flag) : flag_(flag) { flag_ = true; }
    ~Switching() { flag_ = false; }
    Switching(const Switching&) = delete;
    Switching& operator=(const Switching&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Example: list height 400, panel width 600, panel top 30, panel left 10, nothing remembered. Kind
// 1 gives list 280, panel 250, height 280+30+145=455 and width 250+10+32=292; any other kind
// halves the panel to 125, giving height 430 and width 151. A panel width of 400 would give 50 and
// be raised to 64.
WindowShape formFillShape(const WindowMeasures& normal, int windowKind, int rememberedListHeight,
                          int rememberedHeight, int rememberedWidth) {
    const bool smallest = windowKind != 1;
    // 0 means that no list height was remembered.
    int listHeight = rememberedListHeight != 0 ? rememberedListHeight : normal.listHeight - ListShrink;
    int panelWidth = normal.panelWidth - PanelShrink;
    if (smallest) panelWidth /= 2;
    // A window smaller than its furniture would hide the rows and the button that restores it.
    listHeight = std::max(listHeight, FormFillMode::MinimumListHeight);
    panelWidth = std::max(panelWidth, FormFillMode::MinimumPanelWidth);
    WindowShape shape;
    shape.listHeight = listHeight;
    shape.height = listHeight + normal.panelTop + (smallest ? SmallestExtraHeight : NormalSmallExtraHeight);
    shape.width = panelWidth + normal.panelLeft + (smallest ? SmallestExtraWidth : NormalSmallExtraWidth);
    if (rememberedHeight != 0) shape.height = rememberedHeight;
    if (rememberedWidth != 0) shape.width = rememberedWidth;
    return shape;
}

void FormFillMode::enter() {
    if (active()) return;
    Switching switching(switching_);
    // The window is restored before it is measured, so a maximised size is never taken for the
    // normal one.
    if (c_.window.isMaximized()) c_.window.restoreFromMaximized();
    const WindowMeasures now = c_.window.measures();
    // The current window supplies normal_ only when nothing has been recorded yet; otherwise the
    // sizes windowLaidOut kept outside the mode are used, and only the panel offsets come from
    // now.
    if (normal_.windowWidth == 0) normal_ = {now.windowWidth, now.windowHeight, now.listHeight, now.panelWidth};
    WindowMeasures normal = now;
    normal.windowWidth = normal_.windowWidth;
    normal.windowHeight = normal_.windowHeight;
    normal.listHeight = normal_.listHeight;
    normal.panelWidth = normal_.panelWidth;

    c_.window.setEdgeAutoHide(c_.options.fillModeEdgeHide);
    // stayOnTop is changed in Options as well as on the window, so leave can turn it off again.
    c_.options.stayOnTop = true;
    c_.window.setStayOnTop(true);
    const Options& o = c_.options;
    c_.window.showFormFillShape(
        formFillShape(normal, o.fillModeWindowKind, o.fillModeListHeight, o.fillModeHeight, o.fillModeWidth));
    c_.view.setEditText(std::u16string(kFormFillHintText));
    c_.paste.formFillActive = true;
    c_.options.formFillMode = true;
    c_.view.viewChanged();
    c_.view.focusList();
}

void FormFillMode::rememberPanelSizes() {
    if (!active()) return;
    const WindowMeasures now = c_.window.measures();
    c_.options.fillModeWidth = now.windowWidth;
    c_.options.fillModeListHeight = now.listHeight;
    c_.options.fillModeHeight = now.windowHeight;
}

void FormFillMode::leave() {
    if (!active()) return;
    Switching switching(switching_);
    // The sizes are read while the panel is still shown; after showNormalShape the measures would
    // be the normal window's.
    rememberPanelSizes();
    // Outside the mode the main window hides at the edge by its own option, which keeps it on top.
    c_.window.setEdgeAutoHide(c_.options.mainEdgeHide);
    if (!c_.options.mainEdgeHide) {
        c_.options.stayOnTop = false;
        c_.window.setStayOnTop(false);
    }
    c_.window.showNormalShape({normal_.windowWidth, normal_.windowHeight, normal_.listHeight});
    c_.paste.formFillActive = false;
    c_.options.formFillMode = false;
    // The hint goes; what the user wrote into the edit box meanwhile stays.
    if (c_.view.editText() == kFormFillHintText) c_.view.setEditText({});
    c_.view.viewChanged();
    c_.view.focusList();
}

void FormFillMode::windowLaidOut(const WindowMeasures& m) {
    // Layouts caused by enter or leave themselves are ignored.
    if (switching_) return;
    if (!active()) {
        normal_ = {m.windowWidth, m.windowHeight, m.listHeight, m.panelWidth};
        return;
    }
    // Inside the mode only the width follows the user's resizing; the heights are stored by
    // rememberPanelSizes.
    c_.options.fillModeWidth = m.windowWidth;
}

}  // namespace tessarin
