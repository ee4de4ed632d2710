#pragma once
#include <windows.h>

#include <memory>

#include "platform/types.h"
#include "platform/main_view.h"
#include "win32/support/unique_resource.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

class EditRow;
class HistoryListView;
class ProgressBar;
class SearchBox;
class ToolRow;

// The controls of the main window's client area: the tool row with the password check box, the
// template picture and the search box; the form-fill panel's delete column; the history list; the
// edit box with its two buttons; the progress bar. Laid out, scaled and kept in step together; the
// clicks and notifications they send to the window are handed to onCommand() and onNotify().
class MainControls {
public:
    // Made in the order the keyboard's Tab goes; `font` is the dialog font of the start.
    MainControls(App& app, HWND window, HFONT font, int dpi);
    ~MainControls();
    MainControls(const MainControls&) = delete;
    MainControls& operator=(const MainControls&) = delete;

    HistoryListView& list() { return *list_; }
    const HistoryListView& list() const { return *list_; }
    EditRow& edit() { return *edit_; }
    ToolRow& tools() { return *tools_; }
    SearchBox& search() { return *search_; }
    ProgressBar& progress() { return *progress_; }
    int rowHeight() const;

    // Over a client area of this size, in the normal shape or the form-fill panel's (whose list
    // keeps `formListHeight`).
    void layout(int width, int height, bool formFill, int formListHeight);
    // A monitor of another scale (WM_DPICHANGED): the controls take a font made for it (the
    // secondary windows keep the start's); their fonts are applied again.
    void rescale(int dpi);
    void setListStyle(ListFontStyle style);
    void fontsChanged();
    // The tool buttons and the edit row's check box show what a command switched.
    void sync();
    // WM_COMMAND: true when a control's click was handled.
    bool onCommand(WPARAM wparam, LPARAM lparam);
    // WM_NOTIFY: the answer.
    LRESULT onNotify(NMHDR* header);

private:
    int dpi_;
    ListFontStyle listStyle_ = ListFontStyle::Normal;
    UniqueFont controlFont_;
    std::unique_ptr<ToolRow> tools_;
    std::unique_ptr<ToolRow> fillPanel_;  // the form-fill panel's left delete panel
    std::unique_ptr<EditRow> edit_;
    std::unique_ptr<HistoryListView> list_;
    std::unique_ptr<SearchBox> search_;
    std::unique_ptr<ProgressBar> progress_;
};

}  // namespace tessarin::win
