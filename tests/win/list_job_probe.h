#pragma once
// Driving a long command of the real program from outside: a list big enough to take a while,
// the password boxes answered, and the job's status line read.
#include <windows.h>

#include <string>
#include <vector>

#include "running_program.h"
#include "win32/windows/job_status_bar.h"
#include "win32/windows/main_window.h"

namespace tessarin::wintest {

// `n` entries of 200 characters, each its own (a repeat would be dropped at load time by nothing,
// but distinct texts make any mix-up visible).
inline std::vector<std::u16string> bigList(int n) {
    std::vector<std::u16string> texts;
    texts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::u16string t = u"第" + std::u16string(reinterpret_cast<const char16_t*>(std::to_wstring(i).c_str())) +
                           u"条 剪贴板历史 clipboard history entry, 中文 and ASCII ";
        t.resize(200, static_cast<char16_t>(u'a' + i % 26));
        texts.push_back(std::move(t));
    }
    return texts;
}

// The visible input box of process `pid` (the one-line box with its edit, id 101), or null.
inline HWND inputBoxOf(DWORD pid) { return dialogWithItemOf(pid, 101); }

// Types `answer` into the next input box of process `pid` and presses "确定"; false when none came.
inline bool answerInputBox(DWORD pid, const wchar_t* answer) {
    HWND box = nullptr;
    if (!waitFor([&] { return (box = inputBoxOf(pid)) != nullptr; }, 20000)) return false;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(GetDlgItem(box, 101), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer), SMTO_BLOCK, 5000,
                        &ignored);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Gone before the next look, which must not find this box again.
    return waitFor([&] { return !IsWindow(box); }, 10000);
}

// The job status line of the main window, or null.
inline HWND jobStatusBar(HWND mainWindow) {
    return FindWindowExW(mainWindow, nullptr, win::JobStatusBar::ClassName, nullptr);
}

// What the status line says while it is shown; empty while it is hidden.
inline std::wstring jobStatusText(HWND mainWindow) {
    const HWND bar = jobStatusBar(mainWindow);
    if (!bar || !IsWindowVisible(bar)) return {};
    wchar_t text[256] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(GetDlgItem(bar, win::JobStatusBar::TextId), WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text),
                        SMTO_BLOCK, 5000, &ignored);
    return text;
}

// The percent the status line shows ("正在加密  37%"), or -1 when it shows none.
inline int jobStatusPercent(HWND mainWindow) {
    const std::wstring text = jobStatusText(mainWindow);
    if (text.empty() || text.back() != L'%') return -1;
    std::size_t start = text.size() - 1;
    while (start > 0 && iswdigit(text[start - 1])) --start;
    return start == text.size() - 1 ? -1 : std::stoi(text.substr(start, text.size() - 1 - start));
}

// Starts "加密当前文件" and answers both password boxes.
inline bool startEncryption(const RunningProgram& program, int commandId, const wchar_t* password) {
    PostMessageW(program.hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(commandId), 0);
    return answerInputBox(program.pi.dwProcessId, password) && answerInputBox(program.pi.dwProcessId, password);
}

}  // namespace tessarin::wintest
