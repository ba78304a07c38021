/*
 * Tracks held mouse buttons and those pressed this frame; end_frame() drops presses and touches
 * but keeps holds.
 */
#include "engine/platform/Input.h"

namespace engine {

bool Input::mouse_button_down(int button) const {
    return valid(button) && down_[button];
}

bool Input::mouse_button(int button) const {
    return valid(button) && held_[button];
}

void Input::press_mouse_button(int button) {
    if (!valid(button)) return;
    // Pressing a button already held is not a new press.
    if (!held_[button]) down_[button] = true;
    held_[button] = true;
}

void Input::release_mouse_button(int button) {
    if (valid(button)) held_[button] = false;
}

void Input::end_frame() {
    touches_.clear();
    for (bool& d : down_)
        d = false;
}

} // namespace engine
