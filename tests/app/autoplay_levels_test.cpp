// Which levels `prankhouse autoplay` plays, in which order: seen from the walkthroughs it
// asks for in a scenes folder that holds none, so nothing is played.
#include "app/autoplay/Autoplay.h"
#include "game/level/LevelCatalogue.h"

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
            const auto at = line.find(".walk.json");
            if (at != std::string::npos && at >= 4) files.push_back(line.substr(at - 4, 4));
        }
        return files;
    }
};

// The records' levels of one mode, or (0) of every mode, in the catalogue's order.
std::vector<std::string> catalogue_levels(int mode) {
    std::vector<std::string> out;
    for (const n_level_handeling::LevelRow& row : n_level_handeling::level_catalogue())
        if (mode == 0 || row.mode == mode)
            out.push_back("m" + std::to_string(row.mode) + "l" + std::to_string(row.level));
    return out;
}

TEST_F(AutoplayLevels, WithNoModeAllTenLevelsModeByMode) {
    int status = 0;
    EXPECT_THAT(asked_for(0, 0, &status), ::testing::ElementsAreArray(catalogue_levels(0)));
    EXPECT_EQ(status, 2);
    EXPECT_THAT(asked_for(3, 0, &status), ::testing::ElementsAreArray(catalogue_levels(3)));
}

TEST_F(AutoplayLevels, ALevelWithoutItsModeIsRefused) {
    app::AutoplayOptions o;
    o.level = 2;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_autoplay(o, out, err), 2);
    EXPECT_THAT(err.str(), HasSubstr("--level needs --mode"));
}

} // namespace
