// The profile's first run and the files that lie beside it: what a killed first run leaves is
// opened as a new profile, first runs at once agree on one file, and a write-ahead log that is
// not the profile's own is refused before it is played into it.
#include "ProfileFiles.h"
#include "engine/profile/SqliteProfileStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using engine::ProfileError;
using engine::SqliteProfileStore;
constexpr auto kRead = SqliteProfileStore::Access::read;
constexpr auto kWrite = SqliteProfileStore::Access::write;

// Runs `body` in a child process that ends with _exit: no destructor runs, nothing is closed
// or checkpointed, as when the game is killed. The child's exit status.
int in_child(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        int status = 1;
        try {
            status = body();
        } catch (...) {
            status = 3;
        }
        _exit(status);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A writer that is killed after its writes: its log stays beside the profile, unplayed.
void write_and_die(const std::string& path, const std::vector<std::pair<std::string, int>>& keys) {
    ASSERT_EQ(in_child([&]() -> int {
                  auto store = SqliteProfileStore::open(path);
                  for (const auto& [key, value] : keys)
                      store->set_int(key, value);
                  _exit(0); // before the store's destructor closes it
              }),
              0);
    ASSERT_TRUE(fs::exists(path + "-wal"));
}

// --- What a killed first run of an older build leaves ----------------------------------------

struct Leftover {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const Leftover& leftover, std::ostream* os) {
    *os << leftover.name;
}

// A rollback journal of a transaction that began on an empty file: what switching a new file
// to write-ahead logging leaves when it is killed before it ends.
std::string journal_of_a_new_file() {
    std::string header("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    header += std::string("\xff\xff\xff\xff", 4); // records: as many as the file holds
    header += std::string("\x12\x34\x56\x78", 4); // nonce
    header += std::string(4, '\0');               // pages before the transaction: none
    header += std::string("\x00\x00\x02\x00", 4); // sector size
    header += std::string("\x00\x00\x10\x00", 4); // page size
    header.resize(512, '\0');
    return header;
}

class FirstRunLeftover : public testing::TestWithParam<Leftover> {};

TEST_P(FirstRunLeftover, IsANewProfileToEveryCommand) {
    TempDir dir;
    const auto path = dir.file("profile.db");
    GetParam().make(path);
    const auto before = read_bytes(path);
    const auto files_before = names_in(dir.path());

    // A look lists nothing and leaves everything as it was.
    {
        const auto store = SqliteProfileStore::open(path, kRead);
        EXPECT_TRUE(store->list().empty());
        EXPECT_EQ(store->get_int("coins"), 0);
    }
    EXPECT_TRUE(read_bytes(path) == before) << "a look changed the file";
    EXPECT_EQ(names_in(dir.path()), files_before) << "a look left files beside it";

    // The first write makes a profile of it, and nothing of the old creation is left.
    SqliteProfileStore::open(path)->set_int("coins", 3);
    EXPECT_EQ(SqliteProfileStore::open(path, kRead)->get_int("coins"), 3);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"profile.db"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, FirstRunLeftover,
    testing::Values(Leftover{"ZeroLength", [](const std::string& p) { write_bytes(p, ""); }},
                    Leftover{
                        "SwitchedToTheLogButNoTableYet",
                        [](const std::string& p) { make_sqlite(p, "PRAGMA journal_mode=WAL;"); }},
                    Leftover{"KilledWhileSwitchingToTheLog",
                             [](const std::string& p) {
                                 make_sqlite(p, "PRAGMA journal_mode=WAL;");
                                 write_bytes(p + "-journal", journal_of_a_new_file());
                             }},
                    Leftover{"KilledBeforeItsFirstPage",
                             [](const std::string& p) {
                                 write_bytes(p, "");
                                 write_bytes(p + "-journal", journal_of_a_new_file());
                             }}),
    [](const testing::TestParamInfo<Leftover>& param) { return param.param.name; });

// --- A first run killed at each of its steps --------------------------------------------------

struct FirstRun {
    const char* name;
    std::function<void(const std::string& path)> make; // what lies there before
};

void PrintTo(const FirstRun& run, std::ostream* os) {
    *os << run.name;
}

class KilledFirstRun : public testing::TestWithParam<FirstRun> {};

// Killed at any step of making its profile, a first run leaves what the next run opens, reads
// and writes, and nothing of it is left beside the profile after that.
TEST_P(KilledFirstRun, LeavesAProfileTheNextRunOpens) {
    std::vector<std::string> steps;
    {
        TempDir dir;
        const auto path = dir.file("profile.db");
        GetParam().make(path);
        SqliteProfileStore::open(path, kWrite, {},
                                 [&](std::string_view step) { steps.emplace_back(step); });
    }
    ASSERT_GE(steps.size(), 3u);
    for (std::size_t kill_at = 0; kill_at < steps.size(); ++kill_at) {
        TempDir dir;
        const auto path = dir.file("profile.db");
        GetParam().make(path);
        const int status = in_child([&]() -> int {
            std::size_t step = 0;
            SqliteProfileStore::open(path, kWrite, {}, [&](std::string_view) {
                if (step++ == kill_at) _exit(0);
            })->set_int("coins", 1);
            return 9;
        });
        ASSERT_EQ(status, 0) << "not killed at " << steps[kill_at];
        EXPECT_EQ(SqliteProfileStore::open(path, kRead)->get_int("coins"), 0) << steps[kill_at];
        SqliteProfileStore::open(path)->set_int("coins", 2);
        EXPECT_EQ(SqliteProfileStore::open(path, kRead)->get_int("coins"), 2) << steps[kill_at];
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"profile.db"}) << steps[kill_at];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, KilledFirstRun,
    testing::Values(FirstRun{"NothingThere", [](const std::string&) {}},
                    FirstRun{"AnEmptyFile", [](const std::string& p) { write_bytes(p, ""); }},
                    FirstRun{"AnOlderBuildsKilledCreation",
                             [](const std::string& p) {
                                 make_sqlite(p, "PRAGMA journal_mode=WAL;");
                                 write_bytes(p + "-journal", journal_of_a_new_file());
                             }}),
    [](const testing::TestParamInfo<FirstRun>& param) { return param.param.name; });

// --- First runs at once ------------------------------------------------------------------------

// The game's first write and `prankhouse profile` commands, started together on a path with no
// profile yet, round after round: every one succeeds and every write is kept.
TEST(FirstRunsAtOnce, AllSucceedOnOneFile) {
    constexpr int kWriters = 4, kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        TempDir dir;
        const auto path = dir.file("saves/profile.db");
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i <= kWriters; ++i) {
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                close(go[1]);
                char byte;
                (void)!read(go[0], &byte, 1); // all start when the pipe closes
                int status = 0;
                try {
                    if (i == kWriters) {
                        if (fs::exists(path)) SqliteProfileStore::open(path, kRead)->list();
                    } else {
                        SqliteProfileStore::open(path)->set_int("writer." + std::to_string(i), i);
                    }
                } catch (const ProfileError& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    status = 1;
                }
                _exit(status);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        const auto store = SqliteProfileStore::open(path, kRead);
        for (int i = 0; i < kWriters; ++i)
            EXPECT_EQ(store->get_int("writer." + std::to_string(i)), i) << "round " << round;
        if (HasFailure()) return;
    }
}

