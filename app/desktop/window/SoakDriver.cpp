#include "app/desktop/window/SoakDriver.h"

#include "app/desktop/input/MenuFocus.h"
#include "app/desktop/input/SceneControls.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <array>

namespace desktop {
namespace {

constexpr std::string_view kExitClass = "main_UI", kYes = "yes";

// Keys that press nothing on their own: walking, looking round the ring, the card, letters.
constexpr std::array<SDL_Keycode, 16> kHarmlessKeys = {
    SDLK_w,  SDLK_a,   SDLK_s, SDLK_d, SDLK_UP, SDLK_DOWN, SDLK_LEFT,      SDLK_RIGHT,
    SDLK_F1, SDLK_TAB, SDLK_h, SDLK_e, SDLK_q,  SDLK_1,    SDLK_BACKSPACE, SDLK_LSHIFT};
// Those that move the ring: never in a frame that presses the ringed control.
bool moves_the_ring(SDL_Keycode k) {
    return k == SDLK_TAB || k == SDLK_UP || k == SDLK_DOWN || k == SDLK_LEFT || k == SDLK_RIGHT;
}

// The exit question is up: a control the keyboard reaches would quit.
bool asks_to_exit(const engine::Scene& scene) {
    for (engine::Button* b : MenuFocus::reachable(scene))
        if (b->calls(kExitClass, kYes)) return true;
    return false;
}

} // namespace

SoakDriver::SoakDriver(std::uint64_t seed, SDL_Window* window)
    : random_(seed), window_(window), id_(SDL_GetWindowID(window)) {}

void SoakDriver::key(SDL_Keycode k, int hold) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id_;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    held_.push_back({e, hold});
}

void SoakDriver::pad_button(std::uint8_t button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    e.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    held_.push_back({e, 1});
}

