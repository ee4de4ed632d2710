#pragma once
// Wine's wordpad as the source of a real formatted copy: started with a rich-text file, its
// editor found, everything selected and copied as a user's Ctrl+A, Ctrl+C would.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "message_pump.h"

namespace tessarin::wintest {

class Wordpad {
public:
    // Writes `rtf` to a file of that name in the temporary folder and opens it in wordpad.
    Wordpad(const std::string& rtf, const std::wstring& fileName) {
        file_ = std::filesystem::temp_directory_path() / fileName;
        std::ofstream(file_, std::ios::binary) << rtf;
        std::wstring line =
            L"\"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe\" \"" + file_.wstring() + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) return;
        WaitForInputIdle(pi_.hProcess, 10000);
        // This thread's windows (the clipboard's owner, say) answer meanwhile.
        waitFor(
            [&] {
                EnumWindows(&findTop, reinterpret_cast<LPARAM>(this));
                return editor_ != nullptr;
            },
            10000);
    }
    ~Wordpad() {
        if (pi_.hProcess) {
            TerminateProcess(pi_.hProcess, 0);
            WaitForSingleObject(pi_.hProcess, 5000);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    Wordpad(const Wordpad&) = delete;
    Wordpad& operator=(const Wordpad&) = delete;

    // The rich-edit control, or null when wordpad did not come up.
    HWND editor() const { return editor_; }
    void copyAll() const {
        SendMessageW(editor_, EM_SETSEL, 0, -1);
        SendMessageW(editor_, WM_COPY, 0, 0);
    }

private:
    static BOOL CALLBACK findChild(HWND child, LPARAM param) {
        auto* self = reinterpret_cast<Wordpad*>(param);
        wchar_t cls[64];
        GetClassNameW(child, cls, 64);
        if (std::wstring(cls).find(L"RichEdit") != std::wstring::npos || std::wstring(cls) == L"RICHEDIT50W") {
            self->editor_ = child;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK findTop(HWND top, LPARAM param) {
        auto* self = reinterpret_cast<Wordpad*>(param);
        DWORD pid = 0;
        GetWindowThreadProcessId(top, &pid);
        if (pid == self->pi_.dwProcessId) EnumChildWindows(top, &findChild, param);
        return self->editor_ ? FALSE : TRUE;
    }

    std::filesystem::path file_;
    PROCESS_INFORMATION pi_{};
    HWND editor_ = nullptr;
};

}  // namespace tessarin::wintest
