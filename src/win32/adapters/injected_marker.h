#pragma once
#include <cstdint>

namespace tessarin {

// dwExtraInfo of every key event the program injects ("TESS"), so that its own keyboard hooks
// can tell those events from the user's.
inline constexpr std::uintptr_t InjectedMarker = 0x54455353;

}  // namespace tessarin
