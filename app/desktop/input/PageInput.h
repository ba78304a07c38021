// While one of the window's own pages is open it is modal: the keys, the pad and the mouse
// are its own (ImGui's navigation moves over it), Esc or the pad's B closes it, and nothing
// reaches the game's panels behind it. Window events still reach the game.
#pragma once

#include <SDL.h>

namespace desktop {

enum class PageRoute { game, page, close };

PageRoute route_on_page(const SDL_Event& event);

// Over a sponsored video: Esc or the pad's B closes it, as its own close control does.
bool closes_video(const SDL_Event& event);

} // namespace desktop
