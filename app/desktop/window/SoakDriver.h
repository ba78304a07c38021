// The window's soak: a seeded storm of a player's input (keys, clicks, the mouse and its
// wheel, a pad's buttons and sticks, focus lost and back, minimising, resizes) pushed into
// SDL's own event queue, so that it passes through the window's event handling exactly as a
// player's does. A share of it presses what the screen offers (the ringed control, a
// control's rect, Esc) so that the menus and the levels follow each other many times a
// minute. It never answers the exit question with Yes: the soak ends by time, not by quitting.
#pragma once

#include "app/desktop/pages/CanvasLayout.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
} // namespace engine

namespace desktop {

class MenuFocus;

class SoakDriver {
public:
    SoakDriver(std::uint64_t seed, SDL_Window* window);

    // Before a frame's events are read: this frame's input, from the scene as it stands.
    void push(engine::Engine& engine, MenuFocus& focus, const CanvasLayout& canvas, bool captured);
    // The frame's time: seeded, from a fast machine's to a stall the engine clamps, mostly
    // longer than a player's 1/60 s so that the menus' waits pass quickly.
    engine::Ticks frame_time();
    // After the frame: counts the scene changes.
    void after(const engine::Engine& engine);
    // One line of where the soak stands, after `seconds` of real time.
    void report(std::ostream& out, double seconds) const;

    std::uint64_t frames() const { return frames_; }
    std::uint64_t scene_changes() const { return changes_; }

private:
    struct Held {
        SDL_Event up; // pushed when `frames` reach zero
        int frames;
    };
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    void key(SDL_Keycode k, int hold);
    void pad_button(std::uint8_t button);
    void click(glm::vec2 at);
    void window_event(std::uint8_t event);
    void harmless(bool confirming, bool captured);
    // At most one press a frame that may change what the next press reaches.
    void decisive(engine::Engine& engine, MenuFocus& focus, const CanvasLayout& canvas);
    void window_life();
    void release_held();

    std::mt19937_64 random_;
    SDL_Window* window_;
    std::uint32_t id_;
    std::vector<Held> held_;
    int focus_back_ = 0, restore_ = 0, windowed_ = 0; // frames until undone; 0: not pending
    std::uint64_t frames_ = 0, changes_ = 0, generation_ = 0;
    std::uint64_t resizes_ = 0, focus_losses_ = 0, minimised_ = 0, clicks_ = 0;
    std::string scene_;
};

} // namespace desktop
