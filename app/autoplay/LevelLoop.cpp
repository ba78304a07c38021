/*
 * Takes one level of the loaded game_play scene from its instruction panel to the level end and
 * reports whether it was won. A caller gets that scene in place with choose, or with a next that
 * returned true, and then calls play. Inside play, a StepRunner decides each tick's actions while
 * the frame driver moves the engine on, until the runner reports an end or the scene changes.
 * Waits go through until, so a condition that never comes true ends in a lost outcome with its
 * reason.
 */
#include "app/autoplay/LevelLoop.h"

#include "app/autoplay/Controls.h"
#include "app/autoplay/StepRunner.h"
#include "game/level/level_end.h"
#include "game/level/level_handeling.h"
#include "game/profile/ProfileKeys.h"

#include <cstdio>

namespace app {
namespace {

constexpr double kPanelWait = 30;   // seconds for the instruction panel's OK to show
constexpr double kIntroWait = 60;   // for the intro to end by itself
constexpr double kLevelLimit = 900; // game seconds a level may take before it is stuck
constexpr double kEndWait = 60;     // from the exit or a capture to the level end
constexpr double kNextWait = 10;    // from Next to the next level's scene
// The player's choices draw from their own numbers, so they leave the game's alone.
constexpr std::uint64_t kChoiceSalt = 0x6175746f706c6179ULL;

std::string timing(double seconds) {
    char s[64];
    std::snprintf(s, sizeof s, "in %.1f s of game time", seconds);
    return s;
}

} // namespace

// The choices run on from level to level, so a seed repeats its watch-or-skip sequence only for
// the same run of levels.
LevelLoop::LevelLoop(engine::Engine& engine, int fps, std::uint64_t seed, std::ostream& out)
    : engine_(engine), frames_(engine, fps), say_(out), choices_(seed ^ kChoiceSalt) {}

void LevelLoop::choose(int mode, int level) {
    engine_.profile().set_int(game::keys::SelectMode, mode);
    engine_.profile().set_int(game::keys::SelectLevel, level);
    engine_.load_scene("game_play");
    frames_.frame();
}

LevelOutcome LevelLoop::play(const Walkthrough& walkthrough) {
    const LevelOutcome o = play_through(walkthrough);
    say_.plain((o.won ? "won " : "lost ") + say_.prefix() + " " + o.how);
    return o;
}

LevelOutcome LevelLoop::play_through(const Walkthrough& walkthrough) {
    const double start = game_seconds();
    // Kept to notice the level ending by itself: the play loop stops once the engine's scene is no
    // longer this one.
    const engine::Scene* scene = &engine_.scene();
    const BoundControl ok(*scene, "playUI", "press_ok");
    if (!until([&] { return ok.live(); }, kPanelWait))
        return lost(start, "stuck at the instruction panel: no OK to press");
    ok.press();
    say_.say("OK pressed");
    frames_.frame();
    const BoundControl skip(*scene, "level_handeling", "ShowPlayer");
    // The draw comes first, so it uses up a number whether or not the skip control shows. If that
    // control is not live within a second, the intro is watched after all.
    if (choices_.range(0, 2) == 1 && until([&] { return skip.live(); }, 1)) {
        skip.press();
        say_.say("intro skipped");
    } else {
        say_.say("intro watched");
    }
    auto* manager = n_level_handeling::level_handeling::Instance;
    if (!until([&] { return manager && manager->player->active(); }, kIntroWait))
        return lost(start, "stuck in the intro: the player never showed");
    frames_.frame();

    StepRunner runner(engine_, walkthrough, say_);
    std::optional<LevelEnd> end;
    while (&engine_.scene() == scene && !end) {
        // The limit counts from the start of play, so the panel and the intro use up part of the
        // 900 seconds.
        if (game_seconds() - start > kLevelLimit)
            return lost(start, "stuck: the level took over " +
                                   std::to_string(static_cast<int>(kLevelLimit)) + " s");
        end = runner.tick(game_seconds(), frames_.frame_seconds());
        if (!end) frames_.frame();
    }
    if (end && end->kind == LevelEnd::Kind::Stuck) return lost(start, end->why);
    if (end)
        say_.say(end->kind == LevelEnd::Kind::Exited ? "out through the exit"
                                                     : "caught by the teacher");
    if (!until([&] { return engine_.scene().name() == "level_end"; }, kEndWait))
        return lost(start, "stuck: no level end after the level");
    frames_.frame(); // the level end starts and shows its panel
    const double took = game_seconds() - start;
    const auto* info = engine::classes().find("level_end");
    const auto ends = engine_.scene().components_of(*info);
    // The win is read from the level end's own panel, not from the runner: leaving through the
    // exit without that panel active still counts as lost, as "failed".
    const bool complete =
        !ends.empty() && static_cast<game::level_end*>(ends.front())->level_complete->active();
    if (complete) return {true, timing(took)};
    return {false, timing(took) + ": " +
                       (end && end->kind == LevelEnd::Kind::Caught ? "caught" : "failed")};
}

bool LevelLoop::next() {
    const engine::Scene* end = &engine_.scene();
    const BoundControl next(*end, "level_end", "next");
    if (!until([&] { return next.live(); }, 5)) return false;
    next.press();
    say_.say("Next pressed");
    // False after the wait lets run_autoplay fall back on choose, while the menu road stops there.
    return until([&] { return &engine_.scene() != end && engine_.scene().name() == "game_play"; },
                 kNextWait);
}

double LevelLoop::game_seconds() const {
    return engine::ticks_to_seconds(engine_.time().now());
}

// The condition is tested before the clock, so one that comes true in the very last frame still
// counts.
bool LevelLoop::until(const std::function<bool()>& holds, double seconds) {
    const double stop = game_seconds() + seconds;
    while (!holds()) {
        if (game_seconds() >= stop) return false;
        frames_.frame();
    }
    return true;
}

// With start at 12.0 and the clock now at 42.0, the text reads "in 30.0 s of game time: " and then
// the reason.
LevelOutcome LevelLoop::lost(double start, const std::string& why) const {
    return {false, timing(game_seconds() - start) + ": " + why};
}

} // namespace app
