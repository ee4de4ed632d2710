// A small form for the Windows tests to type into: a grid of single-line EDIT fields.
//
//   type_target.exe --out FILE [--fields N] [--cols C] [--title TITLE] [--grid 1] [--init A|B|...]
//                   [--dialog 1]
//
// N fields (default 1) in C columns (default 1), Tab moves between them, the first has the focus.
// --grid 1: the keys move as in a grid form: Enter to the first field of the next line, Down and
// Up to the field below and above, Home to the first field of the line. --init fills the fields
// with the texts between "|" (the first field's text selected, as a Tab into a field selects it).
// FILE receives the texts of all fields, one line each (UTF-8, "\n" after every line), rewritten
// whole (through a temporary file and a rename) when the window is ready, on every change and on
// closing, so a reader never sees half a file. Window class "TessarinTypeTarget", title TITLE
// (default "type_target").
// --dialog 1: the form is a standard dialog box instead (class "#32770", made from a template by
// CreateDialogIndirectParam, run by IsDialogMessage): the dialog manager moves and restores the
// focus and selects a field's text when Tab enters it, as the login forms of most programs do.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kClass[] = L"TessarinTypeTarget";
constexpr int kFieldWidth = 160, kFieldHeight = 24, kGap = 8;

std::wstring g_out;
std::vector<HWND> g_fields;
HWND g_lastFocus = nullptr;
bool g_grid = false;
int g_cols = 1;

void focusField(int index) {
    if (index < 0 || index >= int(g_fields.size())) return;
    SetFocus(g_fields[index]);
    SendMessageW(g_fields[index], EM_SETSEL, 0, -1);
}

// Grid keys: true when the key moved the focus.
bool gridKey(const MSG& msg) {
    if (!g_grid || msg.message != WM_KEYDOWN) return false;
    int at = -1;
    for (int i = 0; i < int(g_fields.size()); ++i)
        if (g_fields[i] == msg.hwnd) at = i;
    if (at < 0) return false;
    switch (msg.wParam) {
    case VK_RETURN: focusField((at / g_cols + 1) * g_cols); return true;
    case VK_DOWN: focusField(at + g_cols); return true;
    case VK_UP: focusField(at - g_cols); return true;
    case VK_HOME: focusField(at / g_cols * g_cols); return true;
    default: return false;
    }
}

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

void writeTexts() {
    std::string data;
    for (HWND field : g_fields) {
        std::wstring text(GetWindowTextLengthW(field) + 1, L'\0');
        text.resize(GetWindowTextW(field, text.data(), int(text.size())));
        data += toUtf8(text) + "\n";
    }
    const std::wstring tmp = g_out + L".tmp";
    HANDLE file = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    const bool ok = WriteFile(file, data.data(), DWORD(data.size()), &written, nullptr) && written == data.size();
    CloseHandle(file);
    // The test reads FILE while the fields change; a file open for reading cannot be replaced
    // (a sharing violation), so the replace is tried again until the reader has let go. Without
    // that, the text after the last change could be lost.
    if (!ok) return;
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (MoveFileExW(tmp.c_str(), g_out.c_str(), MOVEFILE_REPLACE_EXISTING)) return;
        Sleep(10);
    }
}

INT_PTR CALLBACK dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;  // the dialog manager focuses the first field
    case WM_COMMAND:
        if (HIWORD(wp) == EN_CHANGE) writeTexts();
        return TRUE;
    case WM_CLOSE:
        writeTexts();
        DestroyWindow(hwnd);
        return TRUE;
    case WM_DESTROY:
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}

