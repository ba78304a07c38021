/*
 * Tests profile stores on three fronts: the key/value contract, run against both an in-memory and
 * an SQLite store; the SQLite file on disk, including damaged, foreign and locked ones; and the
 * default path picked from the environment. The refusal and read-only tests share a shape: a
 * recipe builds a file in a fresh directory, its bytes and the names beside it are recorded, the
 * store opens it, and both are compared again. The locking tests put a second SQLite connection on
 * the file and count how often the store calls its wait callback.
 */
#include "ProfileFiles.h"
#include "engine/profile/MemoryProfileStore.h"
#include "engine/profile/ProfileLocation.h"
#include "engine/profile/SqliteProfileStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using engine::ProfileError;
using engine::ProfileStore;
using engine::SqliteProfileStore;
using namespace std::string_view_literals;

// A fixed seed gives the same bytes on each run, so a failure on garbage input can be reproduced.
std::string random_bytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Enough keys that the file spans several pages.
void make_big_profile(const std::string& path) {
    // The store closes when this function returns, so callers can cut or overwrite the file with
    // no connection open on it.
    auto store = SqliteProfileStore::open(path);
    // Keys and values alone add up to 16,980 bytes, already above the 4 * 4096 = 16,384 that the
    // GarbledProfile recipe asserts.
    for (int i = 0; i < 400; ++i) {
        store->set_string("note." + std::to_string(i),
                          "a prank that went rather well, #" + std::to_string(i));
    }
}

// --- Both stores behave alike -------------------------------------------------------------

struct MemoryBackend {
    std::unique_ptr<ProfileStore> open() { return std::make_unique<engine::MemoryProfileStore>(); }
};

struct SqliteBackend {
    TempDir dir;
    std::unique_ptr<ProfileStore> open() {
        return SqliteProfileStore::open(dir.file("profile.db"));
    }
};

template <typename Backend> class ProfileStoreTest : public testing::Test {
protected:
    // Must stay above store_: members are initialised in declaration order and destroyed in
    // reverse, so the directory exists before the store opens and outlives it.
    Backend backend;
    std::unique_ptr<ProfileStore> store_ = backend.open();
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
// Each TYPED_TEST below runs once per backend, so its expectations have to hold for both stores.
TYPED_TEST_SUITE(ProfileStoreTest, Backends);

TYPED_TEST(ProfileStoreTest, MissingKeysReadAsZeroAndEmpty) {
    // The fixture is a dependent base class here, so store_ is found only through this->.
    auto& store = *this->store_;
    EXPECT_EQ(store.get_int("never.written"), 0);
    EXPECT_EQ(store.get_string("never.written"), "");
    EXPECT_TRUE(store.list().empty());
    // Removing a key that was never written is no error and must not create an entry.
    store.remove("never.written");
    EXPECT_TRUE(store.list().empty());
}

TYPED_TEST(ProfileStoreTest, IntegersRoundTripAcrossTheWholeRange) {
    auto& store = *this->store_;
    // The extremes catch narrowing and sign mistakes, the quoted key would break a statement built
    // by pasting text together, and the empty string is a valid key.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"min", INT32_MIN},
        {"max", INT32_MAX},
        {"minus.one", -1},
        {"zero", 0},
        {"one", 1},
        {"it's \"quoted\"; DROP TABLE profile; --", 77},
        {"", 5}};
    // All keys are written before any is read, so a write that lands on another key shows up.
    for (const auto& [key, value] : cases)
        store.set_int(key, value);
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(store.get_int(key), value) << key;
        // The key exists but holds a number, so reading it as text gives the same answer as a
        // missing key.
        EXPECT_EQ(store.get_string(key), "") << key;
    }
    store.set_int("max", 3);
    EXPECT_EQ(store.get_int("max"), 3);
}

