/*
 * Declares four hosts, each implementing one port (PropertyWindow, ControlCommandWindow,
 * PictureWindow or TemplateView) and owning its window through a unique_ptr. The window classes
 * are only forward-declared, which keeps their headers out of this one. For that reason every
 * destructor is declared here and defined in the source file, where the types are complete, as
 * unique_ptr needs. The accessors return null until the window has been made, and
 * TemplateWindowHost overrides the whole TemplateView interface.
 */
#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "platform/pictures.h"
#include "platform/windows.h"
#include "templates/template_view.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

class PropertyDialog;
class ControlCommandDialog;
class PictureWindowFrame;
class TemplateWindow;

// The ports of the main window's secondary windows. Each window is made the first time it is
// shown (the program's logic exists by then) and kept, hidden or shown, for the main window's life.
class PropertyWindowHost final : public PropertyWindow {
public:
    PropertyWindowHost(HWND owner, std::function<App&()> app);
    // Defined out of line because PropertyDialog is incomplete here.
    ~PropertyWindowHost() override;
    void show(int page) override;
    // Null until the first show.
    PropertyDialog* dialog() { return dialog_.get(); }

private:
    HWND owner_;
    // Called only when the dialog is made, once the App exists.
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
    // Only the handle is stored; it is passed on to the dialog when the dialog is made.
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

// The template window "分类模板", made the first time the logic reaches it.
class TemplateWindowHost final : public TemplateView {
public:
    explicit TemplateWindowHost(std::function<App&()> app);
    ~TemplateWindowHost() override;
    TemplateWindow* window() { return window_.get(); }

    void show() override;
    void hide() override;
    void clearTree() override;
    void insertNodes(std::span<const TemplateViewNode> nodes) override;
    void removeNode(NodeKey key) override;
    void setNodeCaption(NodeKey key, const std::u16string& caption) override;
    void setNodeImage(NodeKey key, int image) override;
    void selectNode(NodeKey key) override;
    void expandNode(NodeKey key, bool expand, bool all) override;
    bool nodeExpanded(NodeKey key) const override;
    void editNodeLabel(NodeKey key) override;
    std::u16string nameText() const override;
    void setNameText(const std::u16string& text) override;
    std::u16string dataText() const override;
    void setDataText(const std::u16string& text) override;
    void setDisplayCheck(bool checked) override;
    void setStatusText(const std::u16string& text) override;
    void setTreeFont(const FontChoice& font) override;
    void setDataFont(const FontChoice& font) override;
    std::optional<FontChoice> chooseFont(const FontChoice& preset) override;

private:
    TemplateWindow& made() const;
    std::function<App&()> app_;
    // Mutable so that const forwards can create the window on first use.
    mutable std::unique_ptr<TemplateWindow> window_;
};

}  // namespace tessarin::win