// --- The write-ahead log beside the profile ----------------------------------------------------

TEST(ProfileLog, NoneIsLeftAfterACleanClose) {
    TempDir dir;
    const auto path = dir.file("profile.db");
    {
        auto first = SqliteProfileStore::open(path);
        first->set_int("coins", 1);
        auto second = SqliteProfileStore::open(path);
        second->set_int("stars", 2);
        first.reset();
        second->set_int("stars", 3);
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"profile.db"});
    const auto store = SqliteProfileStore::open(path, kRead);
    EXPECT_EQ(store->get_int("coins"), 1);
    EXPECT_EQ(store->get_int("stars"), 3);
}

// A killed writer's own log is played in, however long it grew (past the automatic checkpoint,
// which copies part of it into the file).
TEST(ProfileLog, AKilledWritersOwnLogIsKept) {
    TempDir dir;
    const auto path = dir.file("profile.db");
    SqliteProfileStore::open(path)->set_int("before", 1);
    for (const int writes : {1, 2, 499, 500, 501, 1500}) {
        std::vector<std::pair<std::string, int>> keys;
        for (int i = 0; i < writes; ++i)
            keys.emplace_back("key." + std::to_string(i % 700), writes * 10000 + i);
        write_and_die(path, keys);
        std::map<std::string, int> last(keys.begin(), keys.end());
        for (const auto& [key, value] : keys)
            last[key] = value;
        for (const auto access : {kRead, kWrite}) {
            const auto store = SqliteProfileStore::open(path, access);
            EXPECT_EQ(store->get_int("before"), 1) << writes;
            for (const auto& [key, value] : last)
                EXPECT_EQ(store->get_int(key), value) << key << " after " << writes;
            EXPECT_EQ(store->list().size(), 1 + last.size()) << writes;
            if (HasFailure()) return;
        }
    }
}