TYPED_TEST(ProfileStoreTest, StringsRoundTripByteForByte) {
    auto& store = *this->store_;
    // The explicit lengths keep the bytes after the NUL: "before", the NUL and "after" make 6 + 1
    // + 5 = 12. Without them the strings would stop at the NUL and the cases would test nothing
    // special.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"quotes", "Sam \"the\" 'Prankster'; DROP TABLE profile; --"},
        {"unicode", "Ünïcødé 🎈"},
        {"lines", "first\nsecond\r\n"},
        {"nul", std::string("before\0after", 12)},
        {"long", std::string(100000, 'x')},
        {std::string("key\0with nul", 12), "odd key"}};
    for (const auto& [key, value] : cases)
        store.set_string(key, value);
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(store.get_string(key), value) << key;
        EXPECT_EQ(store.get_int(key), 0) << key;
    }
    EXPECT_EQ(store.get_string("key"), "") << "keys must not be cut at a NUL";

    // A default string_view has no data pointer; it is still an empty string, not a missing one.
    store.set_string("default.view", std::string_view{});
    // Looks through list() because get_string returns "" for a missing key too and could not tell
    // the two apart.
    const auto entries = store.list();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [](const auto& entry) { return entry.key == "default.view"; });
    ASSERT_NE(it, entries.end());
    EXPECT_EQ(it->text, "");
}

TYPED_TEST(ProfileStoreTest, SettingOneKindReplacesTheOther) {
    auto& store = *this->store_;
    store.set_int("best", 12);
    store.set_string("best", "twelve");
    // The old number must be gone, not merely hidden behind the new text.
    EXPECT_EQ(store.get_int("best"), 0);
    EXPECT_EQ(store.get_string("best"), "twelve");

    store.set_string("name", "Sam");
    store.set_int("name", 4);
    EXPECT_EQ(store.get_int("name"), 4);
    EXPECT_EQ(store.get_string("name"), "");

    // Four writes to two keys leave two entries, and each entry carries one kind of value with the
    // other absent.
    const auto entries = store.list();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "best");
    EXPECT_EQ(entries[0].text, "twelve");
    EXPECT_FALSE(entries[0].number);
    EXPECT_EQ(entries[1].key, "name");
    EXPECT_EQ(entries[1].number, 4);
    EXPECT_FALSE(entries[1].text);
}

TYPED_TEST(ProfileStoreTest, RemoveAndClearForgetKeys) {
    auto& store = *this->store_;
    store.set_int("a", 1);
    store.set_string("b", "two");
    store.set_int("c", 3);

    store.remove("b");
    EXPECT_EQ(store.get_string("b"), "");
    EXPECT_EQ(store.get_int("a"), 1);
    EXPECT_EQ(store.get_int("c"), 3);
    EXPECT_EQ(store.list().size(), 2u);

    store.clear();
    EXPECT_TRUE(store.list().empty());
    EXPECT_EQ(store.get_int("a"), 0);
    // A cleared store stays usable and accepts a key it held before.
    store.set_int("a", 9);
    EXPECT_EQ(store.get_int("a"), 9);
}

TYPED_TEST(ProfileStoreTest, ListIsSortedByKeyBytes) {
    auto& store = *this->store_;
    // Case, prefixes and bytes above 0x7F are where collations and signed chars disagree.
    const std::vector<std::string> written = {"é", "b", "a b", "B", "ab", "a", "z", "A"};
    for (std::size_t i = 0; i < written.size(); ++i) {
        // The value is the key's position in the written order, for example 0 for "é" and 1 for
        // "b", so the loop below notices if sorting separates a key from its value.
        store.set_int(written[i], static_cast<std::int32_t>(i));
    }
    std::vector<std::string> keys;
    for (const auto& entry : store.list()) {
        keys.push_back(entry.key);
        EXPECT_EQ(entry.number,
                  std::find(written.begin(), written.end(), entry.key) - written.begin());
    }
    // "a b" precedes "ab" because a space (0x20) is below 'b' (0x62). "é" starts with 0xC3 in
    // UTF-8 and comes last; compared as signed chars it would be negative and come first.
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "a", "a b", "ab", "b", "z", "é"}));
}

// --- The file on disk ------------------------------------------------------------------------

