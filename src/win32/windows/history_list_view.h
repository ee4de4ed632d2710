#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/main_view.h"
#include "win32/support/unique_resource.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

// The history list: a virtual list view (owner data, check boxes) whose rows are read from the
// store when they are drawn. It serves the display information, the bookmark colours, the purple
// hover frame, check-box clicks, keys on the list and dragging an entry to another row; what they
// do is the App's.
class HistoryListView {
public:
    HistoryListView(App& app, HWND parent, int id);
    ~HistoryListView();
    HistoryListView(const HistoryListView&) = delete;
    HistoryListView& operator=(const HistoryListView&) = delete;

    HWND hwnd() const { return list_; }
    void move(int x, int y, int width, int height);

    // The row count or contents changed.
    void rowsChanged();
    // Selects a row of the store (-1 none) and shows it; a row the search box hides shows no
    // selection.
    void select(int row);
    void redraw() { InvalidateRect(list_, nullptr, FALSE); }
    // The list font from the options, in the given style, for a monitor of `dpi` (0: the system's
    // scale).
    void applyFont(ListFontStyle style, int dpi = 0);
    // The list's menu opens: the hover frame goes.
    void menuOpening();
    // The row under a screen point (-1: none) and the height of a row.
    int rowAt(POINT screen) const;
    int rowHeight() const;

    // WM_NOTIFY from the list; `handled` tells whether it was ours.
    LRESULT onNotify(NMHDR* header, bool& handled);

private:
    // The list control's rows are the rows the search box lets through: this is the one place
    // where a row of the control becomes a row of the store and back.
    int storeRow(int shown) const;
    int shownRow(int row) const;

    static LRESULT CALLBACK subclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT message(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT customDraw(NMLVCUSTOMDRAW* draw);
    void displayInfo(NMLVDISPINFOW* info);
    void clicked(NMITEMACTIVATE* act, bool doubleClick);
    void toggleCheck(int row);  // a row of the store
    void userSelected(int row);
    void beginDrag(int row);
    void endDrag(POINT at);
    void paintFrame(int row, COLORREF colour);
    void applyFrame(int erase, int draw);

    App& app_;
    HWND list_ = nullptr;
    UniqueFont font_;
    bool settingSelection_ = false;
    bool shiftRange_ = false;
    bool clickActivated_ = false;
    bool dragging_ = false;
};

}  // namespace tessarin::win