// A dialog template in memory: the caption and one EDIT per field (dialog units), each a tab stop.
std::vector<WORD> dialogTemplate(const std::wstring& title, int fields, int cols) {
    std::vector<WORD> t;
    auto align = [&] {
        if (t.size() % 2) t.push_back(0);  // DLGITEMTEMPLATE starts on a DWORD boundary
    };
    auto dword = [&](DWORD v) {
        t.push_back(LOWORD(v));
        t.push_back(HIWORD(v));
    };
    auto text = [&](const std::wstring& s) {
        for (wchar_t c : s) t.push_back(c);
        t.push_back(0);
    };
    const int rows = (fields + cols - 1) / cols, w = 90, h = 12, gap = 5;
    dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT | DS_MODALFRAME);
    dword(0);
    t.push_back(WORD(fields));
    t.push_back(10);
    t.push_back(10);
    t.push_back(WORD(gap + cols * (w + gap)));
    t.push_back(WORD(gap + rows * (h + gap)));
    t.push_back(0);  // no menu
    t.push_back(0);  // the standard dialog class
    text(title);
    t.push_back(9);
    text(L"MS Shell Dlg");
    for (int i = 0; i < fields; ++i) {
        align();
        dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL);
        dword(0);
        t.push_back(WORD(gap + (i % cols) * (w + gap)));
        t.push_back(WORD(gap + (i / cols) * (h + gap)));
        t.push_back(WORD(w));
        t.push_back(WORD(h));
        t.push_back(WORD(100 + i));
        t.push_back(0xFFFF);
        t.push_back(0x0081);  // EDIT
        t.push_back(0);       // no text
        t.push_back(0);       // no creation data
    }
    return t;
}

int runDialog(HINSTANCE instance, const std::wstring& title, int fields, int cols) {
    std::vector<WORD> tmpl = dialogTemplate(title, fields, cols);
    HWND dialog = CreateDialogIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(tmpl.data()), nullptr,
                                             dialogProc, 0);
    if (!dialog) return 3;
    for (int i = 0; i < fields; ++i) g_fields.push_back(GetDlgItem(dialog, 100 + i));
    SetForegroundWindow(dialog);
    writeTexts();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (HIWORD(wp) == EN_CHANGE) writeTexts();
        if (HIWORD(wp) == EN_SETFOCUS) g_lastFocus = reinterpret_cast<HWND>(lp);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE && g_lastFocus) SetFocus(g_lastFocus);
        return 0;
    case WM_CLOSE:
        writeTexts();
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int fields = 1, cols = 1;
    std::wstring title = L"type_target";
    std::wstring init;
    bool dialog = false;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring key = argv[i], value = argv[i + 1];
        if (key == L"--out") g_out = value;
        else if (key == L"--fields") fields = _wtoi(value.c_str());
        else if (key == L"--cols") cols = _wtoi(value.c_str());
        else if (key == L"--title") title = value;
        else if (key == L"--grid") g_grid = value == L"1";
        else if (key == L"--init") init = value;
        else if (key == L"--dialog") dialog = value == L"1";
    }
    LocalFree(argv);
    if (g_out.empty() || fields < 1 || cols < 1) return 2;
    if (dialog) return runDialog(instance, title, fields, cols);

    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);

    const int rows = (fields + cols - 1) / cols;
    RECT frame{0, 0, kGap + cols * (kFieldWidth + kGap), kGap + rows * (kFieldHeight + kGap)};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kClass, title.c_str(), WS_OVERLAPPEDWINDOW, 50, 50,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 3;
    for (int i = 0; i < fields; ++i) {
        const int x = kGap + (i % cols) * (kFieldWidth + kGap), y = kGap + (i / cols) * (kFieldHeight + kGap);
        g_fields.push_back(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, x, y, kFieldWidth,
                                           kFieldHeight, hwnd, reinterpret_cast<HMENU>(INT_PTR(100 + i)), instance,
                                           nullptr));
    }
    g_cols = cols;
    for (std::size_t i = 0, start = 0; !init.empty() && i < g_fields.size() && start <= init.size(); ++i) {
        std::size_t end = init.find(L'|', start);
        if (end == std::wstring::npos) end = init.size();
        SetWindowTextW(g_fields[i], init.substr(start, end - start).c_str());
        start = end + 1;
    }
    g_lastFocus = g_fields.front();
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SetFocus(g_lastFocus);
    SendMessageW(g_lastFocus, EM_SETSEL, 0, -1);
    writeTexts();

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (gridKey(msg)) continue;
        if (IsDialogMessageW(hwnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
