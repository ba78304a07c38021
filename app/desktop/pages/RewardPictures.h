// The pictures of the reward calendar, drawn rather than loaded: coins, a stack of coins, a
// bag of coins, a chest, and the lock of a day not yet reachable.
#pragma once

#include <glm/vec4.hpp>
#include <string_view>

struct ImDrawList;

namespace desktop {

// Draws the picture named `sprite` into the window box [x0, y0, x1, y1]; false for a name
// that is not one of them.
bool draw_reward_picture(ImDrawList& list, std::string_view sprite, glm::vec4 box);

} // namespace desktop
