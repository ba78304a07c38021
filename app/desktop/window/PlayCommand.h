// `prankhouse play`: the game in a window. Where no window can be opened it says why in
// one line and returns kPlayNoWindow, or plays the fallback demo headless when given one.
#pragma once

#include "app/desktop/window/PlayOptions.h"

#include <cstdint>
#include <ostream>

namespace desktop {

// A seed for a player's session from the device's entropy: every session draws its own.
std::uint64_t device_seed();

int run_play(const PlayOptions& options, std::ostream& out, std::ostream& err);

} // namespace desktop
