/*
 * Builds the profile keys that depend on a mode, a level or a date; changing a format cuts saved
 * profiles off from their values.
 */
#include "game/profile/ProfileKeys.h"

#include <cstdio>

namespace game::keys {

namespace {
// Mode 1's keys have no mode in them; the others begin "M2", "M3".
std::string mode_prefix(int mode) {
    return mode == 1 ? "" : "M" + std::to_string(mode);
}
} // namespace

// The mode comes last in this key, so mode_prefix does not fit.
std::string highest_level(int mode) {
    return mode == 1 ? "HighestLevel" : "HighestLevelM" + std::to_string(mode);
}

std::string intro_seen(int mode, int level) {
    return mode_prefix(mode) + "Level" + std::to_string(level) + "Skp";
}

std::string hint_counter(int mode, int level) {
    return mode_prefix(mode) + "Hint" + std::to_string(level) + "Counter";
}

// Numbered from the level before: level 2 gives Item1.
std::string video_counter(int mode, int level) {
    return mode_prefix(mode) + "Item" + std::to_string(level - 1) + "TotVideo";
}

std::string daily_bonus(int month, int day) {
    char key[16];
    std::snprintf(key, sizeof key, "DB%02d/%02d", month, day);
    return key;
}

} // namespace game::keys
