/*
 * Turns the scene's state each frame into OpenAL voices and hands the mixed samples to whoever
 * asks for them. The frame path matches live audio sources to kept voices, then starts one-shot
 * clips for footsteps and the near cue; the render path pulls stereo frames out of the loopback
 * device. Both take the same lock, and the private helpers expect it to be held already. Clips are
 * synthesised once by name and kept as buffers. A null context means that opening failed, and the
 * public calls then do nothing or give silence.
 */
#include "app/desktop/audio/SpatialAudio.h"

#include "app/desktop/audio/ClipSynth.h"
#include "app/desktop/pages/NearCue.h"
#include "app/desktop/render/SceneShapes.h"
#include "app/desktop/render/SightCone.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"

#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace desktop {
namespace {

// The engine's frame has z forward; OpenAL's looks down -z: mirror z both ways.
glm::vec3 to_al(glm::vec3 v) {
    // Positions and directions both go through this mirror, so left and right stay as they were:
    // (1, 2, 3) becomes (1, 2, -3).
    return {v.x, v.y, -v.z};
}

using RenderSamples = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);

} // namespace

// Ends either with a current context or with device and context both null and the reason in why_,
// so the other methods need to test only context_.
SpatialAudio::SpatialAudio(int rate) : rate_(rate) {
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL (Emscripten's, on Web Audio) has no loopback device: it plays the
    // voices itself, placed by Web Audio's panners, with no limiter.
    device_ = alcOpenDevice(nullptr);
    context_ = device_ ? alcCreateContext(device_, nullptr) : nullptr;
    if (!context_ || !alcMakeContextCurrent(context_)) {
        why_ = "no OpenAL context";
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        if (device_) alcCloseDevice(device_);
        device_ = nullptr;
        return;
    }
    plays_itself_ = true;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    listen({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    return;
#endif
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        why_ = "no ALC_SOFT_loopback";
        return;
    }
    // Extension functions are not linked; they are looked up by name at run time, and a null
    // result falls into the no-device branch below.
    auto open_loopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    device_ = open_loopback ? open_loopback(nullptr) : nullptr;
    if (!device_) {
        why_ = "no loopback device";
        return;
    }
    std::vector<ALCint> attributes = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
        ALC_FLOAT_SOFT,           ALC_FREQUENCY,   rate};
    // The library's limiter instead of a hard clamp at full scale.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    // No effects: every voice the context makes ready would otherwise carry two sends.
    attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0, 0});
    // The list is read as key and value pairs up to a zero, so the insert that carries the closing
    // 0 must stay the last one.
    context_ = alcCreateContext(device_, attributes.data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        why_ = "no OpenAL context";
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return;
    }
    // Stays null when the device plays by itself, and render() then leaves its buffer silent.
    render_ = alcGetProcAddress(device_, "alcRenderSamplesSOFT");
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    listen({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
}

// Sources go before buffers because OpenAL refuses to delete a buffer that a source still uses,
// and the context is released before it is destroyed.
SpatialAudio::~SpatialAudio() {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    for (auto& [source, v] : voices_)
        alDeleteSources(1, &v.source);
    for (ALuint s : shots_)
        alDeleteSources(1, &s);
    if (tone_) alDeleteSources(1, &tone_);
    for (auto& [name, b] : buffers_)
        alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Synthesises a clip on its first use and returns the cached buffer afterwards; buffers live until
// the destructor, so a first play costs the synthesis on the frame loop.
ALuint SpatialAudio::buffer(const std::string& clip) {
    auto it = buffers_.find(clip);
    if (it != buffers_.end()) return it->second;
    const std::vector<float> samples = ClipSynth::make(clip, rate_);
    std::vector<ALshort> pcm(samples.size());
    // The clamp keeps the cast within 16 bits: 0.5 becomes 16383, and 1.3 is held at 32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<ALshort>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), rate_);
    return buffers_.emplace(clip, b).first->second;
}

// With the inverse clamped model, gain is reference / (reference + rolloff * (distance -
// reference)). At the defaults a source is at full volume up to 2 m, at half at 4 m, and stays at
// 0.05 from 40 m on.
ALuint SpatialAudio::new_source() {
    ALuint s = 0;
    alGenSources(1, &s);
    alSourcef(s, AL_REFERENCE_DISTANCE, kReference);
    alSourcef(s, AL_MAX_DISTANCE, kFarthest);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    return s;
}

void SpatialAudio::place(ALuint source, glm::vec3 position, bool at_listener) {
    // Music and interface sounds have no place: they play at the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, at_listener ? AL_TRUE : AL_FALSE);
    const glm::vec3 p = at_listener ? glm::vec3(0) : to_al(position);
    alSource3f(source, AL_POSITION, p.x, p.y, p.z);
}

// Takes the lock and leaves the work to listen(); follow() calls listen() directly because the
// mutex is not recursive and it already holds it.
void SpatialAudio::set_listener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    if (!context_) return;
    std::lock_guard guard(lock_);
    listen(position, forward, up);
}

void SpatialAudio::listen(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 p = to_al(position), f = to_al(forward), u = to_al(up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
    // The master volume is applied here, on the listener, and not per voice, so a change is heard
    // from the next listen() call.
    alListenerf(AL_GAIN, std::clamp(master_, 0.0f, 1.0f));
}

void SpatialAudio::play_at(const std::string& clip, glm::vec3 position, float volume) {
    if (!context_) return;
    std::lock_guard guard(lock_);
    shot(clip, position, volume);
}

// Starts a clip that nobody follows afterwards: its place and gain are fixed here, and
// reap_shots() frees the source once it has ended.
void SpatialAudio::shot(const std::string& clip, glm::vec3 position, float volume, float reference,
                        float rolloff) {
    reap_shots();
    const ALuint s = new_source();
    alSourcef(s, AL_REFERENCE_DISTANCE, reference);
    alSourcef(s, AL_ROLLOFF_FACTOR, rolloff);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(clip)));
    alSourcef(s, AL_GAIN, std::max(volume, 0.0f) * std::clamp(effects_, 0.0f, 1.0f));
    place(s, position, false);
    alSourcePlay(s);
    shots_.push_back(s);
}

