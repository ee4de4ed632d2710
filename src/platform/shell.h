#pragma once
#include <optional>
#include <string>

namespace tessarin {

// What a shortcut (".lnk") starts.
struct ShortcutTarget {
    std::u16string path;
    std::u16string arguments;
    std::u16string directory;
    bool operator==(const ShortcutTarget&) const = default;
};

// The Windows shell: opening documents, folders and addresses, and starting programs.
class Shell {
public:
    Shell() = default;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    virtual ~Shell() = default;

    // The shell's "open" verb on a file, folder or address; the shell reports its own errors.
    virtual void openDocument(const std::u16string& target, bool maximised) = 0;
    // Starts a program with a parameter string.
    virtual void run(const std::u16string& program, const std::u16string& parameters, bool maximised) = 0;
    // Starts the program itself again, as a new instance with a normal window.
    virtual void startProgramAgain() = 0;
    // A new window of the file's folder with the file selected.
    virtual void showInFolder(const std::u16string& file) = 0;
    // What a shortcut file points to, without updating the shortcut; nothing when it cannot be
    // resolved.
    virtual std::optional<ShortcutTarget> resolveShortcut(const std::u16string& link) = 0;
    // Opens a shortcut's target with its arguments and working folder, in a normal window.
    virtual void start(const ShortcutTarget& target) = 0;
};

}  // namespace tessarin
