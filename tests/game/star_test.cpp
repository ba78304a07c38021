/*
 * Checks how a Star component picks two different entries from its list and activates them. Each
 * test builds a scene of inactive stars through load_stars, which runs one frame, then reads the
 * chosen indices or the active flags. Every test repeats for each seed, so the expectations must
 * hold whatever the random draw.
 */
#include "GameFixture.h"

#include "game/level/Star.h"

using namespace testing_support;

namespace {

struct StarTest : GameFixture, ::testing::WithParamInterface<std::uint64_t> {
    void load_stars(int count) {
        engine::EngineConfig config;
        config.seed = GetParam();
        // A fresh engine per call means a second load_stars in one test inherits no active stars
        // or log lines.
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        engine_->log().keep_lines(true);
        Json stars = Json::array(), refs = Json::array();
        for (int i = 0; i < count; ++i) {
            const std::string name = "star" + std::to_string(i);
            stars.push_back({{"name", name}, {"active", false}});
            refs.push_back("/Stars/" + name);
        }
        load({{"objects", {object("Stars", {{{"class", "Star"}, {"stars", refs}}}, stars)}}});
        frames(1);
    }
};

TEST_P(StarTest, ShowsTwoDifferentStarsTheFirstAmongTheFirstFive) {
    load_stars(8);
    auto& star = get<game::Star>("/Stars");
    EXPECT_GE(star.val1, 0);
    EXPECT_LT(star.val1, 5);
    EXPECT_NE(star.val1, star.val2);
    int shown = 0;
    for (int i = 0; i < 8; ++i)
        shown += at("/Stars/star" + std::to_string(i)).active();
    // Exactly two active, so the indices checked below account for all of them.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(at("/Stars/star" + std::to_string(star.val1)).active());
    EXPECT_TRUE(at("/Stars/star" + std::to_string(star.val2)).active());
}

TEST_P(StarTest, AShortSetNeverIndexesPastItsEnd) {
    load_stars(3);
    auto& star = get<game::Star>("/Stars");
    // Three stars is below the usual first-five range, so index 3 or 4 would overrun.
    EXPECT_LT(star.val1, 3);
    EXPECT_LT(star.val2, 3);
    EXPECT_NE(star.val1, star.val2);
}

TEST_P(StarTest, TwoStarsAreBothShownAndOneIsTooFewToChooseFrom) {
    load_stars(2);
    EXPECT_TRUE(at("/Stars/star0").active());
    EXPECT_TRUE(at("/Stars/star1").active());
    load_stars(1);
    EXPECT_FALSE(at("/Stars/star0").active());
    EXPECT_TRUE(logged("Star needs at least two stars, has 1"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, StarTest, ::testing::Values(1, 2, 3, 4, 5, 42, 1000));

} // namespace
