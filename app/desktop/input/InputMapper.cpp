/*
 * Collects SDL's keyboard, mouse and touch events and turns them into one input record per frame.
 * Events are handled as they arrive: presses, menu keys and look movement pile up in a pending
 * record, while held keys and fingers on the glass are kept as state. Taking the frame's input
 * empties the pending record but not that state, so a held key or a pushed joystick goes on moving
 * in later frames.
 */
#include "app/desktop/input/InputMapper.h"

#include <glm/geometric.hpp>

namespace desktop {

void InputMapper::handle(const SDL_Event& e) {
    using Kind = ControlPress::Kind;
    switch (e.type) {
    case SDL_QUIT:
        pending_.quit = true;
        break;
    case SDL_KEYDOWN:
        // Repeats are entered as well, which is harmless in a set; the break below keeps them from
        // acting as new presses.
        held_.insert(e.key.keysym.sym);
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_e)
            pending_.presses.push_back({Kind::Action});
        else if (e.key.keysym.sym == SDLK_ESCAPE)
            pending_.presses.push_back({Kind::Pause});
        else if (e.key.keysym.sym == SDLK_h)
            pending_.presses.push_back({Kind::Hint});
        // One key can feed both lists: space is an Action and a Confirm, escape a Pause and a
        // Back.
        menu_key(e.key.keysym);
        break;
    case SDL_KEYUP:
        held_.erase(e.key.keysym.sym);
        break;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events; finger() handles those, so taking them here
        // would count them twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !captured_) break;
        // Added up, since several motions may arrive in one frame. SDL's y grows downwards, so
        // without invert_look a move up the screen gives a positive look.
        pending_.look +=
            glm::vec2(static_cast<float>(e.motion.xrel),
                      (invert_look ? 1.0f : -1.0f) * static_cast<float>(e.motion.yrel)) *
            mouse_degrees_per_pixel;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // Looking round, the pointer cannot reach the pause control: the right button pauses.
        if (captured_ && e.button.button == SDL_BUTTON_RIGHT)
            pending_.presses.push_back({Kind::Pause});
        if (e.button.button != SDL_BUTTON_LEFT) break;
        // Looking round, the click is the hand's action; otherwise it is on the screen.
        if (captured_)
            pending_.presses.push_back({Kind::Action});
        else
            pending_.presses.push_back(
                {Kind::Click, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger, e.type);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            held_.clear(); // the key-up events go to another window
            // Later events from these fingers find no entry in finger() and are ignored until they
            // touch again.
            fingers_.clear();
            pending_.presses.push_back({Kind::FocusLost});
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window_ = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
        }
        break;
    default:
        break;
    }
}

void InputMapper::menu_key(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        pending_.menu.push_back(MenuKey::Confirm);
        break;
    case SDLK_TAB:
        pending_.menu.push_back((key.mod & KMOD_SHIFT) ? MenuKey::Previous : MenuKey::Next);
        break;
    case SDLK_RIGHT:
        pending_.menu.push_back(MenuKey::Right);
        break;
    case SDLK_DOWN:
        pending_.menu.push_back(MenuKey::Down);
        break;
    case SDLK_LEFT:
        pending_.menu.push_back(MenuKey::Left);
        break;
    case SDLK_UP:
        pending_.menu.push_back(MenuKey::Up);
        break;
    case SDLK_ESCAPE:
        pending_.menu.push_back(MenuKey::Back);
        break;
    default:
        break;
    }
}

// Follows a finger from touch to release. Its half of the window at touch-down decides its role
// for good: the left half is the joystick, the right half turns the view.
void InputMapper::finger(const SDL_TouchFingerEvent& e, Uint32 type) {
    const glm::vec2 at = {e.x, e.y};
    if (type == SDL_FINGERDOWN) {
        fingers_[e.fingerId] = {at, at, at.x < 0.5f, e.timestamp};
        return;
    }
    auto it = fingers_.find(e.fingerId);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    // SDL gives touch places as 0..1 of each side, so y is scaled to window widths. At 1600 by
    // 900, 0.1 of the height is 90 pixels, or 0.056 widths.
    const float aspect = window_.y / std::max(window_.x, 1.0f);
    const auto across = [&](glm::vec2 d) { return glm::length(glm::vec2(d.x, d.y * aspect)); };
    if (!f.joystick && type == SDL_FINGERMOTION) {
        const glm::vec2 d = at - f.last;
        pending_.look += glm::vec2(d.x, -d.y * aspect) * touch_degrees_per_width;
    }
    f.last = at;
    // Once set this stays set, so a finger that strays and comes back is no longer a tap.
    if (across(at - f.start) > tap_slop) f.moved = true;
    if (type == SDL_FINGERUP) {
        // A long touch has already counted as fast_held(), so its release is not a click as well.
        // A tap at (0.5, 0.25) in a 1600 by 900 window clicks at (800, 225).
        const bool long_touch = e.timestamp - f.down_ms >= kLongTouchMs;
        if (!f.moved && !long_touch)
            pending_.presses.push_back({ControlPress::Kind::Click, at * window_});
        fingers_.erase(it);
    }
}

// True while F is down or a finger has rested in place for kLongTouchMs; now_ms must be on the
// same clock as SDL's event timestamps.
bool InputMapper::fast_held(Uint32 now_ms) const {
    if (held_.contains(SDLK_f)) return true;
    for (const auto& [id, f] : fingers_)
        if (!f.moved && now_ms - f.down_ms >= kLongTouchMs) return true;
    return false;
}

// Opposite keys cancel out, and W with the up arrow still counts as 1.
glm::vec2 InputMapper::keys_move() const {
    const auto down = [this](SDL_Keycode a, SDL_Keycode b) {
        return held_.contains(a) || held_.contains(b);
    };
    glm::vec2 m = {0, 0};
    if (down(SDLK_w, SDLK_UP)) m.y += 1;
    if (down(SDLK_s, SDLK_DOWN)) m.y -= 1;
    if (down(SDLK_d, SDLK_RIGHT)) m.x += 1;
    if (down(SDLK_a, SDLK_LEFT)) m.x -= 1;
    return m;
}

// The push is the finger's offset from where it landed, with up as positive y, and is 1 at
// joystick_radius. It may exceed 1 here; take() limits it.
glm::vec2 InputMapper::joystick_move() const {
    const float aspect = window_.y / std::max(window_.x, 1.0f);
    for (const auto& [id, f] : fingers_) {
        if (!f.joystick || !f.moved) continue;
        const glm::vec2 d = f.last - f.start;
        return glm::vec2(d.x, -d.y * aspect) / joystick_radius;
    }
    return {0, 0};
}

FrameInput InputMapper::take() {
    FrameInput out = std::move(pending_);
    pending_ = {};
    glm::vec2 m = keys_move() + joystick_move();
    // Only longer moves are cut: W and D give (1, 1), which becomes about (0.71, 0.71), while a
    // half-pushed joystick keeps its slower pace.
    if (const float len = glm::length(m); len > 1) m /= len;
    out.move = m;
    return out;
}

} // namespace desktop
