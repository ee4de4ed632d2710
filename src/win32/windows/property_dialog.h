#pragma once
#include <windows.h>

#include <array>
#include <vector>

#include "core/property_dialog_logic.h"
#include "platform/dialogs.h"
#include "platform/windows.h"
#include "win32/support/later.h"
#include "win32/support/unique_resource.h"
#include "win32/support/window_class.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

// The property dialog "属性设置": a stay-on-top window with six pages on a tab control. It shows
// the options as PropertyFields and applies them through the App's "确定" rules (the App's own
// options are what it serves). Made the first time it is shown.
class PropertyDialog final : public PropertyWindow {
public:
    PropertyDialog(Later<App> app, Dialogs& dialogs, HWND owner);
    ~PropertyDialog() override;
    PropertyDialog(const PropertyDialog&) = delete;
    PropertyDialog& operator=(const PropertyDialog&) = delete;

    // Fills the controls from the options and shows the dialog; page -1 keeps the current page.
    void show(int page) override;
    // Null until the dialog has been shown.
    HWND hwnd() const { return hwnd_; }

    // Automation and tests: the fields as the controls hold them, and the two buttons.
    PropertyFields read() const;
    void fill(const PropertyFields& fields);
    void pressOk();
    void pressCancel();

private:
    // The controls of the continuous paste page and of its twin, the continuous copy page.
    struct KeyPage {
        HWND on, hotkey, alt, block, step, autoTab, tabKey;
    };

    friend PropertyDialog* windowObject<PropertyDialog>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<PropertyDialog>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void create();
    void createControls();
    HWND control(int page, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id = 0);
    KeyPage keyPage(int page, const wchar_t* onText, const wchar_t* autoTabText, const wchar_t* stepText, int idBase);
    void selectPage(int page);
    void mirror(int id, int code);
    void setPreview(const std::u16string& iconFile);
    void browseIcon();

    Later<App> app_;
    Dialogs& dialogs_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND tab_ = nullptr;
    UniqueFont font_;
    UniqueIcon preview_;
    int page_ = 0;
    bool mirroring_ = false;
    std::array<std::vector<HWND>, 6> pages_;
    HWND textLength_ = nullptr, iconFile_ = nullptr, previewBox_ = nullptr, title_ = nullptr, tray_ = nullptr;
    KeyPage paste_{}, copy_{};
    HWND copySelectAll_ = nullptr, wrap_ = nullptr, columns_ = nullptr, action_ = nullptr;
};

}  // namespace tessarin::win
