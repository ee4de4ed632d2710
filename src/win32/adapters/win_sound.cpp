#include "win32/adapters/win_sound.h"

#include <windows.h>
#include <mmsystem.h>

namespace tessarin::win {

void WinSound::playWave(const std::filesystem::path& file) {
    PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void WinSound::beep() { MessageBeep(MB_OK); }

void WinSound::tone(int hertz, int ms) { Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(ms)); }

}  // namespace tessarin::win
