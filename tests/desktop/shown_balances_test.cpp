// The balances the window shows are the profile's, the frame they change: after a hint bought
// for stars the level's "stars to spend" read the level's start.
#include "DesktopFixture.h"
#include "app/desktop/pages/ShownBalances.h"
#include "app/desktop/pages/UiPainter.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"
#include "game/frontend/level_hint.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <set>

namespace desktop_testing {
namespace {

struct ShownBalancesTest : DesktopFixture {
    void SetUp() override {
        DesktopFixture::SetUp();
        use_game_scenes();
    }
    std::string shown(const std::string& path) {
        desktop::ShownTexts texts;
        desktop::add_balances(*engine_, texts);
        const engine::Text* label = at(path).get<engine::Text>();
        const auto it = texts.find(label);
        return it == texts.end() ? label->text : it->second;
    }
};

TEST_F(ShownBalancesTest, TheStarsToSpendFollowTheProfileAfterAHint) {
    engine_->profile().set_int(game::keys::SelectMode, 1);
    engine_->profile().set_int(game::keys::SelectLevel, 1);
    engine_->profile().set_int(game::keys::TotalStars, 10);
    engine_->load_scene_now("game_play");
    frames(2);
    EXPECT_EQ(shown("/HUD/HintShop/StarBalance"), "10");
    engine_->scene().find_any("LevelHint")->get<game::level_hint>()->showHint();
    ASSERT_EQ(engine_->profile().get_int(game::keys::TotalStars), 8);
    EXPECT_EQ(shown("/HUD/HintShop/StarBalance"), "8");
    EXPECT_EQ(shown("/HUD/HintShop/HintPanel/Stars"), "8");
    engine_->profile().set_int(game::keys::TotalStars, 13); // a video's star, say
    EXPECT_EQ(shown("/HUD/HintShop/StarBalance"), "13");
}

TEST_F(ShownBalancesTest, TheMenusCoinsAndStarsAreTheProfiles) {
    engine_->load_scene_now("main_menu");
    frames(2);
    engine_->profile().set_int(game::keys::TotalCash, 345);
    engine_->profile().set_int(game::keys::TotalStars, 7);
    desktop::ShownTexts texts;
    desktop::add_balances(*engine_, texts);
    std::set<std::string> figures;
    for (const auto& [label, text] : texts)
        figures.insert(text);
    EXPECT_EQ(figures, (std::set<std::string>{"345", "7"}));
}

// The calendar tinted a claimed day exactly like the day to claim: claimed days are marked.
TEST_F(ShownBalancesTest, TheCalendarsClaimedDaysAndNoOthersAreMarked) {
    engine::LocalTime last = engine_->clock().now();
    last.utc_micros -= std::int64_t{30} * 3600 * 1000000; // 30 hours ago: day 3 is due
    engine_->profile().set_string(game::keys::LastRewardTime, last.format_round_trip());
    engine_->profile().set_int(game::keys::LastReward, 2);
    engine_->load_scene_now("main_menu");
    frames(6 * 60 + 10);
    desktop::ClaimedCells claimed;
    desktop::add_claimed_days(*engine_, claimed);
    std::set<std::string> days;
    for (const auto& [label, box] : claimed)
        days.insert(label->object().parent()->name());
    EXPECT_EQ(days, (std::set<std::string>{"Day 1", "Day 2"}));
}

// The hint line where the screenshots' scripts leave it, letter by letter typed to its end:
// the window shows the catalogue's words for it, wherever the player stands.
struct ShownHintLine : ShownBalancesTest, ::testing::WithParamInterface<const char*> {};

TEST_P(ShownHintLine, TheTypedHintLineShowsTheCataloguesWords) {
    const auto words = desktop::Catalogue::read(desktop::Catalogue::default_locale_dir() +
                                                "/en/LC_MESSAGES/prankhouse.mo");
    ASSERT_TRUE(words);
    const app::ParseResult parsed = app::parse_playtest_file(
        std::string(DESKTOP_TEST_DIR) + "/../../docs/screenshots/" + GetParam() + ".play",
        app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    desktop::Shown shown;
    shown.words = &*words;
    // What the window gathers every frame it draws.
    const auto drawn = [&](engine::Engine& engine) {
        shown.typing.clear();
        desktop::add_typed_lines(engine, shown.typing);
        return true;
    };
    ASSERT_TRUE(app::run_script(*engine_, parsed.script, 60, drawn).passed);
    const engine::Text* line = at("/HUD/HintLabel").get<engine::Text>();
    ASSERT_TRUE(shown.typing.count(line));
    EXPECT_EQ(line->text, "You Have To Find Mouse Trap Form Teacher Cup Board");
    EXPECT_EQ(shown.text(*line), "Find the mousetrap in the teacher's cupboard");
}

INSTANTIATE_TEST_SUITE_P(Screenshots, ShownHintLine,
                         ::testing::Values("room-landing", "room-kitchen"), [](const auto& p) {
                             std::string name = p.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace desktop_testing
