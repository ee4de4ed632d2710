#pragma once
#include <filesystem>
#include <string>
#include <utility>

namespace tessarin {

enum class ListFontStyle { Normal, Bold, Underline };

// What the logic asks of the main window. The list is virtual: it reads its rows from the store,
// so the logic only says what changed.
class MainView {
public:
    MainView() = default;
    MainView(const MainView&) = delete;
    MainView& operator=(const MainView&) = delete;
    virtual ~MainView() = default;

    virtual void rowsChanged() = 0;              // count, order or contents of rows changed
    virtual void selectionChanged(int row) = 0;  // -1: none; the row is scrolled into view
    virtual void viewChanged() = 0;              // history/fixed buttons, list colour and style
    virtual void focusList() = 0;
    virtual bool isMinimized() const = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;

    virtual std::u16string caption() const = 0;
    virtual void setCaption(const std::u16string& text) = 0;

    // The edit box below the list (Memo1).
    virtual std::u16string editText() const = 0;
    virtual void setEditText(const std::u16string& text) = 0;
    virtual std::u16string editSelection() const = 0;

    virtual void setListStyle(ListFontStyle style) = 0;

    virtual void progressShow() = 0;             // reset and show
    virtual void progressStep() = 0;
    virtual void progressHide() = 0;             // hide and reset
    virtual void setBusyCursor(bool busy) = 0;

    // The window as a whole.
    virtual std::pair<int, int> windowSize() const = 0;   // normal width and height, also while minimised
    virtual void resizeWindow(int width, int height) = 0;
    virtual void bringToFront() = 0;                       // shown, restored and in front
    virtual void setIcon(const std::filesystem::path& file) = 0;  // application, window and tray
    virtual void setTitle(const std::u16string& title) = 0;       // application title, caption, tray hint
    virtual void showTrayIcon(bool shown) = 0;
    virtual void fontsChanged() = 0;                       // the list or edit-box font options changed
    virtual void skinChanged() = 0;                        // the skin's or the buttons' colours changed
    virtual void requestClose() = 0;                       // closes the window as the user would
};

// Hourglass for the length of an operation, whichever way it ends.
class BusyCursor {
public:
    explicit BusyCursor(MainView& view) : view_(view) { view_.setBusyCursor(true); }
    ~BusyCursor() { view_.setBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    MainView& view_;
};

}  // namespace tessarin
