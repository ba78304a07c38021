#include "app/desktop/input/PageInput.h"

namespace desktop {

PageRoute route_on_page(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        return e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat ? PageRoute::close
                                                                : PageRoute::page;
    case SDL_CONTROLLERBUTTONDOWN:
        return e.cbutton.button == SDL_CONTROLLER_BUTTON_B ? PageRoute::close : PageRoute::page;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return PageRoute::page;
    default: // window events, and what lets go (a key held as the page opened is let go)
        return PageRoute::game;
    }
}

bool closes_video(const SDL_Event& e) {
    return route_on_page(e) == PageRoute::close;
}

} // namespace desktop