TEST(SqliteProfileStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    const auto path = dir.file("profile.db");
    {
        // The inner scope destroys this store, so the checks below read what reached the file and
        // not what a live object remembers.
        auto store = SqliteProfileStore::open(path);
        store->set_int("coins", INT32_MIN);
        store->set_string("name", "Sam");
        store->set_int("kind.changes", 1);
        store->set_string("kind.changes", "now text");
        store->set_int("gone", 1);
        store->remove("gone");
    }
    auto store = SqliteProfileStore::open(path);
    EXPECT_EQ(store->get_int("coins"), INT32_MIN);
    EXPECT_EQ(store->get_string("name"), "Sam");
    EXPECT_EQ(store->get_int("kind.changes"), 0);
    EXPECT_EQ(store->get_string("kind.changes"), "now text");
    // Three keys remain: coins, name and kind.changes. The removed key must not come back on
    // reopening.
    EXPECT_EQ(store->list().size(), 3u);
}

TEST(SqliteProfileStore, WritesOfAProcessThatDiesWithoutClosingAreKept) {
    TempDir dir;
    const auto path = dir.file("profile.db");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child must end through _exit on both paths. If it returned from here it would carry on
    // as a second copy of the test runner and run the destructors of objects it shares with the
    // parent, such as dir.
    if (child == 0) {
        // _exit skips the store's destructor: nothing is closed or checkpointed.
        try {
            auto store = SqliteProfileStore::open(path);
            store->set_int("level", 7);
            store->set_string("name", "Sam");
            _exit(0);
        } catch (...) {
            _exit(1);
        }
    }
    int status = 0;
    // Waiting first makes sure the child has finished writing and its locks are gone before the
    // parent opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed to write";

    auto store = SqliteProfileStore::open(path);
    EXPECT_EQ(store->get_int("level"), 7);
    EXPECT_EQ(store->get_string("name"), "Sam");
}

TEST(SqliteProfileStore, EmptyOrMissingFileBecomesANewProfile) {
    TempDir dir;
    const auto empty = dir.file("empty.db");
    write_bytes(empty, "");
    // None of these directories exist yet, so open has to create them.
    const auto deep = dir.file("not/yet/there/profile.db");
    const auto blank_db = dir.file("blank.db");
    // Creating and dropping a table leaves a real database file with a header but no tables,
    // unlike the zero-length file above.
    make_sqlite(blank_db, "CREATE TABLE t(x); DROP TABLE t;");

    for (const auto& path : {empty, deep, blank_db}) {
        // The temporary store is destroyed at the end of this statement, so the next line reads
        // the value back through a fresh connection.
        SqliteProfileStore::open(path)->set_int("coins", 3);
        EXPECT_EQ(SqliteProfileStore::open(path)->get_int("coins"), 3) << path;
    }
}

