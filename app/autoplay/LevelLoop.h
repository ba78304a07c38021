// One level after another, as a player goes through them: the level chosen, OK on the
// instruction panel, the intro watched or skipped, the walkthrough played, the level end
// read and Next pressed.
#pragma once

#include "app/autoplay/Narrator.h"
#include "app/autoplay/Walkthrough.h"
#include "app/session/FrameDriver.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace app {

struct LevelOutcome {
    bool won = false;
    std::string how; // "in 74.3 s of game time", and why when lost
};

class LevelLoop {
public:
    // `seed` decides the player's own choices (whether to watch an intro).
    LevelLoop(engine::Engine& engine, int fps, std::uint64_t seed, std::ostream& out);

    // Loads game_play for the level, as the level selection does.
    void choose(int mode, int level);
    // Plays the level of the loaded game_play scene to its level end, and says how it went.
    LevelOutcome play(const Walkthrough& walkthrough);
    // Next on the completion panel; true once the next level's scene is loaded.
    bool next();

    Narrator& narrator() { return say_; }

private:
    LevelOutcome play_through(const Walkthrough& walkthrough);
    double game_seconds() const;
    // Runs frames until `holds` (checked first), at most `seconds` of game time.
    bool until(const std::function<bool()>& holds, double seconds);
    LevelOutcome lost(double start, const std::string& why) const;

    engine::Engine& engine_;
    FrameDriver frames_;
    Narrator say_;
    engine::Random choices_;
};

} // namespace app
