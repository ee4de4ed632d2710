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
};

}  // namespace tessarin
