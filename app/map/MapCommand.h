// `prankhouse map`: a top-down drawing of one floor of the house in the game_play scene,
// optionally with one level's items, targets, stars and start mark, written as PNG.
#pragma once

#include <ostream>
#include <string>

namespace app {

struct MapOptions {
    int floor = 0; // 0 the ground floor, 1 the first floor
    int mode = 0;  // with level: 1 to 3
    int level = 0; // 0: no level; 1 to 3, or 1 to 4 in mode 3
    std::string out;
    std::string scenes_dir; // empty: default_scenes_dir()
};

// Exit status: 0 written; 1 the scene does not load or the file cannot be written;
// 2 options out of range. Problems go to `err`.
int run_map_command(const MapOptions& options, std::ostream& err);

} // namespace app
