// Turns the window's events into what play needs each frame: walking input, look turns
// and control presses. Keys W/A/S/D or the arrows walk; the mouse looks while captured and
// clicks while free; Space or E is the action; Esc pauses and resumes; H opens the hint shop. On a
// panel, Enter or Space presses the focused control, Tab and the arrows move the focus, Esc goes
// back. On a touch screen the left half is a joystick, the right half drags the view, and a tap is
// a click.
#pragma once

#include <SDL.h>
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <vector>

namespace desktop {

struct ControlPress {
    enum class Kind { Action, Pause, Hint, Click, FocusLost } kind;
    glm::vec2 at = {0, 0}; // Click: the window point
};

// The keys of the panels: Enter or Space, Tab and Shift+Tab (the list's order), the arrows
// (by where the controls stand), Esc.
enum class MenuKey { Confirm, Next, Previous, Back, Up, Down, Left, Right };

struct FrameInput {
    glm::vec2 move = {0, 0}; // x strafes right, y walks forward, within the unit circle
    glm::vec2 look = {0, 0}; // degrees: x turns right, y looks up
    std::vector<ControlPress> presses;
    std::vector<MenuKey> menu; // acted on only while a panel is up over play
    bool quit = false;
};

class InputMapper {
public:
    void handle(const SDL_Event& event);
    // This frame's input; turns, presses and quit are taken, held keys and fingers stay.
    FrameInput take();

    // Whether the mouse is captured for looking (relative mode) or free for clicking.
    void set_captured(bool captured) { captured_ = captured; }
    bool captured() const { return captured_; }
    void set_window_size(glm::vec2 size) { window_ = size; }
    // The fast key: F held, or a finger held still for a while (then no tap when it lifts).
    bool fast_held(Uint32 now_ms) const;
    static constexpr Uint32 kLongTouchMs = 400;

    static constexpr float kMouseDegreesPerPixel = 0.15f;
    float mouse_degrees_per_pixel = kMouseDegreesPerPixel;
    bool invert_look = false;               // the mouse up looks down
    float touch_degrees_per_width = 180.0f; // a drag across the whole window turns this far
    float joystick_radius = 0.08f;          // of the window width, for full speed
    float tap_slop = 0.015f;                // of the window width a tap may wander

private:
    struct Finger {
        glm::vec2 start, last; // window fractions 0..1
        bool joystick;
        Uint32 down_ms = 0;
        bool moved = false;
    };
    glm::vec2 keys_move() const;
    glm::vec2 joystick_move() const;
    void finger(const SDL_TouchFingerEvent& e, Uint32 type);
    void menu_key(const SDL_Keysym& key);

    std::set<SDL_Keycode> held_;
    std::map<SDL_FingerID, Finger> fingers_;
    FrameInput pending_;
    glm::vec2 window_ = {1280, 720};
    bool captured_ = false;
};

} // namespace desktop
