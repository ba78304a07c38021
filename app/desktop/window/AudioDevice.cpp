/*
 * Opens an SDL output that pulls its samples from the feed through a callback. The constructor
 * makes up to two attempts, the second on the dummy driver, and subsystem_ and device_ record how
 * far an attempt got, so that cleanup undoes just that much.
 */
#include "app/desktop/window/AudioDevice.h"

#include <cstdlib>
#include <filesystem>

namespace desktop {
namespace {

// No sound card and no sound server: asking the real drivers only fills the terminal with
// their complaints.
bool nothing_to_play_on() {
#ifdef __EMSCRIPTEN__
    return false; // the browser's Web Audio, always there
#endif
    // A driver named in the environment is tried as it is, without looking for hardware.
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/snd", ec)) return false;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        for (const char* server : {"/pulse/native", "/pipewire-0"})
            if (fs::exists(std::string(run) + server, ec)) return false;
    return !std::getenv("PULSE_SERVER");
}

} // namespace

AudioDevice::AudioDevice(Feed feed, int rate, int channels)
    : feed_(std::move(feed)), channels_(channels) {
    if (nothing_to_play_on()) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (try_open(rate, channels)) return;
    // Copied now, since the second attempt may replace SDL's error; it ends up in driver_ if both
    // fail.
    const std::string why = SDL_GetError();
    // No sound card or server: the dummy driver keeps the audio clock running.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    // SDL reads this when the audio subsystem starts, hence the shutdown before it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (try_open(rate, channels)) return;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    driver_ = "none: " + why;
}

bool AudioDevice::try_open(int rate, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{}, got{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    // With no changes allowed, SDL converts to the device's format itself, so the callback can
    // count on the wanted one.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) return false;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "?";
    // SDL opens devices paused; the callback runs from here on.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // For stereo, 8192 bytes are 2048 floats, or 1024 frames.
    const int floats = bytes / static_cast<int>(sizeof(float));
    device->feed_(reinterpret_cast<float*>(stream), floats / device->channels_);
}

AudioDevice::~AudioDevice() {
    // Closed first, so that the callback has ended before feed_ is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace desktop
