// Which levels `prankhouse autoplay` plays, in which order: seen from the walkthroughs it
// asks for in a scenes folder that holds none, so nothing is played.
#include "app/autoplay/Autoplay.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using ::testing::HasSubstr;

struct AutoplayLevels : ::testing::Test {
    std::filesystem::path empty_ = std::filesystem::temp_directory_path() / "prankhouse-no-walks";
    void SetUp() override { std::filesystem::create_directories(empty_); }
    void TearDown() override { std::filesystem::remove_all(empty_); }

    // The walkthrough files named in the errors, in the order they were asked for.
    std::vector<std::string> asked_for(int mode, int level, int* status) {
        app::AutoplayOptions o;
        o.mode = mode;
        o.level = level;
        o.scenes_dir = empty_.string();
        std::ostringstream out, err;
        *status = app::run_autoplay(o, out, err);
        std::vector<std::string> files;
        std::istringstream lines(err.str());
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find("walkthroughs/");
            if (at != std::string::npos) files.push_back(line.substr(at + 13, 4));
        }
        return files;
    }
};

TEST_F(AutoplayLevels, WithNoModeAllTenLevelsModeByMode) {
    int status = 0;
    EXPECT_THAT(asked_for(0, 0, &status),
                ::testing::ElementsAre("m1l1", "m1l2", "m1l3", "m2l1", "m2l2", "m2l3", "m3l1",
                                       "m3l2", "m3l3", "m3l4"));
    EXPECT_EQ(status, 2);
    EXPECT_THAT(asked_for(3, 0, &status), ::testing::ElementsAre("m3l1", "m3l2", "m3l3", "m3l4"));
}

TEST_F(AutoplayLevels, ALevelWithoutItsModeIsRefused) {
    app::AutoplayOptions o;
    o.level = 2;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_autoplay(o, out, err), 2);
    EXPECT_THAT(err.str(), HasSubstr("--level needs --mode"));
}

} // namespace
