#pragma once
// Fakes of the quick menu's and the auto-login menu's ports: global hotkeys, pop-up menus, the
// system's data protection and the form-fill shapes of the main window.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/data_protection.h"
#include "platform/form_fill_view.h"
#include "fakes/fake_global_hotkeys.h"
#include "platform/popup_menus.h"

namespace tessarin::fakes {

// Pop-up menus: where they were shown, what they listed, and the choices the test scripted.
class FakePopupMenus final : public PopupMenus {
public:
    void showTrayMenu(Point at) override {
        trayMenus.push_back(at);
        if (onTrayMenu) onTrayMenu();
    }
    void showQuickPopup(Point at) override { quickPopups.push_back(at); }
    int choose(const std::vector<std::u16string>& captions, Point at) override {
        menus.push_back(captions);
        menuPoints.push_back(at);
        if (onChoose) onChoose();
        if (choices.empty()) return -1;
        const int c = choices.front();
        choices.pop_front();
        return c;
    }
    std::vector<Point> trayMenus;
    std::vector<Point> quickPopups;
    std::function<void()> onTrayMenu;  // what the user does in the tray menu
    std::vector<std::vector<std::u16string>> menus;
    std::vector<Point> menuPoints;
    std::deque<int> choices;  // -1: dismissed
    std::function<void()> onChoose;  // what the system does while the menu is open
};

// Reversible and recognisable: "sealed:" and the bytes reversed. Another user's value (or a
// damaged one) lacks the mark and cannot be read back.
class FakeDataProtection final : public DataProtection {
public:
    std::optional<std::string> protect(const std::string& plain) override {
        if (refuse) return std::nullopt;
        return "sealed:" + std::string(plain.rbegin(), plain.rend());
    }
    std::optional<std::string> unprotect(const std::string& sealed) override {
        if (sealed.rfind("sealed:", 0) != 0) return std::nullopt;
        const std::string body = sealed.substr(7);
        return std::string(body.rbegin(), body.rend());
    }
    bool refuse = false;
};

// The main window's shapes: the panel's measures follow the shape it was given.
class FakeFormFillView final : public FormFillView {
public:
    WindowMeasures measures() const override { return now; }
    bool isMaximized() const override { return maximized; }
    void restoreFromMaximized() override { maximized = false; }
    void showFormFillShape(const WindowShape& shape) override {
        formShapes.push_back(shape);
        take(shape);
    }
    void showNormalShape(const WindowShape& shape) override {
        normalShapes.push_back(shape);
        take(shape);
    }
    void setStayOnTop(bool on) override { topmost = on; }
    void setEdgeAutoHide(bool on) override { edgeHide = on; }
    void slideIntoEdge() override { ++slides; }
    void hideWindow() override {
        hidden = true;
        ++hides;
    }
    void showWindow() override { hidden = false; }
    int listRowAt(Point p) const override { return rowAt ? rowAt(p) : -1; }
    int listRowHeight() const override { return rowHeight; }

    WindowMeasures now{900, 640, 420, 900, 0, 30};
    bool maximized = false;
    bool topmost = false;
    bool edgeHide = false;
    bool hidden = false;
    int hides = 0;
    int slides = 0;
    int rowHeight = 16;
    std::function<int(Point)> rowAt;
    std::vector<WindowShape> formShapes, normalShapes;

private:
    void take(const WindowShape& shape) {
        now.panelWidth += shape.width - now.windowWidth;
        now.windowWidth = shape.width;
        now.windowHeight = shape.height;
        now.listHeight = shape.listHeight;
    }
};

}  // namespace tessarin::fakes
