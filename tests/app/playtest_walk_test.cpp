// `goto`, `walk` and `look` in playtests, on a small yard scene written for the test.
#include "app/playtest/PlaytestRunner.h"

#include "../engine/NavScenes.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using namespace testing_support;
using ::testing::HasSubstr;

namespace {

// A floor with a wall across its middle, a cup on a table at the far side, a mark on
// the floor, an island out of reach, and the player.
std::string yard() {
    // The table is 0.8 high and centred at 0.4, so its top is at 0.8, and the cup, a 0.1 sphere
    // centred at 0.9, rests exactly on it. The island is 4 wide around x 20, so it starts at x 18,
    // and no floor joins it to the yard.
    return scene(floor_box() + ", " + wall_box() + ", " +
                 box("table", vec(3, 0.4f, 0), vec(1, 0.8f, 1)) + R"(,
        { "name": "cup", "position": [3, 0.9, 0], "components": [
          { "class": "Collider", "shape": "sphere", "radius": 0.1, "dynamic": true } ] },
        { "name": "mark", "position": [2, 0, -2] },
        )" + box("island", vec(20, -0.1f, 0), vec(4, 0.2f, 4)) +
                 R"(,
        { "name": "Player", "tag": "Player", "position": [-3, 0, 0],
          "components": [ { "class": "CharacterMotor" } ],
          "children": [ { "name": "ViewCamera", "position": [0, 1.6, 0] } ] })");
}

// The yard with a thick screen before the table: dynamic, so the walkable mesh runs under it,
// and the spots nearest the player's side lie inside it.
std::string screened_yard() {
    // The screen covers x 1.6 to 2.2 and stands from the floor up to 2.5, above the eye at 1.6.
    // The table only begins at x 2.5, so the two do not touch.
    return scene(floor_box() + ", " + wall_box() + ", " +
                 box("table", vec(3, 0.4f, 0), vec(1, 0.8f, 1)) + ", " +
                 box("screen", vec(1.9f, 1.25f, 0), vec(0.6f, 2.5f, 2), R"(, "dynamic": true)") +
                 R"(,
        { "name": "cup", "position": [3, 0.9, 0], "components": [
          { "class": "Collider", "shape": "sphere", "radius": 0.1, "dynamic": true } ] },
        { "name": "Player", "tag": "Player", "position": [-3, 0, 0],
          "components": [ { "class": "CharacterMotor" } ],
          "children": [ { "name": "ViewCamera", "position": [0, 1.6, 0] } ] })");
}

// Each test gets a fresh directory holding its scenes and its script. The session's scenes_dir
// points there, so `load yard` in a script finds yard.json.
struct PlaytestWalk : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/prankhouse-walk-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The stream is a temporary that closes at the end of the statement, so the scene is fully
        // on disk before a playtest loads it.
        std::ofstream(dir / "yard.json") << yard();
        std::ofstream(dir / "screened.json") << screened_yard();
        // A player with no floor at all, for the refusal that needs a scene without walkable
        // ground.
        std::ofstream(dir / "void.json") << R"({ "objects": [
            { "name": "Player", "tag": "Player", "components": [ { "class": "CharacterMotor" } ] } ] })";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes the text as a script, runs it and returns the runner's status, with the report in
    // `out`. The file name is part of what the tests check: the refusals expect messages that
    // begin with walk.play and the line number.
    int run(const std::string& text, std::string& out) {
        const std::string file = (dir / "walk.play").string();
        std::ofstream(file) << text;
        app::RunOptions options;
        options.session.scenes_dir = dir.string();
        options.session.nav_cache_dir = "";
        std::ostringstream os;
        const int status = app::run_playtests({file}, options, os);
        out = os.str();
        return status;
    }
};

// The player starts 5.4 m from the mark (5 along x, 2 along z), so the first distance holds only
// after a real walk. The second spot is 6.4 m from the mark (5 and 4), which shows that a bare
// position works as a target too.
TEST_F(PlaytestWalk, WalkGoesRoundTheWallToTheSpot) {
    std::string out;
    EXPECT_EQ(run("load yard\n"
                  "walk #mark within 15\n"
                  "expect distance #Player #mark < 0.25\n"
                  "walk -3 0 2\n"
                  "expect distance #Player #mark > 5\n",
                  out),
              0)
        << out;
}

TEST_F(PlaytestWalk, GotoPutsTheEyeWithinReachOfTheCupAndTheFeetOnTheFloor) {
    std::string out;
    EXPECT_EQ(run("load yard\n"
                  "goto #cup\n"
                  "expect distance #ViewCamera #cup <= 1.5\n"
                  "expect distance #ViewCamera #cup > 1\n"
                  "frames 30\n" // stands there: neither falling nor pushed out of the table
                  "expect distance #ViewCamera #cup <= 1.5\n"
                  "goto #cup 1.2\n"
                  "expect distance #ViewCamera #cup <= 1.2\n",
                  out),
              0)
        << out;
}

// With 1.33 m of reach along the floor, the first spots in range from the player's side are near x
// 1.67, inside the screen. A player pushed back out to x 1.6 would have the eye 1.57 m from the
// cup, and the check after 30 frames would fail.
TEST_F(PlaytestWalk, GotoGivesNoSpotInsideSomethingTheMeshRunsUnder) {
    std::string out;
    EXPECT_EQ(run("load screened\n"
                  "goto #cup\n"
                  "frames 30\n" // put out of the screen, it would stand behind it
                  "expect distance #ViewCamera #cup <= 1.5\n",
                  out),
              0)
        << out;
}

// `what` becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. `message` is matched as a substring of the report.
struct Refusal {
    const char* what;
    const char* script;
    const char* message;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }
};

struct PlaytestWalkRefusals : PlaytestWalk, ::testing::WithParamInterface<Refusal> {};

// In each script the first line succeeds and the second is refused, so the 2 in the expected
// message also checks that the right line is blamed.
TEST_P(PlaytestWalkRefusals, FailTheLineSayingWhy) {
    std::string out;
    EXPECT_EQ(run(GetParam().script, out), 1) << out;
    EXPECT_THAT(out, HasSubstr(GetParam().message)) << out;
}

// The too_slow message stops at "got " because the rest depends on the run. In out_of_reach the
// eye's height alone keeps it 0.7 m from the cup, so no spot can meet 0.5 m.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlaytestWalkRefusals,
    ::testing::Values(
        Refusal{"too_slow", "load yard\nwalk #mark within 0.5\n",
                "walk.play:2: expected to reach #mark within 0.5 s, got "},
        Refusal{"island", "load yard\nwalk #island\n",
                "walk.play:2: expected a walkable way to #island, got none"},
        Refusal{"nowhere", "load yard\nwalk 0 0 80\n",
                "walk.play:2: expected a walkable way to 0 0 80, got none"},
        Refusal{
            "out_of_reach", "load yard\ngoto #cup 0.5\n",
            "walk.play:2: expected a walkable spot that sees #cup from at most 0.5 m, got none"},
        Refusal{"no_ground", "load void\ngoto #Player\n",
                "walk.play:2: expected walkable ground in scene void, got none"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

} // namespace
