#pragma once
#include <string>

namespace tessarin {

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
};

}  // namespace tessarin
