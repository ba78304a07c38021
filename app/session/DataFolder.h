// Where the game's own files are: share/prankhouse beside the executable's folder, as an
// installed game has them (bin/prankhouse, share/prankhouse/scenes). The build tree is laid
// out the same way, so the game never needs to know where its sources were.
#pragma once

#include <string>

namespace app {

// The running executable, by /proc/self/exe; empty when that cannot be read.
std::string executable_path();

// PREFIX/share/prankhouse for PREFIX/DIR/prankhouse.
std::string data_dir_beside(const std::string& executable);

} // namespace app
