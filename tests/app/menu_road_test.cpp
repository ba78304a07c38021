// `prankhouse autoplay --from-menu` with an opening way: one locked level opens early the
// chosen way, and every level is still won from the menu.
#include "app/autoplay/Autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Opening {
    const char* name;
    app::OpenBy way;
    const char* opened; // the line of the opening
    const char* before; // a line it comes before
};

struct MenuRoad : ::testing::TestWithParam<Opening> {};

TEST_P(MenuRoad, OpensOneLockedLevelEarlyAndWinsEveryLevel) {
    const Opening& c = GetParam();
    app::AutoplayOptions options;
    options.from_menu = true;
    options.open_by = c.way;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_autoplay(options, out, err), 0) << out.str() << err.str();
    const std::string lines = out.str();
    const auto opened = lines.find(c.opened);
    ASSERT_NE(opened, std::string::npos) << lines;
    EXPECT_LT(opened, lines.find(c.before)) << lines;
    EXPECT_EQ(lines.find(c.opened, opened + 1), std::string::npos) << "one level only";
    EXPECT_THAT(lines, Not(HasSubstr("lost "))) << lines;
    EXPECT_THAT(lines, HasSubstr("won mode 3 level 4"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MenuRoad,
    ::testing::Values(
        // a new profile's first list offers videos: mode 1 level 2 after its three
        Opening{"videos", app::OpenBy::videos, "menu: a level opened by 3 videos",
                "menu: level 1 chosen"},
        // the stars picked up in mode 1 are enough for mode 2 level 2 (8), not for level 2
        // of mode 1 before any play (5)
        Opening{"stars", app::OpenBy::stars, "menu: a level opened by stars",
                "won mode 2 level 1"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
