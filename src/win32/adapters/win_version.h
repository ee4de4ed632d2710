#pragma once
#include <string>

namespace tessarin::win {

// The running Windows version's name ("win7", "win", ...), from the version the kernel reports
// (the compatibility layer would otherwise report an older version).
std::u16string windowsNameOfSystem();

}  // namespace tessarin::win
