/*
 * Gathers mouse and finger events and writes them to the engine's input once a frame. handle() may
 * run many times between frames, updating positions, buttons and finger phases; feed() publishes
 * the result and then resets what lasts a single frame.
 */
#include "app/desktop/input/PointerFeed.h"

#include <algorithm>

namespace desktop {
namespace {

// SDL numbers left, middle, right from 1; the game numbers primary, secondary, middle from 0.
int game_button(Uint8 sdl) {
    switch (sdl) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // handle() skips a negative number, so other buttons never index the arrays.
        return -1;
    }
}

} // namespace

PointerFeed::Finger* PointerFeed::finger(SDL_FingerID id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

void PointerFeed::handle(const SDL_Event& e) {
    using engine::TouchPhase;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        mouse_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouse_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        if (const int b = game_button(e.button.button); b >= 0) {
            held_[b] = e.type == SDL_MOUSEBUTTONDOWN;
            // Kept until feed(), so a click that goes down and up between two frames is not lost.
            pressed_[b] = pressed_[b] || held_[b];
        }
        break;
    case SDL_FINGERDOWN:
        fingers_.push_back({e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, TouchPhase::began});
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // A finger that moves before its first feed() stays `began`, so its start is still
        // reported. Lifting overrides even that: a tap within one frame shows only as ended.
        // Unknown ids are ignored.
        if (Finger* f = finger(e.tfinger.fingerId)) {
            f->at = {e.tfinger.x, e.tfinger.y};
            if (e.type == SDL_FINGERUP)
                f->phase = TouchPhase::ended;
            else if (f->phase != TouchPhase::began)
                f->phase = TouchPhase::moved;
        }
        break;
    case SDL_WINDOWEVENT:
        // The releases go to another window.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The fingers are marked, not erased, so that the next feed() reports them once as
            // canceled.
            held_.fill(false);
            for (Finger& f : fingers_)
                f.phase = TouchPhase::canceled;
        }
        break;
    default:
        break;
    }
}

void PointerFeed::feed(engine::Input& input, glm::vec2 window_size) {
    using engine::TouchPhase;
    input.set_screen_size(window_size);
    input.set_mouse_position(mouse_);
    // The press goes before the release, so a click within one frame sends both in that order. A
    // button held over several frames is pressed only in the first.
    for (int b = 0; b < kButtons; ++b) {
        if (pressed_[b]) input.press_mouse_button(b);
        if (!held_[b]) input.release_mouse_button(b);
    }
    pressed_.fill(false);
    std::vector<engine::Touch> touches;
    // Fractions become window points: (0.5, 0.25) in a 1280 by 720 window is (640, 180).
    for (const Finger& f : fingers_)
        touches.push_back({f.phase, f.at * window_size});
    input.set_touches(std::move(touches));
    // Must follow set_touches(), or the final phase would never be reported.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::ended || f.phase == TouchPhase::canceled;
    });
    for (Finger& f : fingers_)
        f.phase = TouchPhase::stationary;
}

} // namespace desktop