// Anything not playing counts as finished, so a shot may join the list only after alSourcePlay.
void SpatialAudio::reap_shots() {
    std::erase_if(shots_, [](ALuint s) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
        alDeleteSources(1, &s);
        return true;
    });
}

std::vector<float> SpatialAudio::render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    render(out.data(), frames);
    return out;
}

void SpatialAudio::render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * frames, 0.0f);
    if (!context_) return;
    std::lock_guard guard(lock_);
    // This call also moves the loopback device's time on: voices advance, and shots come to their
    // end, only as frames are rendered.
    if (render_) reinterpret_cast<RenderSamples>(render_)(device_, out, frames);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] *= kTrim;
}

// Measures each walker's straight distance from where the last step sounded, not the path walked.
// At 0.25 m a frame the third frame reaches 0.75 m, which passes kStride and sounds a step.
void SpatialAudio::steps(engine::Engine& engine) {
    // Whoever walks the floor steps: the player, and every figure (the teacher).
    for (const engine::SceneObject* w : engine.scene().objects()) {
        if (!w->active()) continue;
        if (w->tag() != "Player") {
            const auto* s = w->get<engine::Shape>();
            if (!s || !s->is_live() || !SceneShapes::is_figure(*s)) continue;
        }
        const glm::vec3 at = w->position();
        // A walker seen for the first time is entered at its present place, so its distance is
        // zero and it makes no sound yet.
        auto it = walked_from_.try_emplace(w, at).first;
        glm::vec3 flat = at - it->second;
        const float climbed = std::abs(flat.y);
        flat.y = 0;
        // A jump across the house is a scene's placing, not a walk.
        if (glm::length(flat) > 3.0f || climbed > 1.0f)
            it->second = at;
        else if (glm::length(flat) >= kStride) {
            if (w->tag() == "Player")
                shot("footstep", at, kStepVolume);
            else
                shot("footstep", at, kHerStepVolume, kHerStepReference, kHerStepRolloff);
            it->second = at;
        }
    }
}

