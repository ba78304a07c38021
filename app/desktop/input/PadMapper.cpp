/*
 * Turns controller events into stick positions, a held fast key and a queue of presses. handle()
 * records them as they arrive; move() and look() read the latest positions without using them up,
 * while take() hands the queue over and empties it. One controller is open at a time, owned here
 * and closed on removal or destruction.
 */
#include "app/desktop/input/PadMapper.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace desktop {

PadMapper::~PadMapper() {
    if (pad_) SDL_GameControllerClose(pad_);
}

// With a dead zone of 0.2 a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5, so
// the output rises from 0 instead of jumping at the edge.
float PadMapper::axis(int a) const {
    const float v = axes_[a];
    const float off = std::abs(v);
    if (off <= dead_zone) return 0;
    // Past the dead zone the stick's whole travel is used.
    return std::copysign((off - dead_zone) / (1 - dead_zone), v);
}

glm::vec2 PadMapper::move() const {
    // SDL's y axes grow downwards: pushed forward is negative.
    glm::vec2 m = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    // Both axes at full would give a length of about 1.41 and a faster diagonal walk. Shorter
    // pushes keep their length.
    if (const float len = glm::length(m); len > 1) m /= len;
    return m;
}

// The stick sets a turning speed, so the angle grows with the frame's time: a full push at 160
// degrees per second for 0.05 seconds turns 8 degrees.
glm::vec2 PadMapper::look(double seconds) const {
    const float up = -axis(SDL_CONTROLLER_AXIS_RIGHTY) * (invert_look ? -1.0f : 1.0f);
    return glm::vec2(axis(SDL_CONTROLLER_AXIS_RIGHTX), up) * degrees_per_second *
           static_cast<float>(seconds);
}

PadPresses PadMapper::take() {
    PadPresses out = std::move(pending_);
    // Moving leaves the bool flags as they were, so without this reset a press would be reported
    // again.
    pending_ = {};
    return out;
}

void PadMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERAXISMOTION:
        // The check keeps the index inside axes_. The clamp matters at the low end, where -32768 /
        // 32767 falls just below -1.
        if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
            axes_[e.caxis.axis] =
                std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            pending_.action = true;
            pending_.menu.push_back(MenuKey::Confirm);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            pending_.menu.push_back(MenuKey::Back);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            pending_.pause = true;
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            pending_.controls = true;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            fast_ = true;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            pending_.menu.push_back(MenuKey::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            pending_.menu.push_back(MenuKey::Left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            pending_.menu.push_back(MenuKey::Down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            pending_.menu.push_back(MenuKey::Right);
            break;
        default:
            break;
        }
        break;
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_Y) fast_ = false;
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // A pad added while one is open is ignored.
        if (!pad_)
            if ((pad_ = SDL_GameControllerOpen(e.cdevice.which))) {
                // An added event carries a device index but a removed event an instance id, so the
                // id is kept here for that comparison.
                pad_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
                const char* n = SDL_GameControllerName(pad_);
                name_ = n && *n ? n : "gamepad";
            }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && e.cdevice.which == pad_id_) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
            pad_id_ = -1;
            name_.clear();
            // A pad that has gone sends no release, so a held Y or a pushed stick would otherwise
            // go on acting.
            fast_ = false;
            std::fill(std::begin(axes_), std::end(axes_), 0.0f);
        }
        break;
    default:
        break;
    }
}

} // namespace desktop
