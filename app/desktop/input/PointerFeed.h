// Feeds the engine's input from the window's events: the pointer, the mouse buttons and the
// fingers on a touch screen, each finger a touch that begins, moves or stays, and ends.
#pragma once

#include "engine/platform/Input.h"

#include <SDL.h>
#include <array>
#include <glm/vec2.hpp>
#include <vector>

namespace desktop {

class PointerFeed {
public:
    void handle(const SDL_Event& event);
    // Writes the frame's pointer into `input`, in window points; ended fingers then go and
    // the others stay, as stationary until they move.
    void feed(engine::Input& input, glm::vec2 window_size);

private:
    struct Finger {
        SDL_FingerID id;
        glm::vec2 at; // window fractions 0..1
        engine::TouchPhase phase;
    };
    Finger* finger(SDL_FingerID id);

    std::vector<Finger> fingers_; // in the order they touched
    glm::vec2 mouse_ = {0, 0};
    static constexpr int kButtons = 3; // primary, secondary, middle
    std::array<bool, kButtons> held_{};
    std::array<bool, kButtons> pressed_{}; // went down since the last frame
};

} // namespace desktop
