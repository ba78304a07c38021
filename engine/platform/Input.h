// The player's pointer as the game reads it in a frame: touches, mouse buttons, the pointer
// and the screen size. Screen points are pixels, origin top left, y down. The playtest runner
// and the window set it before a frame; the frame's touches and button presses are cleared
// after it, held buttons and the pointer stay.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    TouchPhase phase;
    glm::vec2 position;
};

class Input {
public:
    // Buttons as the game numbers them: 0 primary, 1 secondary, 2 middle.
    static constexpr int kButtons = 3;

    int touch_count() const { return static_cast<int>(touches_.size()); }
    // `i` in 0..touch_count()-1; anything else is the caller's fault and throws.
    const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    // Pressed this frame.
    bool mouse_button_down(int button) const { return valid(button) && down_[button]; }
    // Held.
    bool mouse_button(int button) const { return valid(button) && held_[button]; }
    glm::vec2 mouse_position() const { return mouse_; }
    glm::vec2 screen_size() const { return screen_; }

    void add_touch(Touch touch) { touches_.push_back(touch); }
    void set_mouse_position(glm::vec2 point) { mouse_ = point; }
    // A press counts as "down" for the frame in which the button goes from up to held.
    void set_mouse_button(int button, bool held);
    void set_screen_size(glm::vec2 size) { screen_ = size; }

    // After a frame: its touches and presses are gone.
    void end_frame();

private:
    static bool valid(int button) { return button >= 0 && button < kButtons; }

    std::vector<Touch> touches_;
    glm::vec2 mouse_ = {0, 0};
    glm::vec2 screen_ = {1280, 720};
    std::array<bool, kButtons> held_{};
    std::array<bool, kButtons> down_{};
};

} // namespace engine
