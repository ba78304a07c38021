// Writes a session played in the window as a playtest, so a player's bug report becomes a
// test: the profile it started from, the scene, then frame by frame at the fixed frame
// time what the player did, in the playtest language: `move` for walking, `look` for the
// view, `tap` and `press` for the controls, `frames` for frames without input; the pointer
// the game reads (the teaser's) as `screen`, `mouse` and `finger`, the window's focus as
// `app pause|resume`, and each rewarded video's answer as `answer` on the frame it came
// (videos are `ads held` until then). The first line holds the seed and the clock.
// `prankhouse run FILE.play` plays it back headless.
#pragma once

#include "app/desktop/input/PlayControls.h"
#include "engine/core/AdResult.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Engine;
class Input;
class Scene;
} // namespace engine

namespace desktop {

class SessionRecorder {
public:
    // Before the first frame, which loads the first scene: the profile is taken as it is.
    SessionRecorder(engine::Engine& engine, std::uint64_t seed, const std::string& clock);

    // One frame: before it, with the engine's pointer input fed for it; the controls it
    // presses, given to PlayControls::apply; after it, what the player's motor did.
    void before(engine::Engine& engine);
    PlayControls::Pressing pressing();
    void after(engine::Engine& engine);
    // Between frames: the rewarded video showing was answered (the game hears it next frame).
    void answered(engine::AdResult result);

    std::string text() const;
    bool write(const std::string& file, std::string* error) const;

private:
    void flush_idle();
    static std::string ref_of(const engine::Scene& scene, const engine::Button& button);
    // The pointer as the frame will read it, where it differs from what the replay has.
    void pointer(const engine::Input& input);

    std::vector<std::string> lines_;
    std::vector<std::string> frame_; // this frame's presses
    bool first_ = true;
    // Frames of one walking input and nothing else, written as one line.
    glm::vec2 idle_move_{0, 0};
    long long idle_frames_ = 0;
    std::optional<glm::vec2> view_; // yaw and pitch last written
    // What the replay's input holds: the screen and pointer last written, the button held.
    glm::vec2 screen_{1280, 720};
    std::optional<glm::vec2> mouse_;
    bool held_ = false;
    bool paused_ = false; // the application pause, as last written
};

} // namespace desktop
