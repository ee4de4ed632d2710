/*
 * Creates a single-line edit child and subclasses it so that its keys pass through message first.
 * Typing reaches the App through onCommand, which the parent must call from its WM_COMMAND. Esc
 * clears the text, which raises EN_CHANGE and so a fresh search; Enter opens the first hit and the
 * down arrow moves focus to the list. The subclass, id 1 with this object as its data, is removed
 * in the destructor.
 */
#include "win32/windows/search_box.h"

#include <commctrl.h>

#include "app/app.h"
#include "win32/support/wide.h"

namespace tessarin::win {

SearchBox::SearchBox(App& app, HWND parent, HFONT font, int id, HWND list) : app_(app), list_(list) {
    // Starts 10×10 at the origin until move places it.
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                            10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                            nullptr);
    if (font) SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(edit_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"搜索列表"));
    SetWindowSubclass(edit_, &SearchBox::subclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

SearchBox::~SearchBox() {
    if (edit_) RemoveWindowSubclass(edit_, &SearchBox::subclassProc, 1);
}

void SearchBox::move(int x, int y, int width, int height) { MoveWindow(edit_, x, y, width, height, TRUE); }

bool SearchBox::onCommand(WPARAM wparam, LPARAM lparam) {
    // The parent passes every WM_COMMAND here; lParam carries the sending control's handle.
    if (reinterpret_cast<HWND>(lparam) != edit_) return false;
    if (HIWORD(wparam) == EN_CHANGE) app_.searchTextChanged(windowText(edit_));
    return true;
}

LRESULT CALLBACK SearchBox::subclassProc(HWND, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<SearchBox*>(self)->message(message, wparam, lparam);
}

LRESULT SearchBox::message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_KEYDOWN:
        if (wparam == VK_ESCAPE) {
            SetWindowTextW(edit_, L"");
            return 0;
        }
        if (wparam == VK_RETURN) {
            app_.activateFirstSearchHit();
            return 0;
        }
        if (wparam == VK_DOWN) {
            SetFocus(list_);
            return 0;
        }
        break;
    case WM_CHAR:
        // Enter and Esc were handled as keys; a single-line edit would only beep at them.
        if (wparam == L'\r' || wparam == 27) return 0;
        break;
    case WM_GETDLGCODE:
        // DLGC_WANTALLKEYS keeps dialog navigation from taking Enter and Esc before the edit sees
        // them.
        return DLGC_WANTALLKEYS | DefSubclassProc(edit_, message, wparam, lparam);
    default:
        break;
    }
    return DefSubclassProc(edit_, message, wparam, lparam);
}

}  // namespace tessarin::win
