// The game's sounds, made when first played from short procedural waveforms instead of files:
// click, typing, door, pick, lock, glass, alarm, crying, complete, the two music loops, a
// footstep and the room's quiet tone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class ClipSynth {
public:
    static constexpr int kRate = 44100;

    // Mono samples in -1..1. An unknown name gets a short neutral beep.
    static std::vector<float> make(std::string_view name, int rate = kRate);
    static const std::vector<std::string>& names();
    // One of the music loops, which the music volume sets apart from the effects.
    static bool is_music(std::string_view name);
};

} // namespace desktop
