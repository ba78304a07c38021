#include "app/desktop/window/LinkOpener.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(LinkOpener, HandsTheAddressOverAsOneArgumentWithNoShell) {
    const auto dir = std::filesystem::temp_directory_path() / "prankhouse-link-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A shell would split this at ';' and run the rest.
    const std::string address = (dir / "page;touch x").string();
    desktop::LinkOpener opener("touch");
    ASSERT_TRUE(opener.open(address));
    opener.wait();
    EXPECT_TRUE(std::filesystem::exists(address));
    EXPECT_FALSE(std::filesystem::exists("x"));
    EXPECT_EQ(opener.reap(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(LinkOpener, AMissingOpenerIsReportedNotFatal) {
    desktop::LinkOpener opener("prankhouse-no-such-opener");
    EXPECT_FALSE(opener.open("https://example.org"));
    EXPECT_EQ(opener.reap(), 0u);
}

} // namespace
