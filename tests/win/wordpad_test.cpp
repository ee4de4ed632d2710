// A formatted copy made by a real editor keeps its rich text through capture and restore.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "core/clip_package.h"
#include "win32/win_clipboard.h"
#include "win32/win_event_loop.h"

namespace tessarin {
namespace {

struct FindRichEdit {
    DWORD process;
    HWND found = nullptr;
};

BOOL CALLBACK findChild(HWND child, LPARAM param) {
    auto* f = reinterpret_cast<FindRichEdit*>(param);
    wchar_t cls[64];
    GetClassNameW(child, cls, 64);
    if (std::wstring(cls).find(L"RichEdit") != std::wstring::npos || std::wstring(cls) == L"RICHEDIT50W") {
        f->found = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK findTop(HWND top, LPARAM param) {
    auto* f = reinterpret_cast<FindRichEdit*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(top, &pid);
    if (pid == f->process) EnumChildWindows(top, &findChild, param);
    return f->found ? FALSE : TRUE;
}

void pump(int ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
}

const PackageRecord* byName(const std::vector<PackageRecord>& records, const std::u16string& name) {
    for (const auto& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

TEST(WordpadCopy, RichTextFormatSurvivesCaptureAndRestore) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring file = std::wstring(temp) + L"tessarin_wordpad_test.rtf";
    std::ofstream(file.c_str(), std::ios::binary)
        << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold} {\\i italic} end\\par}";

    std::wstring line = L"\"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe\" \"" + file + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    WaitForInputIdle(pi.hProcess, 10000);

    FindRichEdit f{pi.dwProcessId};
    for (int i = 0; i < 100 && !f.found; ++i) {
        EnumWindows(&findTop, reinterpret_cast<LPARAM>(&f));
        if (!f.found) pump(100);
    }
    ASSERT_NE(f.found, nullptr) << "wordpad's editor did not appear";

    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    win::WinClipboard clipboard(owner);
    win::WinEventLoop loop;
    // Select everything in wordpad's editor and let wordpad copy it, as a user's Ctrl+A, Ctrl+C.
    SendMessageW(f.found, EM_SETSEL, 0, -1);
    SendMessageW(f.found, WM_COPY, 0, 0);
    pump(300);

    const Bytes first = capturePackage(clipboard, loop);
    const auto records = decodePackage(first);
    const PackageRecord* rtf = byName(records, u"Rich Text Format");
    ASSERT_NE(rtf, nullptr) << "the copy has no rich text";
    const std::string rtfText(rtf->data.begin(), rtf->data.end());
    EXPECT_NE(rtfText.find("bold"), std::string::npos);

    // Somebody else takes the clipboard; restoring brings the rich text back byte for byte.
    ASSERT_TRUE(clipboard.writeText(u"something else"));
    restorePackage(clipboard, loop, first);
    const auto again = decodePackage(capturePackage(clipboard, loop));
    const PackageRecord* back = byName(again, u"Rich Text Format");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->data, rtf->data);

    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    DestroyWindow(owner);
    DeleteFileW(file.c_str());
}

}  // namespace
}  // namespace tessarin
