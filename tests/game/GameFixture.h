// Behaviour tests of the game's classes on small scenes built in the test.
#pragma once

#include "engine/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameClasses.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

// Gives each test a fresh engine with its log kept, and helpers to build a scene as JSON, load it,
// run it for a number of frames or seconds and look at its objects and log. A test that needs a
// scene to go to calls with_level_end_scene() before load(), since that replaces the engine and
// whatever was loaded in it.
struct GameFixture : ::testing::Test {
    using Json = nlohmann::json;
    std::unique_ptr<engine::Engine> engine_;
    // Frames per simulated second, read at each frames() and seconds() call, so a test may change
    // it between them; it must not be 0.
    int fps = 500;
    std::filesystem::path scenes_dir_;

    void SetUp() override {
        game::register_game_classes();
        // The classes outlive a single test, so their statics are put back before the new engine
        // starts.
        engine::classes().reset_statics();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
        engine_->log().keep_lines(true);
    }
    // The folder is set only by with_level_end_scene(); other tests have nothing to remove.
    void TearDown() override {
        if (!scenes_dir_.empty()) std::filesystem::remove_all(scenes_dir_);
    }

    // A fresh engine whose scenes folder holds an empty `level_end`, so a behaviour that
    // ends the level has somewhere to go.
    void with_level_end_scene(std::uint64_t seed = 1) {
        char tmpl[] = "/tmp/prankhouse-game-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        scenes_dir_ = tmpl;
        std::ofstream(scenes_dir_ / "level_end.json") << R"({ "objects": [ { "name": "end" } ] })";
        engine::EngineConfig config;
        config.scenes_dir = scenes_dir_.string();
        config.seed = seed;
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        // Needed again: the setting made in SetUp went with the engine just replaced.
        engine_->log().keep_lines(true);
    }
    engine::Scene& load(const Json& scene) {
        // The JSON is turned back into text so that it passes through the loader's own parsing and
        // checks.
        return engine_->adopt_scene(
            engine::load_scene_text(*engine_, scene.dump(), "fixture.json", "fixture"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->run_frame(engine::kTicksPerSecond / fps);
    }
    // The half rounds to the nearest frame: 0.25 s at 500 fps gives 125.5, cut to 125. Without it
    // a product just under a whole number would lose a frame.
    void seconds(double s) { frames(static_cast<int>(s * fps + 0.5)); }
    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* o = engine_->scene().at_path(path);
        // Throwing ends the test with the path in its message, where a null would crash it.
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // The object must have a T, since the result is dereferenced unchecked.
    template <class T> T& get(const std::string& path) { return *at(path).get<T>(); }
    bool logged(const std::string& text) const {
        for (auto& l : engine_->log().lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts whole lines equal to the text, unlike logged(), which takes a part of one.
    int times_logged(const std::string& text) const {
        int n = 0;
        for (auto& l : engine_->log().lines())
            n += l.text == text;
        return n;
    }

    static Json object(const std::string& name, Json components = Json::array(),
                       Json children = Json::array()) {
        // An argument written as `{}` arrives as null and becomes an empty list. A lone component
        // must be wrapped in an array, or it's dropped here as well.
        if (!components.is_array()) components = Json::array();
        if (!children.is_array()) children = Json::array();
        return {{"name", name}, {"components", components}, {"children", children}};
    }
};

} // namespace testing_support
