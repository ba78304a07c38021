// The keys made from a mode, a level or a date are the texts saved profiles hold, to the
// letter: a builder that drifted by one character would read 0 for every player.
#include "game/profile/ProfileKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace game::keys;

struct LevelKeys {
    int mode, level;
    const char* seen;
    const char* hints;
    const char* videos; // null: level 1 opens without
};

TEST(ProfileKeys, EachLevelsKeysAreTheTextsProfilesHold) {
    const LevelKeys cases[] = {
        {1, 1, "Level1Skp", "Hint1Counter", nullptr},
        {1, 2, "Level2Skp", "Hint2Counter", "Item1TotVideo"},
        {1, 3, "Level3Skp", "Hint3Counter", "Item2TotVideo"},
        {2, 1, "M2Level1Skp", "M2Hint1Counter", nullptr},
        {2, 2, "M2Level2Skp", "M2Hint2Counter", "M2Item1TotVideo"},
        {2, 3, "M2Level3Skp", "M2Hint3Counter", "M2Item2TotVideo"},
        {3, 1, "M3Level1Skp", "M3Hint1Counter", nullptr},
        {3, 2, "M3Level2Skp", "M3Hint2Counter", "M3Item1TotVideo"},
        {3, 3, "M3Level3Skp", "M3Hint3Counter", "M3Item2TotVideo"},
        {3, 4, "M3Level4Skp", "M3Hint4Counter", "M3Item3TotVideo"},
    };
    for (const LevelKeys& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        EXPECT_EQ(intro_seen(c.mode, c.level), c.seen);
        EXPECT_EQ(hint_counter(c.mode, c.level), c.hints);
        if (c.videos) {
            EXPECT_EQ(video_counter(c.mode, c.level), c.videos);
        }
    }
}

TEST(ProfileKeys, ModeAndDayKeysAreTheTextsProfilesHold) {
    EXPECT_EQ(highest_level(1), "HighestLevel");
    EXPECT_EQ(highest_level(2), "HighestLevelM2");
    EXPECT_EQ(highest_level(3), "HighestLevelM3");
    EXPECT_EQ(daily_bonus(3, 5), "DB03/05");
    EXPECT_EQ(daily_bonus(12, 31), "DB12/31");
}

} // namespace
