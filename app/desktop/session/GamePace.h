// The pace the window runs the game at, the game's own steps unchanged: the fast key (F held,
// the pad's Y held, or a long touch) runs eight of the game's frames for each one shown while
// nothing waits on the player (the task line typing, an intro, an ending, the level end's
// count and the loading panels), so every log line, delay and frame is what it would be unhurried,
// only sooner. Held still, the game runs no frame at all: while the window has lost the focus or is
// minimised (cut scenes included), and when Esc or Start pauses a cut scene, which has no pause
// control of its own.
#pragma once

namespace engine {
class Engine;
} // namespace engine

namespace desktop {

class GamePace {
public:
    static constexpr int kFast = 8;

    void set_fast_held(bool held) { fast_held_ = held; }
    void set_focused(bool focused) { focused_ = focused; }
    // Esc or Start where the scene offers no pause of its own: a cut scene held or let go.
    // False when the scene has its own pause (or a panel to go back from): theirs to take.
    bool toggle_still(engine::Engine& engine);
    bool held_by_player() const { return held_; }

    // The game's frames to run now: 0 held still, kFast hurried, else 1.
    int frames(engine::Engine& engine) const;
    bool hurried(engine::Engine& engine) const { return frames(engine) > 1; }

    // Nothing waits on the player: no one walks and no control but an intro's Skip can be
    // pressed (a loading panel covers the rest).
    static bool unattended(engine::Engine& engine);

private:
    bool fast_held_ = false, focused_ = true, held_ = false;
};

} // namespace desktop
