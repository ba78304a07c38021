/*
 * Hands the player's trigger handler an exit or another volume and checks what follows, before and
 * after the prank is done. The scene is built from the level catalogue, so each record's ending
 * and patrol exist at the paths it names, and the win test runs once per record. A win test raises
 * the record's flag, touches the exit, then lets time run to follow the sounds and the change of
 * scene. Flags must be raised after SetUp, because Player's start clears them.
 */
#include "GameFixture.h"

#include "engine/physics/Collider.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/Player.h"
#include "game/level/level_handeling.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace testing_support;
using game::Player;

namespace {

struct PlayerTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        with_level_end_scene();

        Json player = {{"class", "Player"},
                       {"player", "/Player"},
                       {"canvas_", "/Canvas"},
                       {"completeSound", "/Sounds/complete"},
                       {"cutsceneMusic", "/Sounds/music"},
                       {"detectMusic", "/Sounds/detect"}};
        // Every level's ending (hidden) and patrol where its record says they are.
        Json roots = Json::array();
        // Builds the objects along a path and reuses those already there: "/A/B" and then "/A/C"
        // give one root A with two children. The active flag goes to the last name only, so
        // parents are not hidden along with an ending.
        const auto place = [&](const std::string& path, bool active) {
            Json* list = &roots;
            std::size_t from = 1;
            while (from < path.size()) {
                // The last name has no slash after it; the minimum turns "not found" into the
                // path's length, which also ends the loop.
                const std::size_t to = std::min(path.find('/', from), path.size());
                const std::string name = path.substr(from, to - from);
                auto it = std::find_if(list->begin(), list->end(),
                                       [&](const Json& o) { return o["name"] == name; });
                if (it == list->end()) {
                    list->push_back(object(name));
                    // Adding to the list may move its elements, so the iterator is taken anew.
                    it = list->end() - 1;
                }
                if (to == path.size()) (*it)["active"] = active;
                list = &(*it)["children"];
                from = to + 1;
            }
        };
        for (const n_level_handeling::LevelRow& row : n_level_handeling::level_catalogue()) {
            place(row.ending, false);
            place(row.patrol, true);
        }
        Json sounds = Json::array();
        for (auto s : {"complete", "music", "detect"})
            sounds.push_back(object(s, {{{"class", "AudioSource"}}}));
        auto volume = [](const char* name, const char* tag) {
            return Json{{"name", name},
                        {"tag", tag},
                        {"components", {{{"class", "Collider"}, {"is_trigger", true}}}}};
        };
        Json objects = {object("Canvas"),
                        object("Sounds", {}, sounds),
                        volume("Exit", "exit_point"),
                        volume("Zone", "door1"),
                        {{"name", "Player"}, {"tag", "Player"}, {"components", {player}}}};
        for (Json& root : roots)
            objects.push_back(root);
        load({{"objects", objects}});
        // The detection music must already be playing, or the win test could not tell that the
        // exit stops it.
        get<engine::AudioSource>("/Sounds/detect").play();
        frames(1);
    }
    void touch(const std::string& volume) {
        // Calls the handler directly, so no physics or movement is involved. The argument is the
        // object's name; the log shows its tag.
        get<Player>("/Player").on_trigger_enter(get<engine::Collider>("/" + volume));
    }
};

TEST_F(PlayerTest, AnExitBeforeThePrankOrAnyOtherVolumeOnlyWritesTheLog) {
    touch("Exit");
    touch("Zone");
    EXPECT_TRUE(logged("Enter exit_point"));
    EXPECT_TRUE(logged("Enter door1"));
    EXPECT_TRUE(at("/Player").active());
    EXPECT_FALSE(at(n_level_handeling::find_level(1, 1)->ending).active());
}

class Wins : public PlayerTest,
             public ::testing::WithParamInterface<const n_level_handeling::LevelRow*> {};

TEST_P(Wins, AnExitAfterThePrankShowsItsEffectAndEndsTheLevelOnTime) {
    const n_level_handeling::LevelRow& w = *GetParam();
    *w.win_flag = true;
    touch("Exit");
    // The player is hidden at once, yet the music and the level's end still have to follow, so
    // their timing must survive that.
    EXPECT_FALSE(at("/Player").active());
    EXPECT_FALSE(at("/Canvas").active());
    EXPECT_TRUE(at(w.ending).active());
    EXPECT_FALSE(at(w.patrol).active());
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/complete").playing());
    EXPECT_FALSE(get<engine::AudioSource>("/Sounds/detect").playing());
    EXPECT_FALSE(get<engine::AudioSource>("/Sounds/music").playing());
    seconds(1.0);
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/music").playing());

    // An ending of 0 seconds means the level does not end by itself; 40 seconds is how long the
    // test waits to see that.
    const double wait = w.ending_seconds > 0 ? w.ending_seconds : 40.0;
    // One second is already spent. For a 5 second ending this stops at 4.99, still in the level,
    // and the next step reaches 5.01.
    seconds(wait - 1.0 - 0.01);
    EXPECT_EQ(engine_->scene().name(), "fixture");
    seconds(0.02);
    EXPECT_EQ(engine_->scene().name(), w.ending_seconds > 0 ? "level_end" : "fixture");
    EXPECT_EQ(n_level_handeling::level_handeling::is_complete, w.ending_seconds > 0);
}

// Keeps addresses of the rows, so the catalogue has to outlive the tests.
std::vector<const n_level_handeling::LevelRow*> all_levels() {
    std::vector<const n_level_handeling::LevelRow*> out;
    for (const n_level_handeling::LevelRow& row : n_level_handeling::level_catalogue())
        out.push_back(&row);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, Wins, ::testing::ValuesIn(all_levels()), [](const auto& i) {
    // Test names must be unique, so a mode and level pair may occur only once in the catalogue.
    return "m" + std::to_string(i.param->mode) + "l" + std::to_string(i.param->level);
});

TEST_F(PlayerTest, TheFirstRaisedFlagInTableOrderWinsAndAStartClearsThemAll) {
    Player::is_tvBreak = Player::is_saltMixed = true;
    touch("Exit");
    EXPECT_TRUE(at(n_level_handeling::find_level(1, 2)->ending).active());
    EXPECT_FALSE(at(n_level_handeling::find_level(1, 3)->ending).active());
    // The flags are static and outlast a scene; one left raised would win the next level at its
    // exit.
    get<Player>("/Player").start();
    EXPECT_FALSE(Player::is_tvBreak || Player::is_saltMixed);
}

} // namespace