TEST(SqliteProfileStore, PathsThatCannotHoldAProfileAreRefused) {
    TempDir dir;
    const auto blocker = dir.file("blocker");
    write_bytes(blocker, "a file where a directory should be");
    // One path is itself a directory; the other has a regular file where its parent directory
    // should be.
    for (const auto& path : {dir.path().string(), blocker + "/profile.db"}) {
        try {
            SqliteProfileStore::open(path);
            // Records the failure without returning, so the second path is still tried.
            ADD_FAILURE() << "opened " << path;
        } catch (const ProfileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    // Creating the missing parent must not replace or alter the file that stands in its way.
    EXPECT_EQ(read_bytes(blocker), "a file where a directory should be");
}

// One recipe for a file that open must refuse. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct UnusableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason; // expected in the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type. Without it a parameter is printed as raw bytes.
void PrintTo(const UnusableFile& file, std::ostream* os) {
    *os << file.name;
}

class UnusableProfileTest : public testing::TestWithParam<UnusableFile> {};

TEST_P(UnusableProfileTest, IsRefusedAndLeftUntouched) {
    TempDir dir;
    const auto path = dir.file("profile.db");
    GetParam().make(path);
    const auto before = read_bytes(path);
    const auto files_before = names_in(dir.path());
    // An empty file would be adopted as a new profile, so a recipe that produced nothing must stop
    // the test here.
    ASSERT_FALSE(before.empty());

    // The second attempt shows that the first refusal did not change the file into something that
    // opens or fails differently.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SqliteProfileStore::open(path);
            FAIL() << "opened " << GetParam().name;
        } catch (const ProfileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
            // The message has to stay on one line, even where the underlying report might span
            // several.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    // Compares inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
    EXPECT_TRUE(read_bytes(path) == before) << "the file was modified";
    EXPECT_EQ(names_in(dir.path()), files_before) << "files were left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableProfileTest,
    testing::Values(
        UnusableFile{"RandomBytes",
                     [](const std::string& p) { write_bytes(p, random_bytes(4096, 1)); },
                     "not a database"},
        UnusableFile{"TextFile", [](const std::string& p) { write_bytes(p, "coins = 3\n"); },
                     "not a database"},
        UnusableFile{"SqliteHeaderThenGarbage",
                     [](const std::string& p) {
                         // The 15 visible characters and the NUL form the 16-byte signature that
                         // opens an SQLite file. The signature alone must not be enough, since all
                         // that follows is random.
                         write_bytes(p,
                                     std::string("SQLite format 3\0", 16) + random_bytes(8192, 2));
                     },
                     "not a database"},
        UnusableFile{"TruncatedProfile",
                     [](const std::string& p) {
                         make_big_profile(p);
                         // Leaves the header intact but loses the pages behind it, and the extra
                         // 100 bytes keep the cut off a page boundary. A file of 40,960 bytes
                         // becomes 20,580: five pages of 4096 and 100 bytes of a sixth.
                         fs::resize_file(p, fs::file_size(p) / 2 + 100);
                     },
                     "corrupt"},
        UnusableFile{"GarbledProfile",
                     [](const std::string& p) {
                         make_big_profile(p);
                         auto bytes = read_bytes(p);
                         // Keeps the range below inside the buffer. An ASSERT in a lambda returns
                         // from the lambda alone, so the file would then stay an intact profile
                         // and the test would report that it opened.
                         ASSERT_GT(bytes.size(), 4u * 4096);
                         // Overwrites bytes 8192 to 12287 and leaves the start of the file, with
                         // its header, as it was. The damage shows only if open looks beyond the
                         // beginning.
                         std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5a');
                         write_bytes(p, bytes);
                     },
                     "corrupt"},
        UnusableFile{"ForeignDatabase",
                     [](const std::string& p) {
                         make_sqlite(p, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                        "INSERT INTO scores VALUES('Sam', 3);");
                     },
                     "another program"},
        UnusableFile{"ForeignDatabaseInWalMode",
                     [](const std::string& p) {
                         // WAL mode is recorded in the file itself, and using such a database
                         // normally creates -wal and -shm files. The comparison of directory names
                         // catches them if the refusal leaves any behind.
                         make_sqlite(p, "PRAGMA journal_mode=WAL; CREATE TABLE scores(x);");
                     },
                     "another program"},
        UnusableFile{"SameTableWithoutOurMark",
                     [](const std::string& p) {
                         // A matching table name is not enough to claim the file; without the
                         // application id it belongs to someone else.
                         make_sqlite(p, "CREATE TABLE profile(key TEXT PRIMARY KEY, number "
                                        "INTEGER, text TEXT);");
                     },
                     "another program"},
        // Our mark, but a table without the key and ranges the store relies on.
        UnusableFile{"OurMarkOnATableOfAnotherShape",
                     [](const std::string& p) {
                         // The key column has no uniqueness here, and 99999999999 lies far above
                         // the int32 maximum of 2147483647, so get_int could not return it.
                         make_sqlite(p, "PRAGMA application_id=1349675848; PRAGMA user_version=1;"
                                        "CREATE TABLE profile(key, number, text);"
                                        "INSERT INTO profile VALUES('Coins', 99999999999, NULL);");
                     },
                     "corrupt"},
        UnusableFile{"NoTablesButAnotherApplicationId",
                     [](const std::string& p) { make_sqlite(p, "PRAGMA application_id=1234;"); },
                     "another program"},
        UnusableFile{"ProfileFromANewerVersion",
                     [](const std::string& p) {
                         // Starts from a genuine profile and changes nothing but its version, so
                         // the refusal can come only from the version number.
                         SqliteProfileStore::open(p)->set_int("coins", 1);
                         make_sqlite(p, "PRAGMA user_version=2;");
                     },
                     "newer"}),
    [](const testing::TestParamInfo<UnusableFile>& param) { return param.param.name; });

// A look at a profile (`prankhouse profile list`, `get`) writes nothing, creates nothing and
// leaves nothing beside the file; an empty file or database reads as a new profile.
struct Look {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* refused; // nullptr: read
    // The default lets recipes that store 7 coins, or that are refused, leave this field out; the
    // blank files give 0.
    int coins = 7;       // what a read finds
};

void PrintTo(const Look& look, std::ostream* os) {
    *os << look.name;
}

class ReadOnlyLook : public testing::TestWithParam<Look> {};

TEST_P(ReadOnlyLook, WritesNothingAndLeavesNothingBeside) {
    TempDir dir;
    const auto path = dir.file("profile.db");
    GetParam().make(path);
    const auto before = read_bytes(path);
    const auto files_before = names_in(dir.path());
    try {
        const auto store = SqliteProfileStore::open(path, SqliteProfileStore::Access::read);
        // Getting this far means the file opened, which is a failure for a case that names a
        // refusal.
        EXPECT_EQ(GetParam().refused, nullptr) << "opened";
        EXPECT_EQ(store->get_int("coins"), GetParam().coins);
        // EXPECT_THROW catches this exception itself, so it does not reach the handler below and
        // count as a refused open.
        EXPECT_THROW(store->set_int("coins", 8), ProfileError);
    } catch (const ProfileError& e) {
        // Stops before the next line would search for a null pointer.
        ASSERT_NE(GetParam().refused, nullptr) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().refused), std::string::npos) << e.what();
    }
    EXPECT_TRUE(read_bytes(path) == before) << "the file was modified";
    EXPECT_EQ(names_in(dir.path()), files_before) << "files were left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadOnlyLook,
    testing::Values(
        Look{"Profile",
             [](const std::string& p) { SqliteProfileStore::open(p)->set_int("coins", 7); },
             nullptr},
        Look{"ZeroLength", [](const std::string& p) { write_bytes(p, ""); }, nullptr, 0},
        Look{"EmptyDatabase",
             [](const std::string& p) { make_sqlite(p, "PRAGMA user_version=0;"); }, nullptr, 0},
        Look{"StrayJournal",
             [](const std::string& p) {
                 // Recovering from a hot journal means writing to the database and removing the
                 // journal, which a look may not do, so the open is expected to be refused.
                 SqliteProfileStore::open(p)->set_int("coins", 7);
                 // A hot journal: what a program that stopped mid-write of it leaves.
                 write_bytes(p + "-journal", std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) +
                                                 random_bytes(1024, 3));
             },
             "move that file away"}),
    [](const testing::TestParamInfo<Look>& param) { return param.param.name; });

