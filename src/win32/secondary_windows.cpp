/*
 * Hosts that stand in for the property, control-command and picture windows. Each host builds its
 * real window on the first show, from the App returned by the function it holds, and reuses it
 * afterwards. Calls that arrive before that first show, such as slotsChanged, do nothing.
 */
#include "win32/secondary_windows.h"

#include "app/app.h"
#include "win32/control_command_dialog.h"
#include "win32/picture_window.h"
#include "win32/property_dialog.h"

namespace tessarin::win {

PropertyWindowHost::PropertyWindowHost(HWND owner, std::function<App&()> app) : owner_(owner), app_(std::move(app)) {}

PropertyWindowHost::~PropertyWindowHost() = default;

void PropertyWindowHost::show(int page) {
    // app_ is called only here, at the first show, so the App must exist by then; later shows
    // reuse the same dialog.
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
            App& app = app_();
            // A failure while adding is shown as an error box through the App's dialogs port
            // instead of leaving the dialog's callback.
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
    if (window_) window_->slotsChanged();
}

}  // namespace tessarin::win
