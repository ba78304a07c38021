/*
 * Writes small play files into a temporary directory, runs them through app::run_playtests and
 * checks the returned status and the printed report. The cases fix the status values: 2 when a
 * file can't be parsed, 1 when a check fails while running, 0 when all files pass. Failure
 * messages are matched with the script's path and line number, so the order of lines in a script
 * is part of what is expected.
 */
#include "app/playtest/PlaytestRunner.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using ::testing::HasSubstr;

namespace {

struct PlaytestRunner : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/prankhouse-play-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string script(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the runner opens the path.
        std::ofstream(path) << text;
        return path;
    }
    int run(const std::vector<std::string>& files, std::string& output, int fps = 60,
            bool log = false) {
        app::RunOptions options;
        options.fps = fps;
        options.log = log;
        std::ostringstream out;
        const int status = app::run_playtests(files, options, out);
        output = out.str();
        return status;
    }
};

struct BadLine {
    const char* line;
    const char* why;
};

struct PlaytestParseErrors : PlaytestRunner, ::testing::WithParamInterface<BadLine> {};

// With the good file listed first, a runner that parsed and ran file by file would report its pass
// before reaching the bad one. Status 2 without any "passed" shows that parsing covers the whole
// list before the first run.
TEST_P(PlaytestParseErrors, StopEverythingWithFileAndLine) {
    const std::string good = script("good.play", "load main_menu\n");
    // The comment and the blank line count too, which puts the bad line third and makes :3: the
    // expected position.
    const std::string bad =
        script("bad.play", std::string("# comment\n\n") + GetParam().line + "\n");
    std::string out;
    EXPECT_EQ(run({good, bad}, out), 2);
    EXPECT_THAT(out, HasSubstr(bad + ":3: " + GetParam().why));
    EXPECT_THAT(out, ::testing::Not(HasSubstr("passed"))); // nothing ran
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlaytestParseErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                      BadLine{"frames many", "expected a number of frames, got \"many\""},
                      BadLine{"load attic", "unknown scene \"attic\""},
                      BadLine{"tap Nobody.press", "unknown class \"Nobody\""},
                      BadLine{"tap playUI.press_okk", "no operation \"press_okk\" in playUI"},
                      BadLine{"expect level_handeling.strr == 1",
                              "no field \"strr\" in level_handeling"},
                      BadLine{"expect text #a \"open", "unterminated text"},
                      BadLine{"expect key Sound ~ 1", "expected ==, !=, <, <=, > or >=, got \"~\""},
                      BadLine{"frames 2 3", "unexpected \"3\""},
                      BadLine{"ads maybe", "ads takes finished, skipped or failed"},
                      BadLine{"clock yesterday", "\"yesterday\" is not an ISO-8601 date and time"},
                      BadLine{"move 1 1", "a walking input lies within the unit circle"},
                      BadLine{"move 0 1 -2", "a number of frames can't be negative"}));

TEST_F(PlaytestRunner, AFailedCheckStopsItsFileOnlyAndSaysWhatItFound) {
    const std::string failing = script("failing.play", "set key Sound 2\n"
                                                       "expect key Sound == 2\n"
                                                       "expect key Sound == 3\n"
                                                       "expect key Sound == 4\n");
    const std::string passing = script("passing.play", "load main_menu\nexpect scene main_menu\n");
    std::string out;
    EXPECT_EQ(run({failing, passing}, out), 1);
    EXPECT_THAT(out, HasSubstr(failing + ":3: expected key Sound == 3, got 2\n"));
    EXPECT_THAT(out, ::testing::Not(HasSubstr(":4:")));
    EXPECT_THAT(out, ::testing::EndsWith("1 passed, 1 failed\n"));
}

// The first file sets a profile key and a class-level field; the second must read 0 for both
// although it runs in the same call.
TEST_F(PlaytestRunner, EachFileStartsWithAFreshProfileAndFreshClassLevelFields) {
    const std::string first = script("a.play", "set key Sound 1\nset level_handeling.i_score 7\n");
    const std::string second =
        script("b.play", "expect key Sound == 0\nexpect level_handeling.i_score == 0\n");
    std::string out;
    EXPECT_EQ(run({first, second}, out), 0) << out;
    EXPECT_THAT(out, HasSubstr("2 passed, 0 failed"));
}

TEST_F(PlaytestRunner, UntilGivesUpAfterItsTimeAndAReferenceToNothingFails) {
    std::string out;
    // The scene stays main_menu, so the wait uses up its 0.5 s and then reports what it found
    // instead.
    const std::string until = script("until.play", "load main_menu\n"
                                                   "until scene game_play within 0.5\n");
    EXPECT_EQ(run({until}, out), 1);
    EXPECT_THAT(out, HasSubstr(":2: expected scene game_play within 0.5 s, got main_menu"));

    // The object is looked up when the line runs, not when the file is parsed, hence status 1
    // rather than 2.
    const std::string nothing = script("nothing.play", "load main_menu\npress #Nowhere\n");
    EXPECT_EQ(run({nothing}, out), 1);
    EXPECT_THAT(out, HasSubstr(":2: #Nowhere names no object"));
}

TEST_F(PlaytestRunner, LogLinesCarryUnscaledSecondsWithThreeDecimals) {
    // A line seen by `expect log` is not seen again.
    const std::string play = script("log.play", "set key SelectMode 1\nset key SelectLevel 1\n"
                                                "load game_play\nexpect log \"Level : 1\"\n"
                                                "expect no-log \"Level : 1\"\n");
    std::string out;
    // At 500 fps one frame lasts 1/500 = 0.002 s, so the stamp expected below is one frame's time.
    // It needs all three decimals: with two it would read 0.00.
    EXPECT_EQ(run({play}, out, 500, true), 0) << out;
    EXPECT_THAT(out, HasSubstr("[0.002] Level : 1\n"));
}

} // namespace
