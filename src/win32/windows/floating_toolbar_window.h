#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "platform/dialogs.h"
#include "shell/floating_toolbar.h"
#include "win32/support/later.h"
#include "win32/support/unique_resource.h"
#include "win32/support/window_class.h"
#include "win32/windows/action_items.h"
#include "win32/windows/window_placement.h"

namespace tessarin::win {

inline constexpr wchar_t FloatingToolbarClass[] = L"TessarinFloatingToolbar";

// The floating toolbar "浮动工具栏": a borderless stay-on-top tool window (no taskbar button) with
// its buttons in a row; dragged by its background. Made hidden the first time it is placed or
// shown; what its buttons do is `FloatingToolbar`'s.
class FloatingToolbarWindow final : public FloatingToolbarView {
public:
    FloatingToolbarWindow(Later<FloatingToolbar> logic, Dialogs& dialogs);
    ~FloatingToolbarWindow() override;
    FloatingToolbarWindow(const FloatingToolbarWindow&) = delete;
    FloatingToolbarWindow& operator=(const FloatingToolbarWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

    void show() override;
    void hide() override;
    Rect bounds() const override;
    void moveTo(Point topLeft) override;
    std::vector<Rect> monitors() const override;
    int dpi() const override;
    Point pointer() const override;
    bool busy() const override;
    bool showing() const override;

private:
    friend FloatingToolbarWindow* windowObject<FloatingToolbarWindow>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<FloatingToolbarWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void create();
    void dropOptionsMenu(HWND button);

    Later<FloatingToolbar> logic_;
    Dialogs& dialogs_;
    ActionItems actions_;
    HWND hwnd_ = nullptr;
    HWND tip_ = nullptr;
    std::unique_ptr<WindowPlacement> placement_;
    UniqueFont font_;
};

}  // namespace tessarin::win
