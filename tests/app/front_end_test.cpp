// The menus on the real main_menu scene where a playtest cannot reach: a damaged profile,
// a profile reopened as after a killed process, and the quit request.
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/profile/SqliteProfileStore.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"
#include "game/frontend/ModeSelection.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/main_UI.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<engine::Engine> menu_engine(std::unique_ptr<engine::ProfileStore> profile = {}) {
    game::register_game_classes();
    engine::classes().reset_statics();
    engine::EngineConfig config;
    config.scenes_dir = app::default_scenes_dir();
    config.profile = std::move(profile);
    auto e = std::make_unique<engine::Engine>(std::move(config));
    e->load_scene_now("main_menu");
    e->run_frame(engine::kTicksPerSecond / 60);
    return e;
}

template <class T> T& only(engine::Engine& e) {
    return *static_cast<T*>(e.scene().components_of(*T::class_info_slot()).front());
}

bool interactable(const engine::SceneObject* o) {
    return o->active() && o->get<engine::Button>()->interactable;
}

} // namespace

// A highest-level key outside 0..N−1 never locks level 1, never indexes past the list and
// shows the one progress overlay it can.
TEST(FrontEnd, ADamagedHighestLevelKeyKeepsTheListWhole) {
    struct Case {
        int mode;
        const char* key;
        int value;
        int open; // levels shown open
    };
    const Case cases[] = {{1, "HighestLevel", -4, 1},
                          {1, "HighestLevel", 7, 3},
                          {3, "HighestLevelM3", INT_MAX, 4},
                          {3, "HighestLevelM3", INT_MIN, 1},
                          {2, "HighestLevelM2", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = menu_engine();
        e->profile().set_int(c.key, c.value);
        only<game::ModeSelection>(*e).selectMode(c.mode);
        const auto& list = only<game::level_selection>(*e);
        const auto& buttons = c.mode == 1   ? list.level_btn
                              : c.mode == 2 ? list.m2_level_btn
                                            : list.m3_level_btn;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(interactable(buttons[i]), static_cast<int>(i) < c.open) << "level " << i + 1;
        const auto& layers = c.mode == 1 ? list.layer : c.mode == 2 ? list.m2layer : list.m3layer;
        int shown = 0;
        for (const engine::SceneObject* o : layers)
            shown += o->active();
        EXPECT_EQ(shown, 1);
    }
}

// Each payment is in the store the moment it is made: a process killed after it loses
// nothing.
TEST(FrontEnd, VideoPaymentsAreStoredAtOnce) {
    const auto dir = std::filesystem::temp_directory_path() / "prankhouse-front-end-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "profile.db").string();
    {
        auto e = menu_engine(engine::SqliteProfileStore::open(path));
        only<game::ModeSelection>(*e).selectMode(1);
        auto& list = only<game::level_selection>(*e);
        list.ShowAd(0);
        e->run_frame(engine::kTicksPerSecond / 60);
        list.ShowAd(2);
        e->run_frame(engine::kTicksPerSecond / 60);
        list.level_select(1);
    } // no orderly save: the engine and its store simply go
    auto store = engine::SqliteProfileStore::open(path);
    EXPECT_EQ(store->get_int("counter"), 1);
    EXPECT_EQ(store->get_int("Item1TotVideo"), 2);
    EXPECT_EQ(store->get_int("TotalStars"), 1);
    EXPECT_EQ(store->get_int("SelectMode"), 1);
    EXPECT_EQ(store->get_int("SelectLevel"), 1);
    EXPECT_EQ(store->get_int("chkVal"), 1);
    store.reset();
    std::filesystem::remove_all(dir);
}

TEST(FrontEnd, YesAsksTheApplicationToQuit) {
    auto e = menu_engine();
    auto& menu = only<game::main_UI>(*e);
    menu.exit();
    menu.no();
    EXPECT_FALSE(e->quit_requested());
    menu.exit();
    menu.yes();
    EXPECT_TRUE(e->quit_requested());
}
