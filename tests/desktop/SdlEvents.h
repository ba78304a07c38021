// The window's events as the desktop's tests make them: a mouse button and a finger.
#pragma once

#include <SDL.h>

namespace desktop_testing {

inline SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    e.button.which = mouse;
    return e;
}

inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

} // namespace desktop_testing
