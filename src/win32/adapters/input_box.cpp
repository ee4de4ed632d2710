/*
 * Shows a modal one-line input box without a resource: ask builds a dialog template in a WORD
 * buffer (header, font, then four items: prompt, edit, OK and Cancel) and runs it with
 * DialogBoxIndirectParamW. An InputBox on ask's stack travels in lParam; dialogProc keeps it in
 * DWLP_USER from WM_INITDIALOG on, puts the initial text into the edit, and on OK reads the edit
 * into answer_. Cancel leaves answer_ empty, so the caller gets nullopt. For a secret the edit is
 * emptied when the box closes.
 */
#include "win32/adapters/input_box.h"

#include <vector>

namespace tessarin::win {

namespace {

constexpr WORD PromptId = 100, EditId = 101;

// Builds a DLGTEMPLATE with its items in a WORD buffer (every item DWORD-aligned).
class TemplateBuilder {
public:
    void word(WORD w) { data_.push_back(w); }
    // Low word first, the order in which the template's DWORDs are laid out.
    void dword(DWORD d) {
        word(LOWORD(d));
        word(HIWORD(d));
    }
    void text(const wchar_t* s) {
        // Copies the string together with its terminating zero.
        do data_.push_back(static_cast<WORD>(*s));
        while (*s++);
    }
    void align() {
        // Pads to a DWORD boundary, which each item template requires; with WORDs an odd count
        // means a two-byte offset.
        if (data_.size() % 2) data_.push_back(0);
    }
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* caption) {
        align();
        dword(style | WS_CHILD | WS_VISIBLE);
        dword(0);
        for (short v : {x, y, cx, cy}) word(static_cast<WORD>(v));
        word(id);
        // 0xFFFF followed by an atom names a predefined class: 0x0080 button, 0x0081 edit, 0x0082
        // static.
        word(0xFFFF);
        word(atom);
        text(caption);
        word(0);  // no creation data
    }
    const WORD* data() const { return data_.data(); }

private:
    std::vector<WORD> data_;
};

std::u16string windowText(HWND control) {
    const int n = GetWindowTextLengthW(control);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(n) + 1, L'\0');
    // got can be shorter than n, so only the characters actually copied go into the result.
    const int got = GetWindowTextW(control, buffer.data(), n + 1);
    std::u16string text(buffer.begin(), buffer.begin() + got);
    // Wipes the temporary buffer so a secret's characters do not linger in freed memory.
    SecureZeroMemory(buffer.data(), buffer.size() * sizeof(wchar_t));
    return text;
}

}  // namespace

std::optional<std::u16string> InputBox::ask(HWND owner, const InputRequest& request) {
    TemplateBuilder t;
    const DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.dword(style);
    t.dword(0);
    // Must equal the four item calls below.
    t.word(4);  // items
    for (short v : {short(0), short(0), short(260), short(78)}) t.word(static_cast<WORD>(v));
    t.word(0);  // no menu
    t.word(0);  // standard class
    t.text(reinterpret_cast<const wchar_t*>(request.title.c_str()));
    // DS_SETFONT requires a point size followed by the face name.
    t.word(9);
    t.text(L"宋体");
    t.item(SS_LEFT, 7, 6, 246, 20, PromptId, 0x0082, reinterpret_cast<const wchar_t*>(request.prompt.c_str()));
    t.item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | (request.secret ? ES_PASSWORD : 0), 7, 30, 246, 13, EditId,
           0x0081, L"");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 56, 54, 15, IDOK, 0x0080, L"确定");
    t.item(BS_PUSHBUTTON | WS_TABSTOP, 199, 56, 54, 15, IDCANCEL, 0x0080, L"取消");

    // Lives until the modal loop ends; request_ refers to the caller's request, which outlives
    // ask.
    InputBox box(request);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(t.data()), owner,
                            &InputBox::dialogProc, reinterpret_cast<LPARAM>(&box));
    return std::move(box.answer_);
}

void InputBox::accept(HWND dialog) {
    HWND edit = GetDlgItem(dialog, EditId);
    answer_ = windowText(edit);
    if (request_.secret) SetWindowTextW(edit, L"");
}

INT_PTR CALLBACK InputBox::dialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null for messages that arrive before WM_INITDIALOG stores the pointer.
    auto* self = reinterpret_cast<InputBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        self = reinterpret_cast<InputBox*>(lparam);
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        HWND edit = GetDlgItem(dialog, EditId);
        SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(self->request_.initial.c_str()));
        SetForegroundWindow(dialog);
        SetFocus(edit);
        // FALSE keeps the focus on the edit instead of letting the dialog choose a control.
        return FALSE;  // the focus is set
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            self->accept(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            // Clears the secret from the edit even when no answer is taken.
            if (self->request_.secret) SetDlgItemTextW(dialog, EditId, L"");
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    default: break;
    }
    return FALSE;
}

}  // namespace tessarin::win
