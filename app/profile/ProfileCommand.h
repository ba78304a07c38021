// `prankhouse profile ...`: look at and edit a player's profile from the shell.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// args are the words after `profile`: list | get KEY | set KEY VALUE | set-text KEY TEXT |
// delete KEY | reset. Returns the exit status: 0, or 2 for a usage error or an unusable profile.
int run_profile_command(const std::string& profile_path, const std::vector<std::string>& args,
                        std::ostream& out, std::ostream& err);

} // namespace app
