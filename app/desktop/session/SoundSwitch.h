// The main menu's sound switch as a player of the window hears it. The game's own rule keeps
// "Sound" for the clicks only and leaves the music at the scene's volume when the menu starts;
// in the window what the switch shows is what the player hears, every time the menu opens:
// - a profile that never had the switch (no "Sound" at all) is a new player's, switched on,
//   so a new player hears the music and the clicks and the switch says On;
// - a stored Off (any value but 1, as the switch shows it) silences the music as the menu
//   opens, as the switch itself would.
// Saved profiles keep their meaning: 1 is on, a stored 0 stays off.
#pragma once

#include <cstdint>

namespace engine {
class Engine;
class ProfileStore;
} // namespace engine

namespace desktop {

class SoundSwitch {
public:
    // Before the first scene starts.
    static void new_player_default(engine::ProfileStore& profile);
    // After every frame: on a menu scene's first frame, its music follows the switch.
    void after_frame(engine::Engine& engine);

private:
    std::uint64_t generation_ = 0;
};

} // namespace desktop
