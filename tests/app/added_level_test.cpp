// A level added the way the README says: a copy of the scenes folder in which mode 1 level 1's
// file and walkthrough are copied as mode 1 level 4, with their own names, and included by
// game_play, plus the level's record. It loads, plays and is won; a record naming what the
// scene lacks stops game_play at its start, naming the level and the path.
#include "app/autoplay/Autoplay.h"
#include "app/session/Session.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameClasses.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/Player.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using n_level_handeling::LevelRow;
using ::testing::HasSubstr;

// A file that cannot be opened reads as an empty string; for game_play.json the ASSERT in SetUp()
// then stops the test.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// The search resumes after the inserted text, so a replacement that contains its own pattern, as
// the one in SetUp() does, is not matched again. The pattern must not be empty: it would match at
// every position and the loop would not end.
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Mode 1 level 1's things under the names of a fourth level.
std::string as_fourth_level(std::string text) {
    // The pairs run in turn, each on the result of the one before, and no replacement contains a
    // later pattern. "/Levels/M1L1/mouse_trap" becomes "/Levels/M1L4/mouse_trap".
    for (auto [from, to] : {std::pair{"M1L1", "M1L4"},
                            {"l1_cut_scene", "l4_cut_scene"},
                            {"cut_scene_on", "l4_finalCutScene"},
                            {"l1_caught", "l4_caught"}})
        text = replace_all(std::move(text), from, to);
    return text;
}

// Starts from mode 1 level 1's row, which must exist, so a field not set here keeps that level's
// value. The paths have to agree with the renaming in as_fourth_level(): the patrol keeps its l1_
// prefix because only the M1L1 part of its path is renamed.
LevelRow fourth_level() {
    LevelRow row = *n_level_handeling::find_level(1, 1);
    row.level = 4;
    row.task_line = "Find The Other Mouse Trap";
    row.hint_line = "You Have To Find It Again";
    row.content = "/Levels/M1L4";
    row.start_mark = "/StartMarks/M1L4";
    row.cut_scene = "/CutScenes/l4_cut_scene";
    row.patrol = "/Levels/M1L4/l1_char_Walk";
    row.ending = "/FinalCutScenes/l4_finalCutScene";
    row.caught = "/CaughtScenes/l4_caught";
    row.switches = {};
    row.hint_prices = 4;
    row.first_videos = 7;
    row.video_button = 8;
    return row;
}

// Each test gets its own altered copy of the scenes, and the process id in the folder name keeps
// test processes running side by side apart.
struct AddedLevel : ::testing::Test {
    fs::path scenes =
        fs::temp_directory_path() / ("prankhouse-added-level-" + std::to_string(::getpid()));

    void SetUp() override {
        game::register_game_classes();
        // A folder left by an earlier run would make the copy fail, since a recursive copy without
        // an overwrite option reports files that already exist.
        fs::remove_all(scenes);
        fs::copy(app::default_scenes_dir(), scenes, fs::copy_options::recursive);
        const fs::path levels = scenes / "levels";
        write(levels / "m1l4.json", as_fourth_level(read(levels / "m1l1.json")));
        write(levels / "m1l4.walk.json", as_fourth_level(read(levels / "m1l1.walk.json")));
        const std::string game_play = read(scenes / "game_play.json");
        const std::string included = "\"levels/m1l3\",";
        // replace_all() leaves the text alone when nothing matches, so without this check a
        // changed include list would show up only later, as a missing level. The comma in the
        // pattern means m1l3 must not be the last entry.
        ASSERT_NE(game_play.find(included), std::string::npos);
        write(scenes / "game_play.json",
              replace_all(game_play, included, included + " \"levels/m1l4\","));
    }
    void TearDown() override { fs::remove_all(scenes); }
};

TEST_F(AddedLevel, LoadsPlaysAndIsWon) {
    // Held in a named object for the whole test; the count shows that the record is in the
    // catalogue before the run starts.
    const n_level_handeling::ExtraLevel added(fourth_level());
    EXPECT_EQ(n_level_handeling::level_count(1), 4);

    app::AutoplayOptions o;
    o.mode = 1;
    o.level = 4;
    o.scenes_dir = scenes.string();
    o.verbose = true;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_autoplay(o, out, err), 0) << err.str() << out.str();
    const std::string said = out.str();
    // The task and hint lines come from the record, the walked path from the renamed walkthrough,
    // so together they show that both were used.
    EXPECT_THAT(said, HasSubstr("Find The Other Mouse Trap"));
    EXPECT_THAT(said, HasSubstr("StringYou Have To Find It Again"));
    EXPECT_THAT(said, HasSubstr("walk to /Levels/M1L4/mouse_trap"));
    EXPECT_THAT(said, HasSubstr("won mode 1 level 4"));
}

TEST_F(AddedLevel, ARecordNamingWhatTheSceneLacksStopsGamePlayAtStart) {
    // The scene files stay as in the other test; only two paths in the record are wrong. Both must
    // appear in the one error, so the check has to gather its findings and not stop at the first.
    LevelRow row = fourth_level();
    row.cut_scene = "/CutScenes/l5_cut_scene";
    row.ending = "/FinalCutScenes/nowhere";
    const n_level_handeling::ExtraLevel added(std::move(row));

    app::SessionOptions options;
    options.scenes_dir = scenes.string();
    options.nav_cache_dir = "";
    auto engine = app::make_engine(options);
    engine->profile().set_int("SelectMode", 1);
    engine->profile().set_int("SelectLevel", 1); // another level: every record is checked
    // The error may come from the load or from the first frame, a sixtieth of a second long, so
    // both are inside the try. FAIL() returns from the test and does not throw, so the handler
    // cannot swallow it.
    try {
        engine->load_scene_now("game_play");
        engine->run_frame(engine::kTicksPerSecond / 60);
        FAIL() << "expected an error";
    } catch (const engine::SceneError& e) {
        EXPECT_THAT(e.what(), HasSubstr("game_play: mode 1 level 4: cut scene: no object at "
                                        "\"/CutScenes/l5_cut_scene\""));
        EXPECT_THAT(e.what(), HasSubstr("game_play: mode 1 level 4: ending: no object at "
                                        "\"/FinalCutScenes/nowhere\""));
    }
}

} // namespace
