#pragma once
#include <windows.h>

namespace tessarin::win {

// The main window's progress bar under the edit box: hidden until long work shows it; each step
// moves it on, and past the end it starts again, since the work does not know its length.
class ProgressBar {
public:
    explicit ProgressBar(HWND parent);
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    HWND hwnd() const { return hwnd_; }
    void show();
    void step();
    void hide();

private:
    HWND hwnd_;
};

}  // namespace tessarin::win
