// The sound output: an SDL audio device fed float frames on its own thread (by OpenAL's
// rendering, or the plain mixer). Without a sound device it falls back to SDL's dummy
// driver, and failing that stays silent; it never stops the game.
#pragma once

#include <SDL.h>
#include <functional>
#include <string>

namespace desktop {

class AudioDevice {
public:
    // Fills `frames` frames of `channels` interleaved floats.
    using Feed = std::function<void(float* out, int frames)>;
    AudioDevice(Feed feed, int rate, int channels);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool open() const { return device_ != 0; }
    // "pulseaudio", "dummy", or "none: WHY"
    const std::string& driver() const { return driver_; }

private:
    bool try_open(int rate, int channels);
    static void callback(void* self, Uint8* stream, int bytes);

    Feed feed_;
    int channels_ = 1;
    SDL_AudioDeviceID device_ = 0;
    std::string driver_;
    bool subsystem_ = false;
};

} // namespace desktop
