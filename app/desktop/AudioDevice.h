// The sound output: an SDL audio device fed by the mixer. Without a sound device it falls
// back to SDL's dummy driver, and failing that stays silent; it never stops the game.
#pragma once

#include <SDL.h>
#include <string>

namespace desktop {

class AudioMixer;

class AudioDevice {
public:
    explicit AudioDevice(AudioMixer& mixer, int rate);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool open() const { return device_ != 0; }
    // "pulseaudio", "dummy", or "none: WHY"
    const std::string& driver() const { return driver_; }

private:
    bool try_open(int rate);
    static void callback(void* self, Uint8* stream, int bytes);

    AudioMixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::string driver_;
    bool subsystem_ = false;
};

} // namespace desktop