// --- Another program holding the profile ------------------------------------------------------

// A second connection on the file, holding it the way another process would: SQLite sees the
// locks of two connections in one process as it sees those of two processes.
class Holder {
public:
    Holder(const std::string& path, const char* sql) {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        char* error = nullptr;
        // The statements run to completion here. What stays held is the transaction they leave
        // open or the exclusive locking mode they set.
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // A copy would close the same connection twice.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    // Closing rolls back a transaction still open, so rows inserted by a holder never reach the
    // file, and it releases the locks.
    ~Holder() { sqlite3_close(db_); }

private:
    sqlite3* db_ = nullptr;
};

enum class When { opening, using_it };

// One way for another connection to hold the file, together with what the store should experience.
// HeldProfile and NeverReleased both take their cases from this type.
struct Hold {
    const char* name;
    std::function<void(const std::string& path)> make;
    SqliteProfileStore::Access access;
    const char* held; // what the other connection does and keeps
    When when;        // held while the store opens, or while it is used after opening
    bool blocks;      // the store has to wait for it
    int coins;        // what the file holds
};

void PrintTo(const Hold& hold, std::ostream* os) {
    *os << hold.name;
}

// Writing is a set; reading a get, which has to see what the file holds.
void use(ProfileStore& store, const Hold& hold) {
    if (hold.access == SqliteProfileStore::Access::write) {
        store.set_int("coins", 8);
    } else {
        EXPECT_EQ(store.get_int("coins"), hold.coins);
    }
}

class HeldProfile : public testing::TestWithParam<Hold> {};

TEST_P(HeldProfile, WaitsItsTurnAndSucceeds) {
    const Hold& hold = GetParam();
    TempDir dir;
    const auto path = dir.file("profile.db");
    hold.make(path);
    // Optional so that the wait callback can let go of the file midway; the callback refers to it
    // and must not outlive it.
    std::optional<Holder> holder;
    int waits = 0;
    // The other program finishes while the store waits its first step.
    const engine::ProfilePatience patience{5, [&](int) {
                                               ++waits;
                                               holder.reset();
                                           }};
    // The holder arrives either before the store opens or after, so the same test covers
    // contention in open and in later use.
    if (hold.when == When::opening) holder.emplace(path, hold.held);
    auto store = SqliteProfileStore::open(path, hold.access, patience);
    if (hold.when == When::using_it) holder.emplace(path, hold.held);
    use(*store, hold);
    // The first wait releases the file, so one wait must be enough. A hold that does not conflict
    // must cause none, neither on opening nor in use.
    EXPECT_EQ(waits, hold.blocks ? 1 : 0);

    // A hold that did not block is still in place, so it is dropped here. Closing the store as
    // well makes the check below read the saved value through a new connection.
    holder.reset();
    store.reset();
    if (hold.access == SqliteProfileStore::Access::write) {
        EXPECT_EQ(SqliteProfileStore::open(path)->get_int("coins"), 8);
    }
}

// Only the holds the store has to wait for.
class NeverReleased : public HeldProfile {};

TEST_P(NeverReleased, GivesUpAfterItsRetries) {
    const Hold& hold = GetParam();
    TempDir dir;
    const auto path = dir.file("profile.db");
    hold.make(path);
    std::optional<Holder> holder;
    int waits = 0;
    // Counts the waits but never lets go, so the store has to reach its limit of 3.
    const engine::ProfilePatience patience{3, [&](int) { ++waits; }};
    try {
        if (hold.when == When::opening) holder.emplace(path, hold.held);
        const auto store = SqliteProfileStore::open(path, hold.access, patience);
        if (hold.when == When::using_it) holder.emplace(path, hold.held);
        // The error may come from open or from here, depending on when the file is held; the
        // handler treats both alike.
        use(*store, hold);
        ADD_FAILURE() << "did not wait for the other program";
    } catch (const ProfileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find("database is locked"), std::string::npos) << message;
        EXPECT_NE(message.find("another program"), std::string::npos) << message;
    }
    EXPECT_EQ(waits, 3);

