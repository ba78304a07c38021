// A game controller as SDL reports it: the left stick walks, the right stick looks, A is
// the action button (and confirms on a panel), B goes back a panel, Start pauses, Back
// shows the controls, and the d-pad moves between a panel's controls. Built from SDL's
// events alone, so it is tested without a pad in the machine.
#pragma once

#include "app/desktop/input/InputMapper.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace desktop {

struct PadPresses {
    bool action = false, pause = false, controls = false;
    std::vector<MenuKey> menu;
};

class PadMapper {
public:
    PadMapper() = default;
    PadMapper(const PadMapper&) = delete;
    PadMapper& operator=(const PadMapper&) = delete;
    ~PadMapper();

    // Controller events: axes, buttons, a pad plugged in or out. Others are ignored.
    void handle(const SDL_Event& e);
    // Walking within the unit circle: x strafes right, y walks forward.
    glm::vec2 move() const;
    // Degrees turned over `seconds`: x right, y up.
    glm::vec2 look(double seconds) const;
    // The presses since the last take.
    PadPresses take();
    // The pad in use, for the controls card; empty without one.
    const std::string& name() const { return name_; }

    float dead_zone = 0.2f;            // of the stick's travel
    float degrees_per_second = 160.0f; // the right stick pushed all the way
    bool invert_look = false;
    // Y held: the fast key.
    bool fast_held() const { return fast_; }

private:
    float axis(int a) const;

    float axes_[SDL_CONTROLLER_AXIS_MAX] = {};
    PadPresses pending_;
    bool fast_ = false;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID pad_id_ = -1;
    std::string name_;
};

} // namespace desktop
