/*
 * Runs the link opener with ordinary system commands standing in for the browser, then checks the
 * notice that shows text for a limited time. Each opener is built with the command to run. open()
 * tells whether that command started, and wait() must come before its outcome is examined.
 * Addresses that did not open collect until take_failed() hands them over.
 */
#include "app/desktop/pages/ScreenNotice.h"
#include "app/desktop/window/LinkOpener.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(LinkOpener, HandsTheAddressOverAsOneArgumentWithNoShell) {
    const auto dir = std::filesystem::temp_directory_path() / "prankhouse-link-test";
    // A file left by an earlier run would satisfy the exists() check below without touch having
    // run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A shell would split this at ';' and run the rest.
    const std::string address = (dir / "page;touch x").string();
    // touch creates a file named by its argument, so the file's name records exactly what was
    // passed.
    desktop::LinkOpener opener("touch");
    ASSERT_TRUE(opener.open(address));
    opener.wait();
    EXPECT_TRUE(std::filesystem::exists(address));
    // A relative path: a shell's second command would have left x in the working directory.
    EXPECT_FALSE(std::filesystem::exists("x"));
    EXPECT_EQ(opener.reap(), 0u);
    std::filesystem::remove_all(dir);
}

TEST(LinkOpener, AMissingOpenerIsReportedNotFatal) {
    desktop::LinkOpener opener("prankhouse-no-such-opener");
    EXPECT_FALSE(opener.open("https://example.org"));
    EXPECT_EQ(opener.reap(), 0u);
    // An address is listed as failed even when no process started, and taking the list empties it.
    EXPECT_EQ(opener.take_failed(), std::vector<std::string>{"https://example.org"});
    EXPECT_TRUE(opener.take_failed().empty()) << "said once";
}

// xdg-open without a browser ends in failure: the window is told which page did not open.
TEST(LinkOpener, AnOpenerThatFailsTellsWhichPage) {
    // These commands do nothing but exit, with failure and success. Both start, so both open()
    // calls return true, and only the exit status tells them apart.
    desktop::LinkOpener fails("false"), works("true");
    ASSERT_TRUE(fails.open("https://example.org/privacy"));
    ASSERT_TRUE(works.open("https://example.org/store"));
    fails.wait();
    works.wait();
    EXPECT_EQ(fails.take_failed(), std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_TRUE(works.take_failed().empty());
}

TEST(ScreenNotice, SaysTheAddressOnScreenForAWhile) {
    desktop::ScreenNotice notice;
    notice.show("No browser opened the page. Its address: https://example.org/privacy");
    EXPECT_NE(notice.text().find("https://example.org/privacy"), std::string::npos);
    // The two steps land half a second before and half a second after kSeconds, so advance() has
    // to add up.
    notice.advance(desktop::ScreenNotice::kSeconds - 0.5);
    EXPECT_FALSE(notice.text().empty());
    notice.advance(1.0);
    EXPECT_TRUE(notice.text().empty());
}

} // namespace
