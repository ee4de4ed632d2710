#pragma once
// One running instance per AppFolder: two instances in one folder would both record, and the
// last to close would write its exit record and settings over the other's.
#include <string>
#include <string_view>

namespace tessarin {

// Given to the instance that "重启动本程序" starts: it waits for the closing one to end instead of
// handing over to it.
inline constexpr std::u16string_view kRestartSwitch = u"/restart";

// The name of the lock that the folder's running instance holds: the user session's namespace,
// the program's name and a hash of the folder's full path (a lock name cannot hold the path's
// backslashes). The caller passes the path as the system spells it, in capitals, so that two
// spellings of one folder give one name.
std::u16string instanceLockName(std::u16string_view folderPathInCapitals);

// Whether the program's arguments hold the restart switch (in any case).
bool hasRestartSwitch(std::u16string_view arguments);

}  // namespace tessarin
