/*
 * Runs the profile command in process on a database in a temporary directory and checks its exit
 * status, its output and its error text. The tests cover the normal verbs, wrong arguments, a file
 * that is not a profile, and rows written around the table's checks. The fixture keeps only the
 * path between calls, so whatever one command leaves for the next has to be in the file. Status 0
 * goes with an empty or listed result, and 2 with a single line of error and no output.
 */
#include "app/profile/ProfileCommand.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ProfileCommandTest : public testing::Test {
protected:
    ProfileCommandTest() {
        std::string pattern = (fs::path(testing::TempDir()) / "profile-command-XXXXXX").string();
        // gtest's ASSERT macros cannot be used in a constructor, so a failure is thrown instead.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        // The saves directory is deliberately not made here: tests look for it afterwards to tell
        // whether a command wrote anything.
        path_ = (dir_ / "saves" / "profile.db").string();
    }
    ~ProfileCommandTest() override {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    struct Result {
        int status;
        std::string out, err;
    };
    Result run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = app::run_profile_command(path_, args, out, err);
        return {status, out.str(), err.str()};
    }

    fs::path dir_;
    std::string path_;
};

// Binary mode keeps the bytes exact, so the result can be compared with what was written.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ProfileCommandTest, VerbsReadAndEditTheProfile) {
    struct Step {
        std::vector<std::string> args;
        std::string out;
    };
    // Quotes and a backslash, to tell the two outputs apart: `get` prints the value raw, while
    // `list` quotes and escapes it.
    const std::string name = "Sam \"the\" Prankster\\";
    // The steps share one profile and must run in this order. They show that a missing key reads
    // as 0, that deleting one succeeds, that a key can change from number to text and back, and
    // that `list` sorts by key: motto comes before name although it was set later.
    const Step steps[] = {
        {{"list"}, ""},
        {{"get", "coins"}, "0\n"},
        {{"set", "coins", "42"}, ""},
        {{"set", "lowest", "-2147483648"}, ""},
        {{"set-text", "name", name}, ""},
        {{"set-text", "motto", "two\nlines"}, ""},
        {{"get", "coins"}, "42\n"},
        {{"get", "name"}, name + "\n"},
        {{"list"},
         "coins = 42\nlowest = -2147483648\nmotto = \"two\\nlines\"\n"
         "name = \"Sam \\\"the\\\" Prankster\\\\\"\n"},
        {{"set-text", "coins", "many"}, ""},
        {{"get", "coins"}, "many\n"},
        {{"set-text", "blank", ""}, ""},
        {{"get", "blank"}, "\n"},
        {{"set", "blank", "2147483647"}, ""},
        {{"delete", "coins"}, ""},
        {{"delete", "never.there"}, ""},
        {{"list"},
         "blank = 2147483647\nlowest = -2147483648\nmotto = \"two\\nlines\"\n"
         "name = \"Sam \\\"the\\\" Prankster\\\\\"\n"},
        {{"reset"}, ""},
        {{"list"}, ""},
        {{"get", "blank"}, "0\n"},
    };
    for (const auto& step : steps) {
        const auto result = run(step.args);
        EXPECT_EQ(result.status, 0) << step.args.front() << ": " << result.err;
        EXPECT_EQ(result.out, step.out) << step.args.front();
        EXPECT_EQ(result.err, "") << step.args.front();
    }
}

// Reading verbs answer with defaults when there is no profile, and must not make the file or its
// directory as a side effect.
TEST_F(ProfileCommandTest, LookingDoesNotCreateAProfile) {
    EXPECT_EQ(run({"list"}).status, 0);
    EXPECT_EQ(run({"get", "coins"}).out, "0\n");
    EXPECT_FALSE(fs::exists(dir_ / "saves"));
}