struct ForeignLog {
    const char* name;
    // Makes the profile at path and leaves beside it a log that is not its own.
    std::function<void(const TempDir& dir, const std::string& path)> make;
    int coins = 7; // what the profile holds without the log
};

void PrintTo(const ForeignLog& log, std::ostream* os) {
    *os << log.name;
}

class ForeignProfileLog : public testing::TestWithParam<ForeignLog> {};

TEST_P(ForeignProfileLog, IsRefusedNamingBothFilesBeforeItIsPlayed) {
    TempDir dir;
    const auto path = dir.file("profile.db");
    GetParam().make(dir, path);
    const auto profile_before = read_bytes(path);
    const auto log_before = read_bytes(path + "-wal");
    for (const auto access : {kRead, kWrite}) {
        try {
            SqliteProfileStore::open(path, access);
            ADD_FAILURE() << "opened with the log";
        } catch (const ProfileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path + ":"), std::string::npos) << message;
            EXPECT_NE(message.find(path + "-wal"), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    EXPECT_TRUE(read_bytes(path) == profile_before) << "the profile was changed";
    EXPECT_TRUE(read_bytes(path + "-wal") == log_before) << "the log was changed";

    // Moved away, the profile opens as it is on disk.
    fs::rename(path + "-wal", dir.file("kept-wal"));
    fs::remove(path + "-shm");
    EXPECT_EQ(SqliteProfileStore::open(path)->get_int("coins"), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignProfileLog,
    testing::Values(ForeignLog{"AnotherProfilesLogCopiedBeside",
                               [](const TempDir& dir, const std::string& path) {
                                   SqliteProfileStore::open(path)->set_int("coins", 7);
                                   const auto other = dir.file("other.db");
                                   SqliteProfileStore::open(other)->set_int("coins", 1);
                                   write_and_die(other, {{"coins", 99}, {"stars", 5}});
                                   fs::copy_file(other + "-wal", path + "-wal");
                               }},
                    ForeignLog{"ABackupCopiedOverUnderAKilledWritersLog",
                               [](const TempDir& dir, const std::string& path) {
                                   SqliteProfileStore::open(path)->set_int("coins", 7);
                                   const auto backup = dir.file("backup.db");
                                   fs::copy_file(path, backup);
                                   SqliteProfileStore::open(path)->set_int("coins", 8);
                                   write_and_die(path, {{"coins", 9}});
                                   fs::copy_file(backup, path,
                                                 fs::copy_options::overwrite_existing);
                               }},
                    ForeignLog{"AProfilesLogBesideAnEmptyFile",
                               [](const TempDir& dir, const std::string& path) {
                                   const auto other = dir.file("other.db");
                                   SqliteProfileStore::open(other)->set_int("coins", 1);
                                   write_and_die(other, {{"coins", 99}});
                                   fs::copy_file(other + "-wal", path + "-wal");
                                   write_bytes(path, "");
                               },
                               0},
                    ForeignLog{"AnotherProgramsLog",
                               [](const TempDir& dir, const std::string& path) {
                                   SqliteProfileStore::open(path)->set_int("coins", 7);
                                   const auto other = dir.file("other.db");
                                   make_sqlite(other,
                                               "PRAGMA journal_mode=WAL; CREATE TABLE t(x);");
                                   ASSERT_EQ(in_child([&]() -> int {
                                                 sqlite3* db = nullptr;
                                                 sqlite3_open(other.c_str(), &db);
                                                 _exit(sqlite3_exec(db, "INSERT INTO t VALUES(1)",
                                                                    nullptr, nullptr, nullptr));
                                             }),
                                             0);
                                   fs::copy_file(other + "-wal", path + "-wal");
                               }}),
    [](const testing::TestParamInfo<ForeignLog>& param) { return param.param.name; });

} // namespace
