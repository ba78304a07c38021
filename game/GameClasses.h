// Registers every game behaviour class, so scene files and playtests can name it.
#pragma once

namespace game {
// Also registers the engine's own classes; safe to call more than once.
void register_game_classes();
} // namespace game
