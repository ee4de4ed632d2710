#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "base/text.h"

namespace tessarin {

struct FileDialogRequest {
    std::u16string filter;        // "description|pattern|description|pattern..."
    int filterIndex = 1;          // 1-based
    std::filesystem::path initialDir;
    std::u16string presetName;
    std::u16string defaultExt;
};

struct FileDialogResult {
    std::filesystem::path path;
    int filterIndex = 1;
};

// A one-line input box: a title, a prompt, an edit with a preset text, OK and Cancel. A secret
// box masks what is typed (passwords).
struct InputRequest {
    std::u16string title;
    std::u16string prompt;
    std::u16string initial;
    bool secret = false;
};

// A font of the list or the edit box as the settings keep it: a face, a size in points and a colour
// (0x00BBGGRR, or a system colour as the settings file stores it).
struct ColouredFont {
    std::u16string face;
    int size = 0;
    int colour = 0;
    bool operator==(const ColouredFont&) const = default;
};

// Message boxes and common dialogs. Titles may be empty: the box then carries the program's title.
class Dialogs {
public:
    Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;
    virtual ~Dialogs() = default;

    virtual void message(const std::u16string& text, const std::u16string& title = {}) = 0;
    // System-modal OK/Cancel question box: true for OK.
    virtual bool confirm(const std::u16string& text, const std::u16string& title) = 0;
    // The standard error box for errors that no rule names.
    virtual void error(const std::u16string& text) = 0;
    // The standard error box for an exception caught at a handler's boundary.
    void showError(const std::exception& e) { error(errorText(e)); }
    virtual std::optional<FileDialogResult> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) = 0;
    // The typed text, or nothing for Cancel. A secret answer is the caller's to wipe. Dialogs
    // that never ask for input need not offer it: they answer Cancel.
    virtual std::optional<std::u16string> input(const InputRequest& request) { return std::nullopt; }
    // The folder-browse dialog; nothing for Cancel. Dialogs that never browse answer Cancel.
    virtual std::optional<std::filesystem::path> browseFolder(const std::u16string& title,
                                                              const std::filesystem::path& initial) {
        return std::nullopt;
    }
    // The font dialog preset with a font; nothing for Cancel. Dialogs that never ask answer Cancel.
    virtual std::optional<ColouredFont> chooseFont(const ColouredFont& preset) { return std::nullopt; }
};

}  // namespace tessarin
