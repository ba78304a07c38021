// The fast key hurries what waits on no one (the task line typing, the intro, the ending, the
// level end's loading) to an eighth of the frames shown, the game's own frames and log lines
// unchanged; what waits on the player, and play itself, keep their pace. Held still, the game
// runs no frame.
#include "DesktopFixture.h"
#include "app/desktop/session/GamePace.h"
#include "app/session/Session.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"
#include "game/level/Player.h"
#include "game/level/level_handeling.h"
#include "game/profile/ProfileKeys.h"

#include <functional>

namespace desktop_testing {
namespace {

struct Road {
    std::vector<int> shown; // frames shown in each stretch
    std::vector<std::string> log;
};

struct GamePaceTest : DesktopFixture {
    desktop::GamePace pace;

    void fresh() {
        use_game_scenes();
        engine_->log().keep_lines(true);
    }
    // Frames shown, as the window shows them, until `done`: each runs the pace's frames.
    int shown_until(const std::function<bool()>& done) {
        int shown = 0;
        while (!done() && shown < 60 * 60) {
            for (int i = pace.frames(*engine_); i > 0 && !done(); --i)
                engine_->run_frame(engine::kTicksPerSecond / 60);
            ++shown;
        }
        EXPECT_TRUE(done());
        return shown;
    }
    bool live(const char* path) { return engine_->scene().at_path(path)->active(); }
    engine::SceneObject& player() { return *n_level_handeling::level_handeling::Instance->player; }

    // Mode 1 level 1 from its task line to its level end's controls.
    Road road(bool fast) {
        fresh();
        pace.set_fast_held(fast);
        engine_->profile().set_int(game::keys::SelectMode, 1);
        engine_->profile().set_int(game::keys::SelectLevel, 1);
        engine_->load_scene("game_play");
        Road r;
        const auto ok = [&] {
            return n_level_handeling::level_handeling::Instance->ok_btn->active();
        };
        r.shown.push_back(shown_until([&] { return engine_->has_scene() && ok(); }));
        n_level_handeling::level_handeling::Instance->ok_btn->get<engine::Button>()->press();
        r.shown.push_back(shown_until([&] { return player().active(); })); // the intro
        EXPECT_FALSE(desktop::GamePace::unattended(*engine_)) << "play keeps its pace";
        EXPECT_EQ(pace.frames(*engine_), 1);
        frames(2); // the player's motor takes its start mark first
        game::Player::is_ratTrap_placed = true;
        engine::SceneObject& walker = *engine_->scene().find_all_with_tag("Player").front();
        walker.set_position(engine_->scene().find_all_with_tag("exit_point").front()->position());
        r.shown.push_back(shown_until([&] { return engine_->scene().name() == "level_end"; }));
        // Next, and its loading panel until the next level loads
        if (engine_->scene().name() != "level_end") return r;
        engine_->scene().find_any("Next")->get<engine::Button>()->press();
        r.shown.push_back(shown_until([&] { return engine_->scene().name() == "game_play"; }));
        for (const auto& line : engine_->log().lines())
            r.log.push_back(std::to_string(line.seconds) + " " + line.text);
        return r;
    }
};

TEST_F(GamePaceTest, TheFastKeyTakesAnEighthOfTheFramesWithTheSameLogLines) {
    const Road slow = road(false), fast = road(true);
    ASSERT_EQ(slow.shown.size(), fast.shown.size());
    for (std::size_t i = 0; i < slow.shown.size(); ++i) {
        EXPECT_GT(slow.shown[i], 8) << "stretch " << i;
        EXPECT_LE(fast.shown[i],
                  (slow.shown[i] + desktop::GamePace::kFast - 1) / desktop::GamePace::kFast + 1)
            << "stretch " << i;
    }
    EXPECT_EQ(fast.log, slow.log);
}

TEST_F(GamePaceTest, HeldStillOrOutOfFocusNothingRuns) {
    fresh();
    engine_->load_scene_now("main_menu");
    frames(6 * 60 + 10);
    pace.set_fast_held(true);
    EXPECT_EQ(pace.frames(*engine_), 1) << "the menu waits on the player";
    EXPECT_FALSE(pace.toggle_still(*engine_)) << "Esc is the menu's own there";
    pace.set_focused(false);
    EXPECT_EQ(pace.frames(*engine_), 0);
    pace.set_focused(true);

    // An intro has no pause of its own: Esc holds it still, and again lets it go.
    engine_->profile().set_int(game::keys::SelectMode, 1);
    engine_->profile().set_int(game::keys::SelectLevel, 1);
    engine_->load_scene_now("game_play");
    ASSERT_TRUE(desktop::GamePace::unattended(*engine_));
    ASSERT_TRUE(pace.toggle_still(*engine_));
    EXPECT_EQ(pace.frames(*engine_), 0);
    ASSERT_TRUE(pace.toggle_still(*engine_));
    EXPECT_EQ(pace.frames(*engine_), desktop::GamePace::kFast);
}

} // namespace
} // namespace desktop_testing
