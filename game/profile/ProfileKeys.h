// Every key the game keeps in the profile, named once: a key mistyped here does not compile
// where it is used, rather than reading 0. The texts are those saved profiles hold, kept as
// they are, misspellings included. Keys made from a mode, a level or a date have one builder
// each. Which behaviour writes and reads which key: README.md beside this file.
#pragma once

#include <string>
#include <string_view>

namespace game::keys {

// The choice of play.
inline constexpr std::string_view SelectMode = "SelectMode";
inline constexpr std::string_view SelectLevel = "SelectLevel";

// Balances.
inline constexpr std::string_view TotalCash = "TotalCash";
inline constexpr std::string_view TotalStars = "TotalStars";

// Early opening: the video counters have their first values; which offer the next list shows.
inline constexpr std::string_view counter = "counter";
inline constexpr std::string_view chkVal = "chkVal";

// The main menu's sound switch.
inline constexpr std::string_view Sound = "Sound";

// The daily reward calendar: the last claim's time (a string) and day, and its test offset.
inline constexpr std::string_view LastRewardTime = "LastRewardTime";
inline constexpr std::string_view LastReward = "LastReward";
inline constexpr std::string_view DebugTime = "DebugTime";

// The highest open level of a mode: "HighestLevel", "HighestLevelM2", "HighestLevelM3".
std::string highest_level(int mode);
// The level's intro has been seen: "Level1Skp" ... "M2Level1Skp" ... "M3Level4Skp".
std::string intro_seen(int mode, int level);
// Hints bought in the level: "Hint1Counter" ... "M2Hint1Counter" ... "M3Hint4Counter".
std::string hint_counter(int mode, int level);
// Videos still to watch to open the level early (level 2 on): "Item1TotVideo" for mode 1
// level 2 ... "M2Item1TotVideo" ... "M3Item3TotVideo".
std::string video_counter(int mode, int level);
// The daily bonus of a day of the year: "DB03/05" for 5 March.
std::string daily_bonus(int month, int day);

} // namespace game::keys
