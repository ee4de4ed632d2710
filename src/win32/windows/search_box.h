#pragma once
#include <windows.h>

namespace tessarin {
class App;
}

namespace tessarin::win {

// The search box above the list: what is typed filters the rows the list shows (the App's list
// search), Esc clears it, Enter uses the first row it shows, the down arrow goes to the list.
class SearchBox {
public:
    // At 96 dots per inch.
    static constexpr int Width = 260;

    SearchBox(App& app, HWND parent, HFONT font, int id, HWND list);
    ~SearchBox();
    SearchBox(const SearchBox&) = delete;
    SearchBox& operator=(const SearchBox&) = delete;

    HWND hwnd() const { return edit_; }
    void move(int x, int y, int width, int height);
    void setFont(HFONT font) { SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }
    // WM_COMMAND of the parent; false when it is not the box's.
    bool onCommand(WPARAM wparam, LPARAM lparam);

private:
    static LRESULT CALLBACK subclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT message(UINT message, WPARAM wparam, LPARAM lparam);

    App& app_;
    HWND edit_ = nullptr;
    HWND list_;
};

}  // namespace tessarin::win
