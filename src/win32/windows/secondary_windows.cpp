/*
 * Implements the platform's window ports by making each real window lazily and then forwarding
 * calls to it. Each host keeps its owner, sometimes a font, and a callable that returns the App;
 * the callable is invoked only when a window is made, or when a command is added, so the App must
 * exist by then. The control-command host supplies a callback that adds a word and count through
 * the command adder and reports exceptions through the error dialog, so they do not escape the
 * window's message handling. The template host routes every call, queries included, through
 * made(), so any call creates the window. Picture slot changes are dropped while no picture window
 * exists.
 */
#include "win32/windows/secondary_windows.h"

#include "app/app.h"
#include "win32/windows/control_command_dialog.h"
#include "win32/windows/picture_window.h"
#include "win32/windows/property_dialog.h"
#include "win32/windows/template_window.h"

namespace tessarin::win {

PropertyWindowHost::PropertyWindowHost(HWND owner, std::function<App&()> app) : owner_(owner), app_(std::move(app)) {}

PropertyWindowHost::~PropertyWindowHost() = default;

void PropertyWindowHost::show(int page) {
    // The dialog is made once and kept; later calls only show it again.
    if (!dialog_) dialog_ = std::make_unique<PropertyDialog>(app_(), owner_);
    dialog_->show(page);
}

ControlCommandWindowHost::ControlCommandWindowHost(HWND owner, HFONT font, std::function<App&()> app)
    : owner_(owner), font_(font), app_(std::move(app)) {}

ControlCommandWindowHost::~ControlCommandWindowHost() = default;

void ControlCommandWindowHost::show() {
    if (!dialog_) {
        dialog_ = std::make_unique<ControlCommandDialog>(owner_, font_, [this](const std::u16string& word,
                                                                               const std::u16string& count) {
            // The App is fetched when the command is added, not when the dialog is made.
            App& app = app_();
            try {
                app.pasteAutomation().commandAdder().add(word, count);
            } catch (const std::exception& e) {
                app.ports().dialogs.showError(e);
            }
        });
    }
    dialog_->show();
}

PictureWindowHost::PictureWindowHost(HWND owner, HFONT font, std::function<App&()> app)
    : owner_(owner), font_(font), app_(std::move(app)) {}

PictureWindowHost::~PictureWindowHost() = default;

void PictureWindowHost::show() {
    if (!window_) window_ = std::make_unique<PictureWindowFrame>(app_(), owner_, font_);
    window_->show();
}

void PictureWindowHost::slotsChanged() {
    // With no window yet there is nothing to refresh; the window reads the slots when it is made.
    if (window_) window_->slotsChanged();
}

TemplateWindowHost::TemplateWindowHost(std::function<App&()> app) : app_(std::move(app)) {}

TemplateWindowHost::~TemplateWindowHost() = default;

TemplateWindow& TemplateWindowHost::made() const {
    // window_ is mutable, so const queries such as nodeExpanded can create the window too.
    if (!window_) window_ = std::make_unique<TemplateWindow>(app_());
    return *window_;
}

void TemplateWindowHost::show() { made().show(); }
void TemplateWindowHost::hide() { made().hide(); }
void TemplateWindowHost::clearTree() { made().clearTree(); }
void TemplateWindowHost::insertNodes(std::span<const TemplateViewNode> nodes) { made().insertNodes(nodes); }
void TemplateWindowHost::removeNode(NodeKey key) { made().removeNode(key); }
void TemplateWindowHost::setNodeCaption(NodeKey key, const std::u16string& caption) {
    made().setNodeCaption(key, caption);
}
void TemplateWindowHost::setNodeImage(NodeKey key, int image) { made().setNodeImage(key, image); }
void TemplateWindowHost::selectNode(NodeKey key) { made().selectNode(key); }
void TemplateWindowHost::expandNode(NodeKey key, bool expand, bool all) { made().expandNode(key, expand, all); }
bool TemplateWindowHost::nodeExpanded(NodeKey key) const { return made().nodeExpanded(key); }
void TemplateWindowHost::editNodeLabel(NodeKey key) { made().editNodeLabel(key); }
std::u16string TemplateWindowHost::nameText() const { return made().nameText(); }
void TemplateWindowHost::setNameText(const std::u16string& text) { made().setNameText(text); }
std::u16string TemplateWindowHost::dataText() const { return made().dataText(); }
void TemplateWindowHost::setDataText(const std::u16string& text) { made().setDataText(text); }
void TemplateWindowHost::setDisplayCheck(bool checked) { made().setDisplayCheck(checked); }
void TemplateWindowHost::setStatusText(const std::u16string& text) { made().setStatusText(text); }
void TemplateWindowHost::setTreeFont(const FontChoice& font) { made().setTreeFont(font); }
void TemplateWindowHost::setDataFont(const FontChoice& font) { made().setDataFont(font); }
std::optional<FontChoice> TemplateWindowHost::chooseFont(const FontChoice& preset) {
    return made().chooseFont(preset);
}

}  // namespace tessarin::win
