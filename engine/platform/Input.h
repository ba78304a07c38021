// The player's pointer input as the game reads it: touches, the mouse and the screen size.
// Screen points are pixels, origin top left, y down. The runner and the window set it before
// a frame; one-frame events (touches, button presses) are cleared after each frame.
#pragma once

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
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    // Pressed this frame.
    bool mouse_button_down(int button) const;
    // Held.
    bool mouse_button(int button) const;
    glm::vec2 mouse_position() const { return mouse_; }
    glm::vec2 screen_size() const { return screen_; }

    void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void set_mouse_position(glm::vec2 point) { mouse_ = point; }
    void press_mouse_button(int button);
    void release_mouse_button(int button);
    void set_screen_size(glm::vec2 size) { screen_ = size; }
    // After a frame: this frame's touches and presses are gone, held buttons stay.
    void end_frame();

private:
    static constexpr int kButtons = 3;
    static bool valid(int button) { return button >= 0 && button < kButtons; }

    std::vector<Touch> touches_;
    glm::vec2 mouse_ = {0, 0};
    glm::vec2 screen_ = {1280, 720};
    bool held_[kButtons] = {};
    bool down_[kButtons] = {};
};

} // namespace engine
