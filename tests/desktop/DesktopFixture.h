// Engines with small scenes built in the test, for the desktop's pieces that act on a game.
#pragma once

#include "app/desktop/window/Window.h"
#include "engine/Engine.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace desktop_testing {

// The game's own engine and scenes, with no navmesh cache on disk.
std::unique_ptr<engine::Engine> game_engine();

// A small hidden window for the tests that draw and read pixels back, unpaced.
desktop::WindowOptions small_hidden_window();

// Stands in for the game's controllers: records which of its operations the controls ran.
class Switchboard : public engine::Behaviour {
    ENGINE_CLASS(Switchboard)
public:
    static std::vector<std::string> calls;
    static void bind(engine::ClassBuilder<Switchboard>& c);
    void act() { calls.push_back("act"); }
    void pause() { calls.push_back("pause"); }
    void resume() { calls.push_back("resume"); }
    void other() { calls.push_back("other"); }
    void act_in(double seconds) { invoke("act", seconds); }
};

struct DesktopFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> engine_;

    void SetUp() override;
    // The engine on the game's own classes and scenes, with no navmesh cache on disk.
    void use_game_scenes();
    engine::Scene& load(const std::string& json);
    void frames(int n, int fps = 60);
    engine::SceneObject& at(const std::string& path);
};

} // namespace desktop_testing
