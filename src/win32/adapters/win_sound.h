#pragma once
#include "platform/sound.h"

namespace tessarin::win {

class WinSound final : public Sound {
public:
    void playWave(const std::filesystem::path& file) override;
    void beep() override;
    void tone(int hertz, int ms) override;
};

}  // namespace tessarin::win
