/*
 * Drives a Player through trigger contacts and checks how a level is won. The fixture builds a
 * scene with one final cut scene and one walking character per level, then hands their paths to
 * the component. Tests raise one of Player's static flags, touch the exit and watch objects,
 * sounds and the scene name. The parameterised cases share one body and differ only in flag,
 * objects and delay.
 */
#include "GameFixture.h"

#include "engine/physics/Collider.h"
#include "game/level/Player.h"
#include "game/level/level_handeling.h"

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
        Json finals = Json::array(), walks = Json::array();
        // Adds both objects and points the Player fields of the same names at them. The final
        // starts inactive and the walk active, so a win has to flip both.
        auto pair = [&](const std::string& scene_field, const std::string& walk_field) {
            Json f = object(scene_field), w = object(walk_field);
            f["active"] = false;
            finals.push_back(f);
            walks.push_back(w);
            player[scene_field] = "/Finals/" + scene_field;
            player[walk_field] = "/Walks/" + walk_field;
        };
        pair("cut_scene_on", "l1_char_Walk");
        pair("l2_finalCutScene", "l2_char_Walk");
        pair("l3_finalCutScene", "l3_char_Walk");
        for (auto m : {"M2_l1", "M2_l2", "M2_l3", "M3_l1", "M3_l2", "M3_l3", "M3_l4"})
            pair(std::string(m) + "_finalCutScene", std::string(m) + "_char_Walk");
        Json sounds = Json::array();
        for (auto s : {"complete", "music", "detect"})
            sounds.push_back(object(s, {{{"class", "AudioSource"}}}));
        // The name forms the path that touch() looks up, while the tag is what the log shows:
        // touching "Exit" logs "Enter exit_point".
        auto volume = [](const char* name, const char* tag) {
            return Json{{"name", name},
                        {"tag", tag},
                        {"components", {{{"class", "Collider"}, {"is_trigger", true}}}}};
        };
        load({{"objects",
               {object("Canvas"),
                object("Sounds", {}, sounds),
                object("Finals", {}, finals),
                object("Walks", {}, walks),
                volume("Exit", "exit_point"),
                volume("Zone", "door1"),
                {{"name", "Player"}, {"tag", "Player"}, {"components", {player}}}}}});
        // Started here so that finding it silent after a win proves the exit stopped it.
        get<engine::AudioSource>("/Sounds/detect").play();
        frames(1);
    }
    // Calls the handler directly, so the outcome does not depend on bodies overlapping in the
    // physics step.
    void touch(const std::string& volume) {
        get<Player>("/Player").on_trigger_enter(get<engine::Collider>("/" + volume));
    }
};

TEST_F(PlayerTest, AnExitBeforeThePrankOrAnyOtherVolumeOnlyWritesTheLog) {
    touch("Exit");
    touch("Zone");
    EXPECT_TRUE(logged("Enter exit_point"));
    EXPECT_TRUE(logged("Enter door1"));
    EXPECT_TRUE(at("/Player").active());
    EXPECT_FALSE(at("/Finals/cut_scene_on").active());
}

struct Win {
    bool* flag;
    const char* final_scene;
    const char* walk;
    double load_after; // 0: the level ends through its cut scene's own script
};

class Wins : public PlayerTest, public ::testing::WithParamInterface<Win> {};

// The flag is raised after SetUp has run its frame, because Player::start() lowers raised flags.
TEST_P(Wins, AnExitAfterThePrankShowsItsEffectAndEndsTheLevelOnTime) {
    const Win& w = GetParam();
    *w.flag = true;
    touch("Exit");
    EXPECT_FALSE(at("/Player").active());
    EXPECT_FALSE(at("/Canvas").active());
    EXPECT_TRUE(at(std::string("/Finals/") + w.final_scene).active());
    EXPECT_FALSE(at(std::string("/Walks/") + w.walk).active());
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/complete").playing());
    EXPECT_FALSE(get<engine::AudioSource>("/Sounds/detect").playing());
    EXPECT_FALSE(get<engine::AudioSource>("/Sounds/music").playing());
    // The music is silent at the touch and must be playing within a second. This second counts
    // towards the wait below.
    seconds(1.0);
    EXPECT_TRUE(get<engine::AudioSource>("/Sounds/music").playing());

    // A case with no load of its own is watched for 40 s, longer than the longest delay in the
    // table, 38 s, to show that the scene stays.
    const double wait = w.load_after > 0 ? w.load_after : 40.0;
    // Stops 10 ms early, then steps 20 ms across the moment: for a delay of 12 the checks fall at
    // 11.99 s and 12.01 s.
    seconds(wait - 1.0 - 0.01);
    EXPECT_EQ(engine_->scene().name(), "fixture");
    seconds(0.02);
    EXPECT_EQ(engine_->scene().name(), w.load_after > 0 ? "level_end" : "fixture");
    EXPECT_EQ(n_level_handeling::level_handeling::is_complete, w.load_after > 0);
}

// The names must match those given to pair() in SetUp, since the test looks the objects up by
// path.
INSTANTIATE_TEST_SUITE_P(
    Levels, Wins,
    ::testing::Values(Win{&Player::is_ratTrap_placed, "cut_scene_on", "l1_char_Walk", 0},
                      Win{&Player::is_saltMixed, "l2_finalCutScene", "l2_char_Walk", 38},
                      Win{&Player::is_tvBreak, "l3_finalCutScene", "l3_char_Walk", 12},
                      Win{&Player::is_dressPicked, "M2_l1_finalCutScene", "M2_l1_char_Walk", 22},
                      Win{&Player::is_oilDroped, "M2_l3_finalCutScene", "M2_l3_char_Walk", 12},
                      Win{&Player::is_SparklePlaced, "M3_l3_finalCutScene", "M3_l3_char_Walk", 19},
                      Win{&Player::is_bookPlaced, "M3_l4_finalCutScene", "M3_l4_char_Walk", 20}));

// With the l2 and l3 flags both up, only the l2 final may show. Calling start() again then has to
// lower both, as static flags outlive the Player that used them.
TEST_F(PlayerTest, TheFirstRaisedFlagInTableOrderWinsAndAStartClearsThemAll) {
    Player::is_tvBreak = Player::is_saltMixed = true;
    touch("Exit");
    EXPECT_TRUE(at("/Finals/l2_finalCutScene").active());
    EXPECT_FALSE(at("/Finals/l3_finalCutScene").active());
    get<Player>("/Player").start();
    EXPECT_FALSE(Player::is_tvBreak || Player::is_saltMixed);
}

} // namespace
