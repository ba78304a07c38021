// `prankhouse autoplay --from-menu`: the whole road from a new profile, as a player takes it.
// The main menu after its loading panel, Play, a mode, its first level; Next at each level
// end through the mode's levels, Menu after the last, and the next mode. With an opening
// way it first opens one locked level early, by videos or by stars.
#pragma once

#include "app/autoplay/Autoplay.h"

#include <ostream>

namespace app {

// Exit status as run_autoplay's.
int run_menu_road(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

} // namespace app