    // Must come before the reopening, which would otherwise run into the same lock.
    holder.reset();
    // A set that gave up must leave no trace: the file still holds 7, not the 8 that use() tried
    // to write, and the blank database reads 0.
    EXPECT_EQ(SqliteProfileStore::open(path)->get_int("coins"), hold.coins) << "changed anyway";
}

void make_profile(const std::string& path) {
    SqliteProfileStore::open(path)->set_int("coins", 7);
}

constexpr auto kWrite = SqliteProfileStore::Access::write;
constexpr auto kRead = SqliteProfileStore::Access::read;
// Takes the file's lock for itself, as the last connection closing a profile briefly does.
constexpr const char* kExclusive = "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM profile";
// IMMEDIATE takes the write lock at once, and the missing COMMIT keeps it until the holder closes.
constexpr const char* kSaving = "BEGIN IMMEDIATE; INSERT INTO profile VALUES('other', 1, NULL)";

// An unfinished save or an exclusive lock makes the store wait. A plain reader does not, on
// opening or during a set, except while a blank database is being turned into a profile.
const std::vector<Hold> kHolds = {
    Hold{"SaveUnderWayWhileTheGameOpens", make_profile, kWrite, kSaving, When::opening, true, 7},
    Hold{"SaveUnderWayWhileASetRuns", make_profile, kWrite, kSaving, When::using_it, true, 7},
    Hold{"ExclusiveWhileTheGameOpens", make_profile, kWrite, kExclusive, When::opening, true, 7},
    Hold{"ExclusiveWhileAListOpens", make_profile, kRead, kExclusive, When::opening, true, 7},
    Hold{"ReaderWhileTheGameAdoptsAnEmptyDatabase",
         [](const std::string& p) { make_sqlite(p, "CREATE TABLE t(x); DROP TABLE t;"); }, kWrite,
         "BEGIN; SELECT count(*) FROM sqlite_master", When::opening, true, 0},
    Hold{"ReaderWhileTheGameOpens", make_profile, kWrite, "BEGIN; SELECT count(*) FROM profile",
         When::opening, false, 7},
    Hold{"ReaderWhileASetRuns", make_profile, kWrite, "BEGIN; SELECT count(*) FROM profile",
         When::using_it, false, 7}};

