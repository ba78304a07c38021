// The balances on screen as the profile holds them. The game types a balance into its label
// when it changes it, and some labels not even then (the level's "stars to spend" keeps the
// level's start after a hint is bought): the window shows the profile's own figure in every
// balance label, so what the player reads is what they have, the frame it changes. The same
// for the calendar's claimed days.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>

namespace engine {
class Engine;
class Text;
} // namespace engine

namespace desktop {

// Texts the window shows instead of a label's own, this frame.
using ShownTexts = std::unordered_map<const engine::Text*, std::string>;

void add_balances(engine::Engine& engine, ShownTexts& shown);

// The labels being typed letter by letter (the task line, the hint line), each with the
// whole line it is typed towards: the catalogue shows the same share of its words.
void add_typed_lines(engine::Engine& engine, ShownTexts& typing);

// The reward calendar's claimed days, which the game tints as it tints the day to claim: by
// the label drawn last on each (its amount), the cell's box (canvas units) to mark claimed.
using ClaimedCells = std::unordered_map<const engine::Text*, glm::vec4>;

void add_claimed_days(engine::Engine& engine, ClaimedCells& claimed);

} // namespace desktop
