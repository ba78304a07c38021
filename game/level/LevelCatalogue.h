// The ten levels: what the level manager types, shows and stores for each.
#pragma once

#include "game/level/level_handeling.h"

#include <span>

namespace n_level_handeling {

using ObjectField = engine::SceneObject* level_handeling::*;

struct LevelRow {
    int mode;
    int level;
    const char* task_line;
    ObjectField cut_scene;
    double cut_scene_seconds;
    ObjectField teacher_walk; // null: the level has none
    const char* hint_line;
    const char* seen_key; // set to 1 when the intro cut scene first ends
};

std::span<const LevelRow> level_catalogue();
const LevelRow* find_level(int mode, int level);

} // namespace n_level_handeling
