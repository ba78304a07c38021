// The command line's values that CLI11 or sscanf would take wrongly: a seed past its range
// read as the largest, a window size with junk after it or past an int. Each is refused
// (exit 2) before anything runs.
#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace desktop_testing {
namespace {

using ::testing::HasSubstr;

// One refused command line: args leaves out the program itself, why is a piece of the message
// expected, and name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    const char* why;
};

// googletest finds this by argument-dependent lookup and prints the row by name instead of dumping
// the struct's bytes.
void PrintTo(const BadArguments& bad, std::ostream* os) {
    *os << bad.name;
}

ProgramResult run_prankhouse(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {PRANKHOUSE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, {"DISPLAY", "WAYLAND_DISPLAY"});
}

class CommandLineRefusals : public testing::TestWithParam<BadArguments> {};

// The status alone would also match a refusal for some other reason, so the message is checked as
// well.
TEST_P(CommandLineRefusals, ExitTwoAndSayWhy) {
    const ProgramResult result = run_prankhouse(GetParam().args);
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_THAT(result.output, HasSubstr(GetParam().why));
}

// The upper bound is 2^64 - 1. The rows below try one more than it, and TheLargestSeedIsStillASeed
// tries the bound itself.
constexpr const char* kSeed = "a seed is a whole number from 0 to 18446744073709551615";
// Starts in mid-sentence, without the refused value, so that one string matches all four size
// rows.
constexpr const char* kSize = "is not WxH (each side 1 to 16384)";

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRefusals,
    testing::Values(BadArguments{"SeedNegative", {"run", "--seed", "-1", "/dev/null"}, kSeed},
                    BadArguments{"SeedPastTheLargest",
                                 {"run", "--seed", "18446744073709551616", "/dev/null"},
                                 kSeed},
                    BadArguments{"SeedInHex", {"autoplay", "--seed", "0x10"}, kSeed},
                    BadArguments{"SizeWithJunk", {"play", "--size", "1280x720junk"}, kSize},
                    BadArguments{"SizePastAnInt", {"play", "--size", "99999999999x720"}, kSize},
                    BadArguments{"SizePastTheLargest", {"play", "--size", "1280x16385"}, kSize},
                    BadArguments{"SizeWithoutHeight", {"play", "--size", "1280x"}, kSize}),
    [](const testing::TestParamInfo<BadArguments>& param) { return param.param.name; });

// A scenes folder that is not there is said once, by name, before any command starts;
// `profile` needs no scenes and still runs.
TEST(CommandLine, AScenesFolderThatIsNotThereIsNamed) {
    const std::string nowhere = "PRANKHOUSE_SCENES=/nonexistent/scenes";
    // The first element spells out its type so that the plain braced lists after it are deduced as
    // the same vector type.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"run", "/dev/null"},
                                                 {"autoplay", "--mode", "1"},
                                                 {"map", "--floor", "0", "--out", "/dev/null"},
                                                 {"play", "--script", "/dev/null"}}) {
        std::vector<std::string> argv = {PRANKHOUSE_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProgramResult result = run_program(argv, {"DISPLAY", "WAYLAND_DISPLAY"}, {nowhere});
        EXPECT_EQ(result.status, 2) << args[0] << ": " << result.output;
        // The command's own name is in the expected text, so each of the four has to report the
        // folder for itself.
        EXPECT_THAT(result.output, HasSubstr("prankhouse " + args[0] +
                                             ": PRANKHOUSE_SCENES=/nonexistent/scenes is not a "
                                             "folder; point it at the game's scenes folder"));
    }
    // Only the absence of the folder's message is checked here, not the exit status.
    const ProgramResult profile =
        run_program({PRANKHOUSE_BINARY, "profile", "--profile", "/nonexistent/p.db", "list"},
                    {"DISPLAY", "WAYLAND_DISPLAY"}, {nowhere});
    EXPECT_THAT(profile.output, testing::Not(HasSubstr("PRANKHOUSE_SCENES")));
}

TEST(CommandLine, TheLargestSeedIsStillASeed) {
    const ProgramResult result =
        run_prankhouse({"run", "--seed", "18446744073709551615", "/dev/null"});
    EXPECT_EQ(result.status, 0) << result.output;
    // An empty script still counts as one script that passed.
    EXPECT_THAT(result.output, HasSubstr("1 passed, 0 failed"));
}

} // namespace
} // namespace desktop_testing
