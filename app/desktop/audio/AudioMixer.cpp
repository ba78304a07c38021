#include "app/desktop/audio/AudioMixer.h"

#include "app/desktop/audio/ClipSynth.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cstring>

namespace desktop {

// Clips are made when a source first plays them: the window that sounds through OpenAL
// never plays through this mixer and need not hold a second copy of every clip.
AudioMixer::AudioMixer(int rate) : rate_(rate) {}

const std::vector<float>& AudioMixer::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) it = clips_.emplace(name, ClipSynth::make(name, rate_)).first;
    return it->second;
}

int AudioMixer::voices() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::follow(engine::Engine& engine) {
    const float listener =
        std::clamp(engine.listener_volume(), 0.0f, 1.0f) * std::clamp(master_, 0.0f, 1.0f);
    std::vector<engine::AudioSource*> playing;
    if (engine.has_scene())
        for (engine::Behaviour* b : engine.scene().behaviours())
            if (auto* a = dynamic_cast<engine::AudioSource*>(b); a && a->playing() && a->is_live())
                playing.push_back(a);
    for (engine::AudioSource* a : playing)
        clip(a->clip); // made outside the lock: the audio thread never waits for synthesis

    std::lock_guard guard(lock_);
    // A new scene's sources may sit where the old one's were: its voices all start afresh.
    if (engine.scene_generation() != generation_) voices_.clear();
    generation_ = engine.scene_generation();
    for (auto& [source, v] : voices_)
        v.still_here = false;
    for (engine::AudioSource* a : playing) {
        auto [it, fresh] = voices_.try_emplace(a, Voice{&clips_.at(a->clip)});
        Voice& v = it->second;
        if (fresh || v.plays != a->plays() || v.clip != &clips_.at(a->clip)) {
            v.clip = &clips_.at(a->clip);
            v.at = 0;
            v.plays = a->plays();
        }
        v.still_here = true;
        v.volume = std::clamp(a->volume, 0.0f, 1.0f) * listener *
                   std::clamp(ClipSynth::is_music(a->clip) ? music_ : effects_, 0.0f, 1.0f);
        v.loop = a->loop;
    }
    std::erase_if(voices_, [](const auto& kv) { return !kv.second.still_here; });
}

void AudioMixer::mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(std::max(frames, 0)));
    std::lock_guard guard(lock_);
    for (auto& [source, v] : voices_) {
        const std::vector<float>& c = *v.clip;
        if (c.empty()) continue;
        for (int i = 0; i < frames; ++i) {
            if (v.at >= c.size()) {
                if (!v.loop) break;
                v.at = 0;
            }
            out[i] += c[v.at++] * v.volume;
        }
    }
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace desktop
