// What a level's self-playing run uses, in which order: a short data file beside the level's
// scene file, scenes/levels/m{mode}l{level}.walk.json. The way there, the doors on it, the
// aiming and keeping away from the teacher are worked out from the scene as the run goes.
//
// {
//   "steps": [
//     { "use": "/House/Cupboard/l_almari_door/Leaf" },   // aim at it and press
//     { "use": "/Levels/M1L1/mouse_trap", "reach": 2.3 }, // from at most 2.3 m (eye to centre)
//     { "zone": "/House/Zones/main_door" },              // walk into the zone and press there
//     { "exit": true }                                   // leave by an exit; always the last
//   ]
// }
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct WalkStep {
    enum class Kind { Use, Zone, Exit };
    Kind kind = Kind::Exit;
    std::string path;   // Use, Zone: the object's path in the scene
    float reach = 1.8f; // Use: eye to the collider's centre, metres
    int number = 0;     // 1-based, for messages
};

struct Walkthrough {
    std::string file;
    std::vector<WalkStep> steps;
};

struct WalkthroughResult {
    std::optional<Walkthrough> walkthrough;
    std::string error; // "FILE: step 2: ...", when there is no walkthrough
};

WalkthroughResult parse_walkthrough(const std::string& text, const std::string& file);
WalkthroughResult load_walkthrough(const std::string& file);

// scenes_dir/levels/m1l2.walk.json
std::string walkthrough_file(const std::string& scenes_dir, int mode, int level);

} // namespace app
