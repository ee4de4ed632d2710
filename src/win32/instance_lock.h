#pragma once
// One running instance per AppFolder (see core/single_instance.h): the lock the running instance
// holds, handing a second start over to it, and the start of a restarted instance.
#include <windows.h>

#include <filesystem>
#include <string>

namespace tessarin::win {

inline constexpr wchar_t kMainWindowClass[] = L"TessarinMainWindow";

// The folder's full path as the system spells it (long names, links resolved), in capitals.
std::u16string folderKey(const std::filesystem::path& folder);

// Holds the lock of one AppFolder until it is destroyed (or the process ends: a killed instance
// leaves the lock to the next start).
class InstanceLock {
public:
    // Takes the folder's lock, waiting up to `waitMs` for the instance that holds it to end.
    // Without a lock object (a name the system refuses) the program runs unguarded: refusing to
    // start would be worse.
    explicit InstanceLock(const std::filesystem::path& folder, DWORD waitMs);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another instance of the folder runs (and did not end within the wait).
    bool held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

// The main window of the instance running from `folder`, brought to the front (restored when
// minimised, shown when hidden). Waits up to `waitMs` for that instance to create its window.
// False when none appeared.
bool bringRunningInstanceToFront(const std::filesystem::path& folder, DWORD waitMs);

}  // namespace tessarin::win