// Drops the old scene's voices first, even when no new scene is there, then updates the listener,
// the voices, the room tone, the footsteps and the near cue.
void SpatialAudio::follow(engine::Engine& engine) {
    if (!context_) return;
    std::lock_guard guard(lock_);
    alcMakeContextCurrent(context_);
    // A new scene's sources and walkers may sit where the old one's were: all start afresh.
    if (engine.scene_generation() != generation_) {
        for (auto& [source, v] : voices_)
            alDeleteSources(1, &v.source);
        voices_.clear();
        walked_from_.clear();
        cue_on_ = false;
        // Far enough in the past that the new scene's first cue is not held back by kNearRearm.
        cue_off_since_ = -1e9;
        generation_ = engine.scene_generation();
    }
    if (!engine.has_scene()) return;
    if (const engine::Camera* camera = engine::Camera::active(engine.scene())) {
        const glm::quat turn = camera->object().rotation();
        listen(camera->object().position(), turn * glm::vec3(0, 0, 1), turn * glm::vec3(0, 1, 0));
    }
    const float listener = std::clamp(engine.listener_volume(), 0.0f, 1.0f);
    // Every voice is marked as gone, the loop below clears the mark for sources still playing, and
    // whatever stays marked is deleted after it.
    for (auto& [source, v] : voices_)
        v.still_here = false;
    for (engine::Behaviour* b : engine.scene().behaviours()) {
        auto* a = dynamic_cast<engine::AudioSource*>(b);
        if (!a || !a->playing() || !a->is_live()) continue;
        auto [it, fresh] = voices_.try_emplace(a);
        Voice& v = it->second;
        if (fresh) v.source = new_source();
        v.still_here = true;
        // A source stopped and played again between two frames still has its voice here; only the
        // changed play count shows that it must start over. The stop comes first because OpenAL
        // does not let a playing source change its buffer.
        if (fresh || v.plays != a->plays() || v.clip != a->clip) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer(a->clip)));
            v.plays = a->plays();
            v.clip = a->clip;
            alSourcePlay(v.source);
        }
        const float part = ClipSynth::is_music(a->clip) ? music_ : effects_;
        // Volume, loop and place are set anew each frame, so changes reach a voice that is already
        // sounding. A volume of 0.8 with the listener at 0.5 and effects at 0.5 gives a gain of
        // 0.2.
        alSourcef(v.source, AL_GAIN,
                  std::clamp(a->volume, 0.0f, 1.0f) * listener * std::clamp(part, 0.0f, 1.0f));
        alSourcei(v.source, AL_LOOPING, a->loop ? AL_TRUE : AL_FALSE);
        // Looping sounds (the music) are everywhere; the rest come from their objects.
        place(v.source, a->object().position(), a->loop);
    }
    std::erase_if(voices_, [](auto& kv) {
        if (kv.second.still_here) return false;
        alDeleteSources(1, &kv.second.source);
        return true;
    });
    // Made on the first frame that has a scene and left alone when scenes change, so the tone
    // loops on without a gap.
    if (!tone_) {
        tone_ = new_source();
        alSourcei(tone_, AL_BUFFER, static_cast<ALint>(buffer("room_tone")));
        alSourcei(tone_, AL_LOOPING, AL_TRUE);
        place(tone_, {0, 0, 0}, true);
        alSourcePlay(tone_);
    }
    alSourcef(tone_, AL_GAIN, kRoomTone * listener * std::clamp(effects_, 0.0f, 1.0f));
    steps(engine);
    near_cue(engine);
    // shot() reaps too, but only when a new one starts; this frees finished sources in quiet
    // stretches.
    reap_shots();
}

// Sounds when the cue turns on, not while it lasts, and only after kNearRearm seconds of game time
// without it. If it goes off at 10 s and returns at 11 s, it stays silent however long it then
// lasts; off at 12 s and back at 14 s, it sounds.
void SpatialAudio::near_cue(engine::Engine& engine) {
    const engine::Camera* camera = engine::Camera::active(engine.scene());
    const NearCue cue = camera && SightCone::in_play(*camera)
                            ? NearCue::of(engine.scene(), engine.physics())
                            : NearCue{};
    const double now = engine::ticks_to_seconds(engine.time().now());
    if (cue.on() && !cue_on_ && now - cue_off_since_ >= kNearRearm)
        shot("near", cue.from, kNearVolume);
    if (!cue.on() && cue_on_) cue_off_since_ = now;
    cue_on_ = cue.on();
}

} // namespace desktop
