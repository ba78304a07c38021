// The frame's pointer input: presses that last one frame, held buttons that last.
#include "engine/platform/Input.h"

namespace engine {

void Input::set_mouse_button(int button, bool held) {
    if (!valid(button)) return;
    if (held && !held_[button]) down_[button] = true;
    held_[button] = held;
}

void Input::end_frame() {
    touches_.clear();
    down_.fill(false);
}

} // namespace engine
