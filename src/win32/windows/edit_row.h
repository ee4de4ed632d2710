#pragma once
#include <windows.h>

#include <string>

#include "win32/support/unique_resource.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

// The main window's controls around its list: the edit box "Memo1" (in the settings' font) with
// the buttons "Button1" and "Button2", and beside the tool row the check box "CheckBox1" and the
// picture "双击打开分类模板". Their clicks are commands of the App; the frame places them.
class EditRow {
public:
    // The picture comes first: the controls keep the order in which the main window made them
    // (the keyboard's Tab goes that way), the edit box and its buttons after the list.
    EditRow(App& app, HWND parent);
    void createEditBox(HFONT font, int dpi);
    EditRow(const EditRow&) = delete;
    EditRow& operator=(const EditRow&) = delete;

    std::u16string text() const;
    void setText(const std::u16string& text);
    std::u16string selection() const;
    // The edit box's font and size of the settings, at this scale.
    void applyFont(int dpi);
    // The buttons' and the check box's font, for a monitor of another scale.
    void setControlFont(HFONT font);
    // The check box shows the password mode.
    void sync();
    // WM_COMMAND of its controls: true when it was theirs.
    bool onCommand(WPARAM wparam);

    HWND memo = nullptr;
    HWND addButton = nullptr;
    HWND clearButton = nullptr;
    HWND passwordBox = nullptr;
    HWND templatePicture = nullptr;

private:
    App& app_;
    HWND parent_;
    HWND templatePictureTip_ = nullptr;
    UniqueIcon templateIcon_;
    UniqueFont editFont_;
};

}  // namespace tessarin::win
