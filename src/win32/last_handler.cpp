#include "win32/last_handler.h"

#include <windows.h>

#include <exception>
#include <string>

#include "base/text.h"
#include "win32/support/wide.h"

namespace tessarin::win {

namespace {

void show(const std::u16string& what, std::u16string_view title) {
    const std::u16string text = std::u16string(kLastHandlerMessage) + what;
    // No owner: the main window may already be gone. Brought forward, or it could sit unseen
    // behind other programs with nothing else of this program on the screen.
    MessageBoxW(nullptr, wide(text), wide(std::u16string(title)), MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace

int runWithLastHandler(const std::function<int()>& program, std::u16string_view title) {
    try {
        return program();
    } catch (const std::exception& e) {
        show(errorText(e), title);
    } catch (...) {
        show(u"(未知错误)", title);
    }
    return kLastHandlerExitCode;
}

}  // namespace tessarin::win
