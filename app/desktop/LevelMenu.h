// The level list drawn over the main menu until the game's own menus exist: every level of
// the catalogue, by mode; choosing one writes it into the profile and starts it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace desktop {

struct LevelEntry {
    int mode, level;
    std::string label; // "Level 2: Find Salt Shaker..."
};

class LevelMenu {
public:
    static std::vector<LevelEntry> entries();
    // Shown over this scene only.
    static bool shown_over(const engine::Engine& engine);
    static void choose(engine::Engine& engine, int mode, int level);
};

} // namespace desktop
