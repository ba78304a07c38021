/*
 * Sets up the engines that the desktop tests act on. SetUp gives every test a bare engine with the
 * engine classes and the Switchboard, and use_game_scenes swaps it for one with the game's classes
 * and scenes. Tests then load a scene, step frames and look objects up by path.
 */
#include "DesktopFixture.h"

#include "app/session/Session.h"
#include "engine/EngineClasses.h"
#include "game/GameClasses.h"

namespace desktop_testing {

desktop::WindowOptions small_hidden_window() {
    desktop::WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.hidden = true;
    options.vsync = false;
    return options;
}

std::unique_ptr<engine::Engine> game_engine() {
    app::SessionOptions options;
    options.nav_cache_dir = "";
    return app::make_engine(options);
}

std::vector<std::string> Switchboard::calls;

void Switchboard::bind(engine::ClassBuilder<Switchboard>& c) {
    c.op("act", &Switchboard::act);
    c.op("pause", &Switchboard::pause);
    c.op("resume", &Switchboard::resume);
    c.op("other", &Switchboard::other);
}

void DesktopFixture::SetUp() {
    engine::register_engine_classes();
    // The registry outlives a single test, so the class is added only the first time.
    if (!engine::classes().find("Switchboard")) engine::classes().add<Switchboard>();
    // The list is static and would otherwise carry over calls from the test before.
    Switchboard::calls.clear();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
}

void DesktopFixture::use_game_scenes() {
    game::register_game_classes();
    engine::EngineConfig config;
    config.scenes_dir = app::default_scenes_dir();
    config.nav_cache_dir = "";
    // This destroys the earlier engine, so references into its scene must not be used afterwards.
    engine_ = std::make_unique<engine::Engine>(std::move(config));
}

engine::Scene& DesktopFixture::load(const std::string& json) {
    return engine_->adopt_scene(engine::load_scene_text(*engine_, json, "test.json", "test"));
}

void DesktopFixture::frames(int n, int fps) {
    for (int i = 0; i < n; ++i)
        engine_->run_frame(engine::kTicksPerSecond / fps);
}

engine::SceneObject& DesktopFixture::at(const std::string& path) {
    engine::SceneObject* o = engine_->scene().at_path(path);
    // Throwing makes a mistyped path fail the test with its name, where a null would crash the
    // run.
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

} // namespace desktop_testing
