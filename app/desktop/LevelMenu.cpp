/*
 * Turns the level catalogue into labelled entries and starts a chosen one through the profile and
 * a scene load.
 */
#include "app/desktop/LevelMenu.h"

#include "engine/Engine.h"
#include "game/level/LevelCatalogue.h"

namespace desktop {

std::vector<LevelEntry> LevelMenu::entries() {
    std::vector<LevelEntry> out;
    for (const auto& row : n_level_handeling::level_catalogue())
        out.push_back(
            {row.mode, row.level, "Level " + std::to_string(row.level) + ": " + row.task_line});
    return out;
}

bool LevelMenu::shown_over(const engine::Engine& engine) {
    return engine.has_scene() && engine.scene().name() == "main_menu";
}

void LevelMenu::choose(engine::Engine& engine, int mode, int level) {
    // Both keys are written before the load, so a scene that reads them while starting finds this
    // choice.
    engine.profile().set_int("SelectMode", mode);
    engine.profile().set_int("SelectLevel", level);
    engine.load_scene("game_play");
}

} // namespace desktop
