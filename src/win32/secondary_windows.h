#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "platform/pictures.h"
#include "platform/windows.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

class PropertyDialog;
class ControlCommandDialog;
class PictureWindowFrame;

// The ports of the main window's secondary windows. Each window is made the first time it is
// shown (the program's logic exists by then) and kept, hidden or shown, for the main window's life.
class PropertyWindowHost final : public PropertyWindow {
public:
    PropertyWindowHost(HWND owner, std::function<App&()> app);
    ~PropertyWindowHost() override;
    void show(int page) override;
    PropertyDialog* dialog() { return dialog_.get(); }

private:
    HWND owner_;
    std::function<App&()> app_;
    std::unique_ptr<PropertyDialog> dialog_;
};

class ControlCommandWindowHost final : public ControlCommandWindow {
public:
    ControlCommandWindowHost(HWND owner, HFONT font, std::function<App&()> app);
    ~ControlCommandWindowHost() override;
    void show() override;
    ControlCommandDialog* dialog() { return dialog_.get(); }

private:
    HWND owner_;
    HFONT font_;
    std::function<App&()> app_;
    std::unique_ptr<ControlCommandDialog> dialog_;
};

// The picture window "查看剪切板中的图片数据".
class PictureWindowHost final : public PictureWindow {
public:
    PictureWindowHost(HWND owner, HFONT font, std::function<App&()> app);
    ~PictureWindowHost() override;
    void show() override;
    void slotsChanged() override;
    PictureWindowFrame* window() { return window_.get(); }

private:
    HWND owner_;
    HFONT font_;
    std::function<App&()> app_;
    std::unique_ptr<PictureWindowFrame> window_;
};

}  // namespace tessarin::win
