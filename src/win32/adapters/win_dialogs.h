/*
 * The Dialogs port over Win32 message boxes and common dialogs. Every box and dialog asks owner_
 * for its parent when it opens, and untitled messages and error boxes take appTitle_'s value at
 * that moment. The open and save dialogs share the private fileDialog, whose flag chooses between
 * them.
 */
#pragma once
#include <windows.h>

#include <functional>

#include "platform/dialogs.h"

namespace tessarin::win {

class WinDialogs final : public Dialogs {
public:
    // owner() is asked at each call: the main window may be recreated.
    explicit WinDialogs(std::function<HWND()> owner, std::function<std::u16string()> appTitle)
        : owner_(std::move(owner)), appTitle_(std::move(appTitle)) {}

    void message(const std::u16string& text, const std::u16string& title = {}) override;
    bool confirm(const std::u16string& text, const std::u16string& title) override;
    void error(const std::u16string& text) override;
    std::optional<FileDialogResult> openFile(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
    std::optional<std::u16string> input(const InputRequest& request) override;
    std::optional<std::filesystem::path> browseFolder(const std::u16string& title,
                                                      const std::filesystem::path& initial) override;
    std::optional<ColouredFont> chooseFont(const ColouredFont& preset) override;

private:
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request, bool save);
    std::function<HWND()> owner_;
    std::function<std::u16string()> appTitle_;
};

}  // namespace tessarin::win
