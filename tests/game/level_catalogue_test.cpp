// The level records as the level list, the hint shop and the level end read them: a record
// added with a number, a ShowAd number or a price list that another reading cannot take is
// caught here rather than by a level that never opens.
#include "game/level/LevelCatalogue.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using n_level_handeling::LevelRow;

TEST(LevelCatalogue, EachModesLevelsRunFromOneWithoutAGapAndOpenInTurn) {
    std::set<std::pair<int, int>> seen;
    for (const LevelRow& row : n_level_handeling::level_catalogue())
        EXPECT_TRUE(seen.insert({row.mode, row.level}).second)
            << "mode " << row.mode << " level " << row.level << " twice";
    for (const n_level_handeling::ModeInfo& m : n_level_handeling::modes())
        for (int level = 1; level <= m.levels; ++level) {
            const LevelRow* row = n_level_handeling::find_level(m.mode, level);
            ASSERT_NE(row, nullptr) << "mode " << m.mode << " has no level " << level;
            // Level 1 is always open; every later one can be opened early by videos.
            EXPECT_EQ(row->first_videos > 0, level > 1) << m.mode << "-" << level;
        }
}

TEST(LevelCatalogue, EachVideoOfferIsOneLevelsAndEachPriceListOneTheShopHas) {
    std::set<int> buttons{2}; // the star video's
    for (const LevelRow& row : n_level_handeling::level_catalogue()) {
        const std::string level = std::to_string(row.mode) + "-" + std::to_string(row.level);
        EXPECT_TRUE(row.hint_prices >= 1 && row.hint_prices <= 4) << level;
        if (row.first_videos > 0) {
            EXPECT_TRUE(buttons.insert(row.video_button).second) << level;
        }
        EXPECT_GT(row.cut_scene_seconds, 0) << level;
        EXPECT_GE(row.ending_seconds, 0) << level;
    }
}

} // namespace
