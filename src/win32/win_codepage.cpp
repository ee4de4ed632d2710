#include "win32/win_codepage.h"

#include <windows.h>

#include "win32/wide.h"

namespace tessarin::win {

std::string WinCodepage::toAnsi(std::u16string_view text) const {
    if (text.empty()) return {};
    const wchar_t* w = wideData(text);
    int n = WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::u16string WinCodepage::fromAnsi(std::string_view bytes) const {
    if (bytes.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                        wide(out.data()), n);
    return out;
}

}  // namespace tessarin::win