void SoakDriver::click(glm::vec2 at) {
    ++clicks_;
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // The pointer goes there too, for the window's own pages that read where it is.
    SDL_WarpMouseInWindow(window_, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id_;
    e.button.button = roll(8) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    held_.push_back({e, roll(3)});
}

void SoakDriver::window_event(std::uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id_;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void SoakDriver::release_held() {
    for (Held& h : held_)
        if (--h.frames < 0) SDL_PushEvent(&h.up);
    std::erase_if(held_, [](const Held& h) { return h.frames < 0; });
}

void SoakDriver::harmless(bool confirming, bool captured) {
    int x = 0, y = 0;
    SDL_GetWindowSize(window_, &x, &y);
    for (int n = roll(4); n > 0; --n) {
        switch (roll(5)) {
        case 0: {
            const SDL_Keycode k =
                kHarmlessKeys[static_cast<std::size_t>(roll(kHarmlessKeys.size()))];
            if (!(confirming && moves_the_ring(k))) key(k, roll(30));
            break;
        }
        case 1: {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = id_;
            e.motion.xrel = roll(81) - 40;
            e.motion.yrel = roll(41) - 20;
            e.motion.x = roll(std::max(x, 1));
            e.motion.y = roll(std::max(y, 1));
            // Looking round moves the view, not the pointer.
            if (!captured) SDL_WarpMouseInWindow(window_, e.motion.x, e.motion.y);
            SDL_PushEvent(&e);
            break;
        }
        case 2: {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = id_;
            e.wheel.y = roll(7) - 3;
            e.wheel.preciseY = static_cast<float>(e.wheel.y);
            SDL_PushEvent(&e);
            break;
        }
        case 3: {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = static_cast<std::uint8_t>(roll(SDL_CONTROLLER_AXIS_MAX));
            e.caxis.value = static_cast<Sint16>(roll(65535) - 32767);
            SDL_PushEvent(&e);
            break;
        }
        default:
            if (!confirming)
                pad_button(roll(2) == 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                        : SDL_CONTROLLER_BUTTON_DPAD_UP);
            else
                pad_button(SDL_CONTROLLER_BUTTON_BACK); // the card
            break;
        }
    }
}

void SoakDriver::decisive(engine::Engine& engine, MenuFocus& focus, const CanvasLayout& canvas) {
    const engine::Scene& scene = engine.scene();
    if (asks_to_exit(scene)) {
        if (chance(0.3)) key(SDLK_ESCAPE, 0);
        if (chance(0.2)) pad_button(SDL_CONTROLLER_BUTTON_B);
        return;
    }
    const int pick = roll(100);
    if (pick < 30) { // a control on screen, at its rect
        const std::vector<engine::Button*> controls = MenuFocus::reachable(scene);
        if (controls.empty()) return;
        const engine::Button* b = controls[static_cast<std::size_t>(roll(controls.size()))];
        const glm::vec4 r = b->rect;
        const glm::vec2 at = {r.x + r.z * (0.2f + 0.6f * static_cast<float>(roll(100)) / 100),
                              r.y + r.w * (0.2f + 0.6f * static_cast<float>(roll(100)) / 100)};
        click(canvas.to_window(at));
    } else if (pick < 50) { // the ringed control
        const engine::Button* b = focus.focused(scene);
        if (b && b->calls(kExitClass, kYes)) return;
        switch (roll(4)) {
        case 0:
            key(SDLK_RETURN, 1);
            break;
        case 1:
            key(SDLK_SPACE, roll(5));
            break;
        case 2:
            key(SDLK_KP_ENTER, 1);
            break;
        default:
            pad_button(SDL_CONTROLLER_BUTTON_A);
            break;
        }
    } else if (pick < 60) {
        if (roll(3) == 0)
            pad_button(SDL_CONTROLLER_BUTTON_B);
        else
            key(SDLK_ESCAPE, 1);
    } else if (pick < 64) {
        pad_button(SDL_CONTROLLER_BUTTON_START);
    } else if (pick < 72) { // anywhere in the window
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const glm::vec2 at = {roll(std::max(w, 1)), roll(std::max(h, 1))};
        const engine::Button* b = SceneControls::button_at(scene, canvas.to_canvas(at));
        if (!(b && b->calls(kExitClass, kYes))) click(at);
    }
}

void SoakDriver::window_life() {
    if (focus_back_ > 0 && --focus_back_ == 0) window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    if (restore_ > 0 && --restore_ == 0) {
        SDL_RestoreWindow(window_);
        window_event(SDL_WINDOWEVENT_RESTORED);
    }
    if (windowed_ > 0 && --windowed_ == 0) SDL_SetWindowFullscreen(window_, 0);
    if (chance(0.01)) {
        ++resizes_;
        SDL_SetWindowSize(window_, 320 + roll(1300), 180 + roll(740));
    }
    if (focus_back_ == 0 && chance(0.004)) {
        ++focus_losses_;
        window_event(SDL_WINDOWEVENT_FOCUS_LOST);
        focus_back_ = 1 + roll(60);
    }
    // Without a window manager the window stays drawn: the event says what a player's does.
    if (restore_ == 0 && chance(0.002)) {
        ++minimised_;
        SDL_MinimizeWindow(window_);
        window_event(SDL_WINDOWEVENT_MINIMIZED);
        restore_ = 1 + roll(60);
    }
    if (windowed_ == 0 && chance(0.0005)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        windowed_ = 10 + roll(120);
    }
}

void SoakDriver::push(engine::Engine& engine, MenuFocus& focus, const CanvasLayout& canvas,
                      bool captured) {
    release_held();
    window_life();
    if (!engine.has_scene()) return;
    const bool confirming = chance(0.5);
    harmless(confirming, captured);
    if (confirming) decisive(engine, focus, canvas);
}

engine::Ticks SoakDriver::frame_time() {
    if (chance(0.01)) return engine::kTicksPerSecond / 2;
    return std::uniform_int_distribution<engine::Ticks>(engine::kTicksPerSecond / 120,
                                                        engine::kTicksPerSecond / 6)(random_);
}

void SoakDriver::after(const engine::Engine& engine) {
    ++frames_;
    if (engine.scene_generation() == generation_) return;
    if (generation_ != 0) ++changes_;
    generation_ = engine.scene_generation();
    scene_ = engine.has_scene() ? engine.scene().name() : "";
}

void SoakDriver::report(std::ostream& out, double seconds) const {
    const double minutes = seconds / 60;
    out << "soak: " << static_cast<long>(seconds) << " s, " << frames_ << " frames, " << changes_
        << " scene changes (" << static_cast<long>(minutes > 0 ? changes_ / minutes : 0)
        << " a minute), " << clicks_ << " clicks, " << resizes_ << " resizes, " << focus_losses_
        << " focus losses, " << minimised_ << " minimised; in " << scene_ << std::endl;
}

} // namespace desktop
