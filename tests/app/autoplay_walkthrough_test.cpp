/*
 * Feeds inline JSON texts to the walkthrough parser and paths to the loader, then checks the steps
 * or the error that comes back. Both calls return a result that tests as true through its
 * walkthrough on success and carries a message in its error otherwise. The name passed beside an
 * inline text comes back as the walkthrough's file, or stands in front of the error.
 */
#include "app/autoplay/Walkthrough.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using app::WalkStep;
using ::testing::HasSubstr;

TEST(Walkthrough, ReadsStepsInOrderWithTheirReach) {
    const auto r = app::parse_walkthrough(R"(// comments are allowed
        { "steps": [ { "use": "/House/Cupboard/l_almari_door/Leaf" },
                     { "use": "/Levels/M1L1/mouse_trap", "reach": 2.3 },
                     { "zone": "/House/Zones/main_door" },
                     { "exit": true } ] })",
                                          "m1l1.json");
    // Stops the test here on a failed parse, since the next line dereferences the walkthrough; the
    // parser's own message is printed.
    ASSERT_TRUE(r.walkthrough) << r.error;
    const auto& steps = r.walkthrough->steps;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, WalkStep::Kind::Use);
    EXPECT_EQ(steps[0].path, "/House/Cupboard/l_almari_door/Leaf");
    // The first step gives no reach, so this pins the default of 1.8 m; the second overrides it
    // with 2.3.
    EXPECT_FLOAT_EQ(steps[0].reach, 1.8f);
    EXPECT_FLOAT_EQ(steps[1].reach, 2.3f);
    EXPECT_EQ(steps[2].kind, WalkStep::Kind::Zone);
    EXPECT_EQ(steps[3].kind, WalkStep::Kind::Exit);
    // Steps are numbered from 1, so index 3 is step 4, matching the "step 1:" of the error texts.
    EXPECT_EQ(steps[3].number, 4);
    EXPECT_EQ(r.walkthrough->file, "m1l1.json");
}

struct BadCase {
    const char* what;
    const char* text;
    const char* error; // after "bad.json: "
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }
};

struct BadWalkthroughs : ::testing::TestWithParam<BadCase> {};

TEST_P(BadWalkthroughs, NameTheFileTheStepAndWhatIsWrong) {
    const auto r = app::parse_walkthrough(GetParam().text, "bad.json");
    EXPECT_FALSE(r.walkthrough);
    // The file name and the expected text are joined before the search, so the step or fault must
    // follow the name directly; wording after it may vary.
    EXPECT_THAT(r.error, HasSubstr(std::string("bad.json: ") + GetParam().error));
}

// Some texts break two rules and so fix which error wins. "usee" also leaves its step without a
// kind, yet the unknown key is reported; "exit_first" also ends on a step that is no exit, yet
// step 1 is blamed. Elsewhere a closing exit step keeps the missing-exit error out of the way.
INSTANTIATE_TEST_SUITE_P(
    Files, BadWalkthroughs,
    ::testing::Values(
        BadCase{"not_json", R"({ "steps": [ )", "not valid JSON"},
        BadCase{"not_an_object", R"([1, 2])", "expected an object with \"steps\""},
        BadCase{"no_steps", R"({})", "no \"steps\""},
        BadCase{"empty_steps", R"({ "steps": [] })", "\"steps\" must be a list of steps"},
        BadCase{"unknown_top_key", R"({ "steps": [ { "exit": true } ], "speed": 2 })",
                "unknown key \"speed\""},
        BadCase{"step_not_object",
                R"({ "steps": [ "/Levels/M1L1/mouse_trap", { "exit": true } ] })",
                "step 1: expected an object"},
        BadCase{"misspelt_key", R"({ "steps": [ { "usee": "/Levels/x" }, { "exit": true } ] })",
                "step 1: unknown key \"usee\""},
        BadCase{"two_kinds", R"({ "steps": [ { "use": "/a", "zone": "/b" }, { "exit": true } ] })",
                "step 1: expected exactly one of"},
        BadCase{"reach_alone", R"({ "steps": [ { "reach": 2 }, { "exit": true } ] })",
                "step 1: expected exactly one of"},
        BadCase{"relative_path", R"({ "steps": [ { "use": "Levels/M1L1" }, { "exit": true } ] })",
                "step 1: \"use\" must be an object path"},
        BadCase{"path_not_text", R"({ "steps": [ { "zone": 3 }, { "exit": true } ] })",
                "step 1: \"zone\" must be an object path"},
        BadCase{"reach_too_far",
                R"({ "steps": [ { "use": "/a", "reach": 3 }, { "exit": true } ] })",
                "step 1: \"reach\" must be a number of metres from 0.5 to 2.5"},
        BadCase{"reach_on_a_zone",
                R"({ "steps": [ { "zone": "/a", "reach": 2 }, { "exit": true } ] })",
                "step 1: \"reach\" goes only with \"use\""},
        BadCase{"exit_false", R"({ "steps": [ { "exit": false } ] })",
                "step 1: \"exit\" must be true"},
        BadCase{"exit_first", R"({ "steps": [ { "exit": true }, { "use": "/a" } ] })",
                "step 1: \"exit\" must be the last step"},
        BadCase{"no_exit", R"({ "steps": [ { "use": "/a" } ] })",
                "the last step must be {\"exit\": true}"}));

TEST(Walkthrough, AFileThatCannotBeReadIsNamed) {
    const auto r = app::load_walkthrough("/nonexistent/m9l9.json");
    EXPECT_FALSE(r.walkthrough);
    // Compared whole, unlike the parser's errors above: the full path as given, then the reason.
    EXPECT_EQ(r.error, "/nonexistent/m9l9.json: cannot be read");
}

// A device in a walkthrough's place is refused at once, never read for ever.
TEST(Walkthrough, ADeviceIsNotRead) {
    const auto r = app::load_walkthrough("/dev/zero");
    EXPECT_FALSE(r.walkthrough);
    // A different message from that of the missing file, so the two refusals stay distinguishable.
    EXPECT_EQ(r.error, "/dev/zero: is not a regular file");
}

} // namespace
