/*
 * Checks the levels the menu lists, and that choosing one stores it in the profile and brings up
 * the game scene. The second test runs a real engine on two tiny scene files in a temporary
 * folder.
 */
#include "app/desktop/LevelMenu.h"
#include "engine/Engine.h"
#include "game/GameClasses.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

using desktop::LevelMenu;

TEST(LevelMenu, ListsEveryLevelOfEachMode) {
    // Levels are gathered in listing order, so the comparisons below also catch a duplicate or a
    // wrong order.
    std::map<int, std::vector<int>> by_mode;
    for (const auto& e : LevelMenu::entries()) {
        by_mode[e.mode].push_back(e.level);
        EXPECT_NE(e.label.find("Level " + std::to_string(e.level)), std::string::npos);
    }
    EXPECT_EQ(by_mode[1], (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(by_mode[2], (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(by_mode[3], (std::vector<int>{1, 2, 3, 4}));
}

TEST(LevelMenu, ChoosingALevelWritesItAndStartsPlay) {
    game::register_game_classes();
    const auto dir = std::filesystem::temp_directory_path() / "prankhouse-level-menu-test";
    std::filesystem::create_directories(dir);
    for (const char* name : {"main_menu", "game_play"})
        std::ofstream(dir / (std::string(name) + ".json")) << R"({"objects": [{"name": "x"}]})";
    engine::EngineConfig config;
    config.scenes_dir = dir.string();
    engine::Engine engine(std::move(config));
    engine.load_scene_now("main_menu");
    EXPECT_TRUE(LevelMenu::shown_over(engine));

    // The mode comes first, then the level. Both are in the profile before any frame runs; the
    // scene is checked after one frame of a sixtieth of a second.
    LevelMenu::choose(engine, 3, 4);
    EXPECT_EQ(engine.profile().get_int("SelectMode"), 3);
    EXPECT_EQ(engine.profile().get_int("SelectLevel"), 4);
    engine.run_frame(engine::kTicksPerSecond / 60);
    EXPECT_EQ(engine.scene().name(), "game_play");
    EXPECT_FALSE(LevelMenu::shown_over(engine));
    std::filesystem::remove_all(dir);
}

} // namespace
