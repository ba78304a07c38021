// A window player whose profile is refused saw the game not start, the reason only on stderr:
// they are told in a message box as well. A script's or a soak's run only writes the line.
#include "app/desktop/window/PlayCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(ProfileRefused, TheWindowPlayerIsToldAsWellAsStderr) {
    std::string tmpl = (fs::temp_directory_path() / "prankhouse-refused-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path file = fs::path(tmpl) / "profile.db";
    std::ofstream(file) << "not a profile, and long enough to be read as a damaged database file";
    std::vector<std::string> told;
    desktop::PlayOptions options;
    options.profile_path = file.string();
    options.tell_player = [&](const std::string& line) { told.push_back(line); };
    std::ostringstream out, err;
    EXPECT_EQ(desktop::run_play(options, out, err), desktop::kPlayBadInput);
    EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(file.string()), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("cannot start"), std::string::npos) << told[0];

    // A soak on the same file is no player's: the line alone.
    told.clear();
    options.soak_seconds = 1;
    EXPECT_EQ(desktop::run_play(options, out, err), desktop::kPlayBadInput);
    EXPECT_TRUE(told.empty());
    fs::remove_all(tmpl);
}

} // namespace
