#pragma once
#include <windows.h>
#include <commctrl.h>

#include "win32/support/unique_resource.h"

namespace tessarin {
class App;
struct SkinColours;
}

namespace tessarin::win {

class ToolRow;

// Paints the main window in the skin's colours (Skins decides which): the window's background and
// the labels on it, the list's background and text, the edit box, and the push buttons, which the
// system draws in no colour of ours and are drawn here through their custom draw (the five top
// buttons in the button colour). It also passes the system's light/dark switch on to the skins.
class SkinPainter {
public:
    SkinPainter(App& app, HWND window, HWND list, const ToolRow& tools);
    SkinPainter(const SkinPainter&) = delete;
    SkinPainter& operator=(const SkinPainter&) = delete;

    // The skin or the button colour changed: the brushes are made again and everything repaints.
    void apply();
    // Messages of the main window that the skin answers; true, with the answer, when it did.
    bool onMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

private:
    LRESULT drawButton(NMCUSTOMDRAW* draw);
    LRESULT colourControl(HDC dc, HWND control);

    App& app_;
    HWND window_;
    HWND list_;
    const ToolRow& tools_;
    UniqueBrush windowBrush_;
    UniqueBrush editBrush_;
};

}  // namespace tessarin::win