TEST_F(ProfileCommandTest, UsageErrorsExitTwoWithOneLine) {
    // The last two numbers lie one past each end of the 32-bit range, whose limits the verbs test
    // accepts. "12abc" and " 1" would pass a parser that stops at the first bad character or skips
    // leading spaces, as strtol does.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"List"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"get", ""},
        {"set", "coins"},
        {"set", "coins", "1", "2"},
        {"set", "coins", ""},
        {"set", "coins", "12abc"},
        {"set", "coins", " 1"},
        {"set", "coins", "1.5"},
        {"set", "coins", "0x10"},
        {"set", "coins", "2147483648"},
        {"set", "coins", "-2147483649"},
        {"set-text", "name"},
        {"delete"},
        {"reset", "now"},
    };
    for (const auto& args : cases) {
        // Brackets make empty and padded words visible in a failure message: get with an empty key
        // shows as [get][].
        std::string words;
        for (const auto& word : args)
            words += "[" + word + "]";
        const auto result = run(args);
        EXPECT_EQ(result.status, 2) << words;
        EXPECT_EQ(result.out, "") << words;
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(result.err.rfind("prankhouse profile: ", 0), 0u) << words << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << words;
    }
    EXPECT_FALSE(fs::exists(dir_ / "saves")) << "a usage error touched the disk";
}

TEST_F(ProfileCommandTest, UnusableProfileExitsTwoNamingTheFile) {
    // The command has not run yet, so the directory must be made first or the stream below could
    // not create the file.
    fs::create_directories(fs::path(path_).parent_path());
    const std::string bytes = "this is a shopping list, not a profile\n";
    std::ofstream(path_, std::ios::binary) << bytes;

    for (const auto& args : std::vector<std::vector<std::string>>{
             {"list"}, {"get", "coins"}, {"set", "coins", "1"}, {"reset"}}) {
        const auto result = run(args);
        EXPECT_EQ(result.status, 2) << args.front();
        EXPECT_EQ(result.out, "") << args.front();
        // This prefix lacks the word "profile" that usage errors carry, so the two kinds of
        // failure can be told apart.
        EXPECT_EQ(result.err.rfind("prankhouse: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(path_), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // Even `set` and `reset` must leave a file they cannot read as a profile exactly as it was.
    EXPECT_EQ(read_bytes(path_), bytes);
}

// Rows another tool wrote past the table's checks are not values of the game's: the listing
// names each and says why, and lists the rest.
TEST_F(ProfileCommandTest, RowsOutsideTheTablesChecksAreNamedNotHidden) {
    // A normal `set` first, so that the database and its table exist for the inserts below.
    ASSERT_EQ(run({"set", "coins", "5"}).status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db,
                                "PRAGMA ignore_check_constraints = ON;"
                                "INSERT INTO profile VALUES ('huge', 1099511627776, NULL);"
                                "INSERT INTO profile VALUES ('half', 1.5, NULL);"
                                "INSERT INTO profile VALUES ('blob', NULL, x'00ff');"
                                "INSERT INTO profile VALUES ('both', 1, 'one');",
                                nullptr, nullptr, &error);
    // The message is copied before it is freed, and the database is closed before the assertion,
    // which would otherwise leave the test with the handle open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;

    const auto result = run({"list"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "coins = 5\n");
    for (const char* key : {"\"huge\"", "\"half\"", "\"blob\"", "\"both\""}) {
        const auto at = result.err.find(key);
        ASSERT_NE(at, std::string::npos) << key << " not named in: " << result.err;
        // Cuts out the line that names the key, with its newline. On the first line rfind gives
        // npos: adding 1 wraps to 0, and subtracting it adds 1 to the length, so the same
        // arithmetic works there too.
        const auto line = result.err.substr(result.err.rfind('\n', at) + 1,
                                            result.err.find('\n', at) - result.err.rfind('\n', at));
        EXPECT_NE(line.find(path_), std::string::npos) << line;
        EXPECT_NE(line.find("left out"), std::string::npos) << line;
    }
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 4) << result.err;
    EXPECT_EQ(run({"get", "huge"}).out, "0\n") << "a number past 32 bits is no value";
}

} // namespace
