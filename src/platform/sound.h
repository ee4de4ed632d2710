#pragma once
#include <filesystem>

namespace tessarin {

class Sound {
public:
    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    virtual ~Sound() = default;
    // Plays a wave file asynchronously; the caller has checked that it exists.
    virtual void playWave(const std::filesystem::path& file) = 0;
    virtual void beep() = 0;                     // the default system beep
    virtual void tone(int hertz, int ms) = 0;    // a blocking beep of a given pitch
};

}  // namespace tessarin