// Works on its own copy, so kHolds keeps its seven cases. The two readers that do not block are
// dropped and five remain.
std::vector<Hold> blocking(std::vector<Hold> holds) {
    std::erase_if(holds, [](const Hold& hold) { return !hold.blocks; });
    return holds;
}

std::string hold_name(const testing::TestParamInfo<Hold>& param) {
    return param.param.name;
}

// Both suites can use the same prefix because the suite name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Holders, HeldProfile, testing::ValuesIn(kHolds), hold_name);
INSTANTIATE_TEST_SUITE_P(Holders, NeverReleased, testing::ValuesIn(blocking(kHolds)), hold_name);

// --- Where the profile lives -----------------------------------------------------------------

class DefaultProfilePathTest : public testing::Test {
protected:
    // The order matters: saved_ holds the old values by the same index, and the destructor pairs
    // them up again.
    static constexpr const char* kVariables[] = {"PRANKHOUSE_PROFILE", "XDG_DATA_HOME", "HOME"};

    DefaultProfilePathTest() {
        for (const char* name : kVariables) {
            // Copied into a string at once, because later setenv calls may invalidate the pointer.
            // An unset variable is kept as nullopt, apart from one set to an empty string.
            const char* value = std::getenv(name);
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Runs even when an expectation fails, so later tests in this process see the environment they
    // started with.
    ~DefaultProfilePathTest() override {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            assign(kVariables[i], saved_[i]);
    }
    static void assign(const char* name, const std::optional<std::string>& value) {
        if (value) {
            // The final 1 makes setenv replace an existing value; with 0 the old one would stay.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DefaultProfilePathTest, FollowsTheEnvironmentInOrder) {
    using Env = std::optional<std::string>;
    struct Case {
        Env profile, xdg, home;
        std::string expected;
    };
    // An empty PRANKHOUSE_PROFILE counts as unset, while a relative one is taken as it is.
    // XDG_DATA_HOME is stricter: "not/absolute" is passed over, like an empty value, and the path
    // is built from HOME.
    const Case cases[] = {
        {"/games/mine.db", "/xdg", "/home/sam", "/games/mine.db"},
        {"relative/mine.db", "/xdg", "/home/sam", "relative/mine.db"},
        {"", "/xdg", "/home/sam", "/xdg/prankhouse/profile.db"},
        {std::nullopt, "/xdg", "/home/sam", "/xdg/prankhouse/profile.db"},
        {std::nullopt, "", "/home/sam", "/home/sam/.local/share/prankhouse/profile.db"},
        {std::nullopt, "not/absolute", "/home/sam", "/home/sam/.local/share/prankhouse/profile.db"},
        {std::nullopt, std::nullopt, "/home/sam", "/home/sam/.local/share/prankhouse/profile.db"},
    };
    for (const auto& c : cases) {
        // All three variables are assigned in each round, so nothing carries over from the
        // previous case or from the real environment.
        assign("PRANKHOUSE_PROFILE", c.profile);
        assign("XDG_DATA_HOME", c.xdg);
        assign("HOME", c.home);
        EXPECT_EQ(engine::default_profile_path(), c.expected)
            << "PRANKHOUSE_PROFILE=" << c.profile.value_or("(unset)")
            << " XDG_DATA_HOME=" << c.xdg.value_or("(unset)");
    }
}

} // namespace
