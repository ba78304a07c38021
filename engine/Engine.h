// The engine: the loaded scene, time, the queue of delayed calls, the services, and the
// frame loop. One frame, in this order:
//
//   1. A scene load requested during the previous frame happens: the old scene and all
//      its deferred work (delayed calls, routines, video results) go, every class-level
//      reference into it is cleared; the new scene's active objects wake.
//   2. Time advances: unscaled frame time (clamped to 1/3 s), scaled by the time scale.
//   3. Fixed steps (0.02 s each) for the accumulated scaled time: `fixed_update` of
//      started behaviours, then the physics step (character motors, triggers, contacts).
//   4. Behaviours that are live and have not started, start.
//   5. `update` of every live, started behaviour, in scene order (an idle one passed over).
//   6. Due delayed calls and routine resumptions, in due order; then routines waiting
//      for the next frame; then rewarded-video results that have come.
//   7. Navigation agents move.
//   8. The desktop app draws and plays sound (outside the engine).
//
// An object activated during step 5 or 6 therefore starts in step 4 of the next frame.
#pragma once

#include "engine/audio/BackgroundMusic.h"
#include "engine/core/AdResult.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "engine/profile/ProfileStore.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

struct EngineConfig {
    std::string scenes_dir;                // where NAME.json files live
    std::unique_ptr<ProfileStore> profile; // a fresh in-memory store when null
    LocalTime clock_start;
    std::uint64_t seed = 1;
    std::string nav_cache_dir; // where built walkable meshes are kept; empty: not kept
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Takes effect at the start of the next frame.
    void load_scene(std::string name);
    // Replaces the scene at once; for tools and tests between frames.
    void load_scene_now(std::string name);
    // Installs a scene built in code (tests); it wakes at once.
    Scene& adopt_scene(std::unique_ptr<Scene> scene);
    Scene& scene() const { return *scene_; }
    bool has_scene() const { return scene_ != nullptr; }
    // Goes up by one with every scene installed. Whatever keeps pointers into the scene
    // (the window's renderer, its sound) keeps the number it took them at and drops them all
    // when it moves on: a later scene may well be allocated where a freed one was.
    std::uint64_t scene_generation() const { return scene_generation_; }
    const std::string& scenes_dir() const { return scenes_dir_; }

    // One frame of `unscaled` ticks of device time.
    void run_frame(Ticks unscaled);
    std::uint64_t frame_count() const { return frames_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Log& log() { return log_; }
    ProfileStore& profile() { return *profile_; }
    SimulatedClock& clock() { return clock_; }
    Random& random() { return random_; }
    // Touches, mouse and screen size, set before a frame; one-frame events end with it.
    Input& input() { return input_; }
    const Input& input() const { return input_; }

    // The application went to the background (focus lost, minimised) or came back. Tells
    // every live behaviour at once, and only on a change.
    void set_application_paused(bool paused);
    bool application_paused() const { return paused_; }
    // Null when the scene has no background music.
    BackgroundMusic* music() { return music_ ? &*music_ : nullptr; }

    float listener_volume() const { return listener_volume_; }
    void set_listener_volume(float v) { listener_volume_ = v; }

    // The rewarded-video service: plays a video for the placement and gives `done` its
    // result on the frame loop, unless `owner` has gone by then (the result is dropped
    // with its owner's scene). Headless runs answer `ad_result` in the next frame; the
    // desktop app installs `video_player`, which shows its overlay and calls `report` when
    // it closes. A report for an owner that has gone, or a second one, does nothing.
    using AdCallback = engine::AdCallback;
    void show_rewarded_video(Behaviour& owner, const std::string& placement, AdCallback done);
    AdResult ad_result = AdResult::finished;
    std::function<void(const std::string& placement, AdCallback report)> video_player;

    // External pages by setting name ("promoted_game", ...), from `settings.json` in the
    // scenes folder (a broken one stops the engine from starting: SettingsError). Headless runs
    // only log them; the desktop app installs `link_opener`.
    void open_link(const std::string& setting);
    std::function<void(const std::string& address)> link_opener;

    // Quitting the application: recorded here; the window closes when it is set, headless
    // runs only record it.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    Physics& physics() { return *physics_; }
    Navigation& navigation() { return *navigation_; }

    // A live behaviour is still to start (its object was switched on after this frame's
    // starts): until the next frame it stands as its scene made it, its controls unbound.
    bool starts_waiting() const;

private:
    void replace_scene(std::unique_ptr<Scene> next);
    bool none_can_start() const;
    void start_pending();

    std::string scenes_dir_;
    std::string nav_cache_dir_;
    std::unique_ptr<ProfileStore> profile_;
    SimulatedClock clock_;
    Random random_;
    Input input_;
    Log log_;
    Time time_;
    Scheduler scheduler_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Navigation> navigation_;
    Settings settings_;
    std::unique_ptr<Scene> scene_;
    std::optional<BackgroundMusic> music_;
    std::optional<std::string> pending_load_;
    std::vector<std::size_t> unstarted_; // indices into the scene's behaviours
    std::size_t seen_ = 0;               // behaviours looked at by start_pending so far
    std::uint64_t liveness_seen_ = 0;    // the scene's liveness version at its last pass
    float listener_volume_ = 1.0f;
    std::uint64_t frames_ = 0;
    std::uint64_t scene_generation_ = 0;
    bool paused_ = false;
    bool quit_requested_ = false;
};

} // namespace engine
