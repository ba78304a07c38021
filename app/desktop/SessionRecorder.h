// Writes a session played in the window as a playtest, so a player's bug report becomes a
// test: the profile it started from, the scene, then frame by frame at the fixed frame
// time what the player did, in the playtest language: `move` for walking, `look` for the
// view, `tap` and `press` for the controls, `frames` for frames without input. The first
// line holds the seed and the clock. `prankhouse run FILE.play` plays it back headless.
#pragma once

#include "app/desktop/CanvasLayout.h"
#include "app/desktop/InputMapper.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Engine;
} // namespace engine

namespace desktop {

class PlayControls;

class SessionRecorder {
public:
    // Before the first frame, which loads the first scene: the profile is taken as it is.
    SessionRecorder(engine::Engine& engine, std::uint64_t seed, const std::string& clock);

    // One frame: `input` and the controls about to act on it, then (after) what they did.
    void before(engine::Engine& engine, const FrameInput& input, const CanvasLayout& canvas,
                PlayControls& controls);
    void after(engine::Engine& engine);

    std::string text() const;
    bool write(const std::string& file, std::string* error) const;

private:
    void flush_idle();
    static std::string ref_of(const engine::Button& button);

    std::vector<std::string> lines_;
    std::vector<std::string> frame_; // this frame's presses
    bool first_ = true;
    // Frames of one walking input and nothing else, written as one line.
    glm::vec2 idle_move_{0, 0};
    long long idle_frames_ = 0;
    std::optional<glm::vec2> view_; // yaw and pitch last written
};

} // namespace desktop
