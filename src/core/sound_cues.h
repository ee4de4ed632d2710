#pragma once
#include <filesystem>
#include <string_view>

#include "platform/sound.h"

namespace tessarin {

// Plays the program's wave files from its sound folder; a missing file is silent.
class SoundCues {
public:
    SoundCues(Sound& sound, std::filesystem::path folder) : sound_(sound), folder_(std::move(folder)) {}
    void play(std::u16string_view name) { playFile(folder_ / std::filesystem::path(name)); }
    void playFile(const std::filesystem::path& file) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) sound_.playWave(file);
    }
    Sound& sound() { return sound_; }

private:
    Sound& sound_;
    std::filesystem::path folder_;
};

}  // namespace tessarin
