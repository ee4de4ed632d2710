#pragma once
// Starts helpers/type_target.exe (a grid of EDIT fields) and reads what was typed into it.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "message_pump.h"

namespace tessarin::wintest {

// A key as the user presses it: no marker of the program.
inline void userKey(WORD key, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

inline std::filesystem::path besideTests(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / name;
}

class TypeTarget {
public:
    // grid: Enter, Down, Up and Home move between the fields as in a grid form; init: the fields'
    // first texts, separated by "|".
    TypeTarget(int fields, int cols, const std::wstring& title = L"type_target", bool grid = false,
               const std::wstring& init = {})
        : TypeTarget(fields, cols, title, std::wstring(grid ? L" --grid 1" : L""), init, L"TessarinTypeTarget") {}

    // A standard dialog box with `fields` fields (the dialog manager moves the focus on Tab).
    static std::unique_ptr<TypeTarget> dialog(int fields, const std::wstring& title) {
        return std::unique_ptr<TypeTarget>(new TypeTarget(fields, 1, title, L" --dialog 1", {}, L"#32770"));
    }

private:
    TypeTarget(int fields, int cols, const std::wstring& title, const std::wstring& mode, const std::wstring& init,
               const std::wstring& windowClass)
        : title_(title) {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        out_ = std::filesystem::path(tmp) / (L"type_target_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                                              std::to_wstring(GetTickCount64()) + L".txt");
        std::filesystem::remove(out_);
        std::wstring cmd = L"\"" + besideTests(L"type_target.exe").wstring() + L"\" --out \"" + out_.wstring() +
                           L"\" --fields " + std::to_wstring(fields) + L" --cols " + std::to_wstring(cols) +
                           L" --title \"" + title + L"\"" + mode +
                           (init.empty() ? L"" : L" --init \"" + init + L"\"");
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_)) {
            CloseHandle(process_.hThread);
            waitFor([&] {
                hwnd_ = FindWindowW(windowClass.c_str(), title_.c_str());
                return hwnd_ && std::filesystem::exists(out_);
            }, 10000);
        }
    }

public:
    TypeTarget(const TypeTarget&) = delete;
    TypeTarget& operator=(const TypeTarget&) = delete;
    ~TypeTarget() {
        if (process_.hProcess) {
            if (hwnd_) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
        }
        std::error_code ec;
        std::filesystem::remove(out_, ec);
    }

    HWND window() const { return hwnd_; }

    // Brings the form to the front; true once it is the foreground window.
    bool activate() {
        if (!hwnd_) return false;
        SetForegroundWindow(hwnd_);
        return waitFor([&] { return GetForegroundWindow() == hwnd_; });
    }

    // The texts of the fields (UTF-8), as last written by the form.
    std::vector<std::string> fields() const {
        std::ifstream in(out_, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Waits until the fields read as expected; returns the last texts seen.
    std::vector<std::string> waitForFields(const std::vector<std::string>& expected, int timeoutMs = 5000) const {
        std::vector<std::string> seen;
        waitFor([&] { return (seen = fields()) == expected; }, timeoutMs);
        return seen;
    }

private:
    std::wstring title_;
    std::filesystem::path out_;
    PROCESS_INFORMATION process_{};
    HWND hwnd_ = nullptr;
};

}  // namespace tessarin::wintest
