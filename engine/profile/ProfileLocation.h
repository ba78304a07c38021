// Where the player's profile lives when the command line does not say.
#pragma once

#include <string>

namespace engine {

// $PRANKHOUSE_PROFILE, else $XDG_DATA_HOME/prankhouse/profile.db, else
// $HOME/.local/share/prankhouse/profile.db. Throws ProfileError when there is no home to use.
std::string default_profile_path();

} // namespace engine
