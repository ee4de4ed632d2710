// Skins in the real program: tessarin.exe started with a skin in its settings shows the list in
// that skin's colour, read back from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>

#include "core/skins.h"
#include "program_under_test.h"

namespace tessarin {
namespace {

struct Seen {
    COLORREF listColour = CLR_NONE;  // what the list was told
    COLORREF pixel = CLR_INVALID;    // what the screen shows in the list's empty part
};

// Starts the program with skin `number` and reads the list's background where no row is.
Seen listBackground(int number) {
    const std::filesystem::path folder = wintest::copyOfBuiltAppFolder("skin" + std::to_string(number) + "_");
    Options options;
    options.trayIconShown = false;
    options.skinNumber = number;
    writeSettingsFile(folder / L"set", options, win::WinCodepage());
    std::filesystem::remove(folder / L"temp.txt");
    wintest::Program program(folder);
    Seen seen;
    if (!program.hwnd) return seen;
    program.settle();
    SetForegroundWindow(program.hwnd);
    const HWND list = program.list();
    DWORD_PTR colour = CLR_NONE;
    SendMessageTimeoutW(list, LVM_GETBKCOLOR, 0, 0, SMTO_BLOCK, 5000, &colour);
    seen.listColour = static_cast<COLORREF>(colour);
    // Near the list's bottom left corner, below the few rows a fresh start shows.
    RECT rc{};
    GetClientRect(list, &rc);
    POINT at{12, rc.bottom - 8};
    ClientToScreen(list, &at);
    // Painting may still be on its way.
    wintest::waitFor(
        [&] {
            const HDC screen = GetDC(nullptr);
            seen.pixel = GetPixel(screen, at.x, at.y);
            ReleaseDC(nullptr, screen);
            return seen.pixel == seen.listColour;
        },
        5000);
    return seen;
}

TEST(WinSkins, TheListShowsTheChosenSkinsBackground) {
    const int skins[] = {4, 13};  // "酷兰" and "白亮绿"
    COLORREF shown[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Seen seen = listBackground(skins[i]);
        const auto expected = static_cast<COLORREF>(builtInSkin(skins[i]).colours.list);
        EXPECT_EQ(seen.listColour, expected) << "skin " << skins[i];
        EXPECT_EQ(seen.pixel, expected) << "skin " << skins[i];
        shown[i] = seen.pixel;
    }
    EXPECT_NE(shown[0], shown[1]);
}

}  // namespace
}  // namespace tessarin
