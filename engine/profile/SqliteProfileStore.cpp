#include "engine/profile/SqliteProfileStore.h"

#include "engine/platform/StorageSync.h"
#include "engine/profile/KeptFile.h"
#include "engine/profile/NewProfile.h"
#include "engine/profile/ProfileFormat.h"
#include "engine/profile/ProfileLog.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

using profile_format::kApplicationId;
using profile_format::kFormat;
using profile_format::kTableBody;
// A step of the default wait for another holder of the profile; ProfilePatience bounds the count.
constexpr int kWaitStepMs = 20;

// Only rows of these shapes are values: an integer in 32 bits, or a text.
constexpr const char* kValueRow =
    "((typeof(number) = 'integer' AND number BETWEEN -2147483648 AND 2147483647 AND text IS NULL)"
    " OR (number IS NULL AND typeof(text) = 'text'))";

// The deleters let unique_ptr own SQLite's C handles, so an exception from refuse() still releases
// them.
struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, Close>;

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw ProfileError(path + ": " + why);
}

// Extended result codes carry the primary code in their low byte, hence the mask:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. Without a connection only the
// general text for rc is available.
std::string message(int rc, sqlite3* db) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if ((rc & 0xff) == SQLITE_BUSY) text += ": another program held the profile too long";
    return text;
}

// The busy handler of every connection: SQLite retries while it returns nonzero.
int wait_for_holder(void* context, int retried) {
    return static_cast<const ProfilePatience*>(context)->wait_once(retried) ? 1 : 0;
}

// The patience must outlive the connection: the handler keeps a pointer to it.
void wait_for_holders(sqlite3* db, const ProfilePatience& patience) {
    sqlite3_busy_handler(db, wait_for_holder, const_cast<ProfilePatience*>(&patience));
}

// Words a failure met while opening or checking the file. Once the store is open, its methods use
// message() with their own wording instead.
std::string failure(int rc, sqlite3* db) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return "not a Prank House profile (file is not a database)";
    case SQLITE_CORRUPT:
        return "profile is corrupt (" + message(rc, db) + ")";
    default:
        return "cannot open profile (" + message(rc, db) + ")";
    }
}

void exec(sqlite3* db, const std::string& path, const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) refuse(path, failure(rc, db));
}

// Runs one statement and hands each row to on_row, which must copy what it needs because column
// pointers die with the next step. The statement is owned before rc is looked at, so it is
// finalized even when refuse() or on_row throws.
template <typename OnRow>
void query(sqlite3* db, const std::string& path, const char* sql, OnRow on_row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, Finalize> statement(raw);
    if (rc != SQLITE_OK) refuse(path, failure(rc, db));
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        on_row(raw);
    // The loop also ends on errors; only SQLITE_DONE says that the rows were complete.
    if (rc != SQLITE_DONE) refuse(path, failure(rc, db));
}

// The text is fetched before its length, so that the byte count refers to the UTF-8 form just
// produced. Using the length keeps zero bytes inside the text; SQL NULL becomes an empty string.
std::string column_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The facts judge() decides on, gathered beforehand by inspect().
struct Layout {
    std::int64_t application_id = 0;
    std::int64_t format = 0;
    std::vector<std::string> objects; // "type name" of everything in the schema
    std::string table;                // the profile table's CREATE statement
};

// A query that yields no row leaves its field as it was, so a database without a profile table has
// an empty table text.
Layout inspect(sqlite3* db, const std::string& path) {
    Layout layout;
    query(db, path, "PRAGMA application_id",
          [&](sqlite3_stmt* s) { layout.application_id = sqlite3_column_int64(s, 0); });
    query(db, path, "PRAGMA user_version",
          [&](sqlite3_stmt* s) { layout.format = sqlite3_column_int64(s, 0); });
    query(db, path, "SELECT type || ' ' || name FROM sqlite_master ORDER BY 1",
          [&](sqlite3_stmt* s) { layout.objects.push_back(column_text(s, 0)); });
    query(db, path, "SELECT sql FROM sqlite_master WHERE name = 'profile'",
          [&](sqlite3_stmt* s) { layout.table = column_text(s, 0); });
    return layout;
}

enum class Kind { Empty, Ours };

// Decides whether a database is blank, ours or to be refused. The order counts: the owner is
// tested before the format, and a newer format before the tables, because a later format may have
// other tables and should be reported as newer, not corrupt. A database with id 0 and a table of
// its own is not blank and is refused at the second test.
Kind judge(const Layout& layout, const std::string& path) {
    if (layout.application_id == 0 && layout.format == 0 && layout.objects.empty()) {
        return Kind::Empty;
    }
    if (layout.application_id != kApplicationId) {
        refuse(path, "not a Prank House profile (database belongs to another program)");
    }
    if (layout.format > kFormat) {
        refuse(path, "profile was written by a newer Prank House (format " +
                         std::to_string(layout.format) + ", this build reads format " +
                         std::to_string(kFormat) + ")");
    }
    // The schema must hold this one object and nothing else. A WITHOUT ROWID table lists no
    // automatic index for its primary key, so an extra entry means somebody added something.
    const bool tables_ok = layout.objects == std::vector<std::string>{"table profile"} &&
                           layout.table == std::string("CREATE TABLE profile") + kTableBody;
    if (layout.format != kFormat || !tables_ok)
        refuse(path, "profile is corrupt (unexpected tables)");
    return Kind::Ours;
}

// Escapes a path for a file: URI, where a bare "?" or "#" would end the file name. Slashes stay as
// they are: "/a b?" becomes "/a%20b%3F".
std::string uri_escape(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // The unsigned copy keeps the shift below within 0 to 15 for bytes above 0x7F: 0xC3 gives
        // "C" and "3".
        const auto byte = static_cast<unsigned char>(c);
        // strchr() also finds the terminating zero of its string, so a zero byte has to be ruled
        // out first.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || (c != '\0' && std::strchr("/-._~", c));
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

bool starts_with_sqlite_magic(const std::string& path, const fs::path& file) {
    static constexpr std::array<char, 16> kMagic{'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                                 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const int fd = kept_descriptor(file);
    if (fd < 0) refuse(path, "cannot open profile (" + std::string(std::strerror(errno)) + ")");
    std::array<char, kMagic.size()> head{};
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n =
            ::pread(fd, head.data() + got, head.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got == head.size() && head == kMagic;
}

// With an error code passed in, exists() answers false on failure instead of throwing.
bool stray_journal(const fs::path& file) {
    std::error_code ec;
    return fs::exists(file.string() + "-journal", ec);
}

// How a read-only connection names the file: with no journal on disk the main file is the
// whole database, read as immutable so that nothing (no -wal, no -shm) is left beside it;
// with one, SQLite has to see it to show the committed state.
std::string read_only_name(const fs::path& file) {
    std::error_code ec;
    const bool journal = fs::exists(file.string() + "-wal", ec) || stray_journal(file);
    // The URI form is needed only to pass the immutable option: "/tmp/a b.db" becomes
    // "file:/tmp/a%20b.db?immutable=1".
    return journal ? file.string() : "file:" + uri_escape(file.string()) + "?immutable=1";
}

// A rollback journal left beside the profile (a crash of another program, a copy) can only be
// played back by a write, which a look at the profile does not make.
[[noreturn]] void refuse_journal(const std::string& path, const fs::path& file) {
    refuse(path, "a rollback journal lies beside the profile (" + file.string() +
                     "-journal), left by a program that stopped while writing it: if nothing "
                     "else is using the profile, move that file away and try again");
}

// Everything here only reads: a file we end up refusing must be exactly as the player left it.
// `file_alone`: what the file holds without any journal or log beside it.
Kind validate_read_only(const std::string& path, const fs::path& file,
                        const ProfilePatience& patience, bool file_alone = false) {
    if (!starts_with_sqlite_magic(path, file)) {
        refuse(path, "not a Prank House profile (file is not a database)");
    }
    const std::string name =
        file_alone ? "file:" + uri_escape(file.string()) + "?immutable=1" : read_only_name(file);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    const Connection db(raw);
    if (rc != SQLITE_OK) refuse(path, failure(rc, raw));
    // A writer holding the file a moment (the game saving) is waited for, not refused.
    wait_for_holders(raw, patience);
    sqlite3_extended_result_codes(raw, 1);

    std::string verdict;
    try {
        query(raw, path, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) {
            if (verdict.empty()) verdict = column_text(s, 0);
        });
    } catch (const ProfileError&) {
        if ((sqlite3_extended_errcode(raw) & 0xff) == SQLITE_READONLY && stray_journal(file))
            refuse_journal(path, file);
        throw;
    }
    if (verdict != "ok") refuse(path, "profile is corrupt (" + verdict + ")");
    return judge(inspect(raw, path), path);
}

// A rollback journal of a transaction that began on a file of no pages: played back, it leaves
// the file empty, so it holds nothing of anyone's. Switching a new file to write-ahead logging
// leaves one when it is killed.
bool journal_of_an_empty_file(const fs::path& file) {
    static constexpr unsigned char kMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    const int fd = ::open((file.string() + "-journal").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char head[20] = {};
    const bool read = ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
    ::close(fd);
    static constexpr unsigned char kNoPages[4] = {0, 0, 0, 0};
    return read && std::memcmp(head, kMagic, sizeof kMagic) == 0 &&
           std::memcmp(head + 16, kNoPages, 4) == 0;
}

// What the file alone holds (no journal, no log) is a profile of ours without a key.
bool holds_no_keys(const std::string& path, const fs::path& file) {
    const std::string name = "file:" + uri_escape(file.string()) + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    const Connection db(raw);
    if (rc != SQLITE_OK) refuse(path, failure(rc, raw));
    std::int64_t rows = -1;
    query(raw, path, "SELECT count(*) FROM profile",
          [&](sqlite3_stmt* s) { rows = sqlite3_column_int64(s, 0); });
    return rows == 0;
}

// What lies at the profile's path.
enum class Found {
    missing,
    nothing_yet,     // an empty file or a database without tables: a new profile
    killed_creation, // the same, with the journal of its killed creation beside it
    profile
};

Found look(const std::string& path, const fs::path& file, const ProfilePatience& patience) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            refuse(path, "cannot open profile (" + std::string(std::strerror(errno)) + ")");
        }
        return Found::missing;
    }
    if (S_ISDIR(info.st_mode)) refuse(path, "cannot open profile (it is a directory)");
    if (!S_ISREG(info.st_mode)) refuse(path, "cannot open profile (not a regular file)");
    check_profile_log(path, file);
    const bool creation_journal = journal_of_an_empty_file(file);
    if (info.st_size == 0) return creation_journal ? Found::killed_creation : Found::nothing_yet;
    // Or a new profile of ours put in its place by a run killed before it removed the journal.
    if (creation_journal && (validate_read_only(path, file, patience, true) == Kind::Empty ||
                             holds_no_keys(path, file)))
        return Found::killed_creation;
    return validate_read_only(path, file, patience) == Kind::Empty ? Found::nothing_yet
                                                                   : Found::profile;
}

// Resets a shared prepared statement when the calling method ends, by return or by exception.
// Without the reset, a stepped SELECT would keep its read transaction open; without the clearing,
// the statement would keep pointers to text that the caller may free.
class Bound {
public:
    explicit Bound(sqlite3_stmt* statement) : statement_(statement) {}
    // Not copyable, so one call has one owner of the reset.
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    ~Bound() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

private:
    sqlite3_stmt* statement_;
};

// SQLITE_STATIC makes SQLite keep the pointer rather than a copy. The text must live until the
// bindings are cleared, so each caller holds a Bound on the statement.
int bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, and a null pointer would bind SQL NULL.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

bool ProfilePatience::wait_once(int retry) const {
    if (retry >= retries) return false;
    try {
        if (wait) {
            wait(retry);
        } else {
            sqlite3_sleep(kWaitStepMs);
        }
    } catch (...) {
        return false; // nothing may unwind through SQLite's frames
    }
    return true;
}

// The v2 close waits for unfinalized statements to go instead of failing because of them.
void SqliteProfileStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteProfileStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteProfileStore> SqliteProfileStore::open(const std::string& path, Access access,
                                                             ProfilePatience patience,
                                                             ProfileSteps steps) {
    if (path.empty()) throw ProfileError("profile path is empty");
    std::error_code ec;
    const fs::path file = fs::absolute(path, ec);
    if (ec) refuse(path, "cannot open profile (" + ec.message() + ")");
    const fs::path dir = file.parent_path();
    if (access == Access::write) {
        fs::create_directories(dir, ec);
        if (ec) refuse(path, "cannot create the profile's directory (" + ec.message() + ")");
    }
    auto waits = std::make_unique<ProfilePatience>(std::move(patience));

    Found found = look(path, file, *waits);
    if (access == Access::read) {
        // Nothing there yet reads as a new profile, which only a write puts on disk.
        if (found != Found::profile)
            return read_only(path, std::move(waits), Database(open_new_profile_in_memory(path)));
        const std::string name = read_only_name(file);
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(name.c_str(), &raw,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        Database db(raw);
        if (rc != SQLITE_OK) refuse(path, failure(rc, raw));
        sqlite3_extended_result_codes(raw, 1);
        wait_for_holders(raw, *waits);
        return read_only(path, std::move(waits), std::move(db));
    }

    // Made, adopted and tidied up in turns with other makers; judged again within the turn.
    if (found != Found::profile || has_new_profile_leftovers(file)) {
        const FolderTurn turn(path, dir, *waits);
        found = look(path, file, *waits);
        if (found != Found::profile) {
            // What another program is reading now is its own until it lets go.
            for (int retry = 0; found != Found::missing && profile_in_use(file); ++retry) {
                if (!waits->wait_once(retry)) {
                    refuse(path, "cannot open profile (database is locked: another program "
                                 "held the profile too long)");
                }
            }
            place_new_profile(path, file, found != Found::missing, turn, steps);
            if (found == Found::killed_creation) {
                ::unlink((file.string() + "-journal").c_str());
                turn.sync(path);
            }
        }
        tidy_new_profile_leftovers(file);
    }

    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) refuse(path, failure(rc, raw));
    sqlite3_extended_result_codes(raw, 1);
    wait_for_holders(raw, *waits);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

#ifdef __EMSCRIPTEN__
    // Emscripten's files share no memory between connections, which the log's index needs;
    // held by this one connection, the index lives in its own memory. In the browser the
    // page lets one tab at a time open the profile; under node it is one program's.
    exec(raw, path, "PRAGMA locking_mode = EXCLUSIVE");
#endif
    // WAL with FULL syncs each commit's log write, so a set is on disk once it returns.
    std::string mode;
    query(raw, path, "PRAGMA journal_mode = WAL",
          [&](sqlite3_stmt* s) { mode = column_text(s, 0); });
    if (mode != "wal") {
        refuse(path, "cannot open profile (its file system does not support write-ahead logging)");
    }
    exec(raw, path, "PRAGMA synchronous = FULL");
    // What this connection reads is what was judged: the file may have been replaced since.
    if (judge(inspect(raw, path), path) != Kind::Ours)
        refuse(path, "not a Prank House profile (an empty database of another program)");
    return std::unique_ptr<SqliteProfileStore>(
        new SqliteProfileStore(path, std::move(waits), std::move(db)));
}

std::unique_ptr<SqliteProfileStore>
SqliteProfileStore::read_only(std::string path, std::unique_ptr<ProfilePatience> patience,
                              Database db) {
    auto store = std::unique_ptr<SqliteProfileStore>(
        new SqliteProfileStore(std::move(path), std::move(patience), std::move(db)));
    store->read_only_ = true;
    return store;
}

SqliteProfileStore::SqliteProfileStore(std::string path, std::unique_ptr<ProfilePatience> patience,
                                       Database db)
    : path_(std::move(path)), patience_(std::move(patience)), db_(std::move(db)),
      get_(prepare("SELECT number, text FROM profile WHERE key = ?1")),
      set_(prepare(
          "INSERT INTO profile (key, number, text) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (key) DO UPDATE SET number = excluded.number, text = excluded.text")),
      remove_(prepare("DELETE FROM profile WHERE key = ?1")),
      clear_(prepare("DELETE FROM profile")),
      list_(prepare((std::string("SELECT key, number, text FROM profile WHERE ") + kValueRow +
                     " ORDER BY key")
                        .c_str())),
      left_out_(prepare((std::string("SELECT key, typeof(number), number, typeof(text) FROM "
                                     "profile WHERE NOT ") +
                         kValueRow + " ORDER BY key")
                            .c_str())),
      begin_(prepare("BEGIN IMMEDIATE")),
      touch_first_page_(prepare(("PRAGMA user_version = " + std::to_string(kFormat)).c_str())),
      commit_(prepare("COMMIT")), rollback_(prepare("ROLLBACK")) {}

SqliteProfileStore::~SqliteProfileStore() {
    // The log goes with a clean close: nothing is left beside the profile to copy or to lose.
    // Another connection still reading keeps it; the last one out removes it.
    if (!read_only_ && db_) {
        sqlite3_busy_handler(db_.get(), nullptr, nullptr);
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

// The persistent flag tells SQLite that the statement will be kept and reused for long, which
// affects where it takes the memory from.
SqliteProfileStore::Statement SqliteProfileStore::prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) refuse(path_, failure(rc, db_.get()));
    return statement;
}

// Steps the lookup for key; the caller reads the row, if any, before its Bound resets it.
sqlite3_stmt* SqliteProfileStore::find(std::string_view key) const {
    sqlite3_stmt* statement = get_.get();
    // A failed bind skips the step, matches neither test below and ends in refuse(), just as a
    // failed step does.
    int rc = bind_text(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return statement;
    if (rc == SQLITE_DONE) return nullptr;
    refuse(path_, "cannot read profile (" + message(rc, db_.get()) + ")");
}

void SqliteProfileStore::step_or_refuse(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        refuse(path_, "cannot save profile (" + message(rc, db_.get()) + ")");
}

void SqliteProfileStore::write(sqlite3_stmt* statement) {
    if (read_only_) refuse(path_, "cannot save profile (opened to read only)");
    step_or_refuse(begin_.get());
    try {
        step_or_refuse(statement);
        step_or_refuse(touch_first_page_.get());
        step_or_refuse(commit_.get());
        storage_written();
    } catch (...) {
        if (!sqlite3_get_autocommit(db_.get())) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        throw;
    }
}

namespace {

// A value of ours: an integer of 32 bits and no text, or a text and no number.
bool integer_row(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER || sqlite3_column_type(row, 1) != SQLITE_NULL)
        return false;
    const sqlite3_int64 n = sqlite3_column_int64(row, 0);
    return n >= INT32_MIN && n <= INT32_MAX;
}

bool text_row(sqlite3_stmt* row) {
    return sqlite3_column_type(row, 0) == SQLITE_NULL && sqlite3_column_type(row, 1) == SQLITE_TEXT;
}

} // namespace

std::int32_t SqliteProfileStore::get_int(std::string_view key) const {
    const Bound bound(get_.get());
    sqlite3_stmt* row = find(key);
    if (!row || !integer_row(row)) return 0;
    return static_cast<std::int32_t>(sqlite3_column_int64(row, 0));
}

std::string SqliteProfileStore::get_string(std::string_view key) const {
    const Bound bound(get_.get());
    sqlite3_stmt* row = find(key);
    if (!row || !text_row(row)) return {};
    return column_text(row, 1);
}

void SqliteProfileStore::set_int(std::string_view key, std::int32_t value) {
    const Bound bound(set_.get());
    int rc = bind_text(set_.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(set_.get(), 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(set_.get(), 3);
    if (rc != SQLITE_OK) refuse(path_, "cannot save profile (" + message(rc, db_.get()) + ")");
    write(set_.get());
}

void SqliteProfileStore::set_string(std::string_view key, std::string_view value) {
    const Bound bound(set_.get());
    int rc = bind_text(set_.get(), 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(set_.get(), 2);
    if (rc == SQLITE_OK) rc = bind_text(set_.get(), 3, value);
    if (rc != SQLITE_OK) refuse(path_, "cannot save profile (" + message(rc, db_.get()) + ")");
    write(set_.get());
}

void SqliteProfileStore::remove(std::string_view key) {
    const Bound bound(remove_.get());
    const int rc = bind_text(remove_.get(), 1, key);
    if (rc != SQLITE_OK) refuse(path_, "cannot save profile (" + message(rc, db_.get()) + ")");
    write(remove_.get());
}

void SqliteProfileStore::clear() {
    const Bound bound(clear_.get());
    write(clear_.get());
}

// SQLite compares these keys byte by byte, which gives the same order as the map of the in-memory
// store.
std::vector<ProfileStore::Entry> SqliteProfileStore::list() const {
    const Bound bound(list_.get());
    std::vector<Entry> entries;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(list_.get())) == SQLITE_ROW) {
        Entry entry{column_text(list_.get(), 0), std::nullopt, std::nullopt};
        // Exactly one value column is set in each row, so a row without an integer has text.
        if (sqlite3_column_type(list_.get(), 1) == SQLITE_INTEGER) {
            entry.number = static_cast<std::int32_t>(sqlite3_column_int64(list_.get(), 1));
        } else {
            entry.text = column_text(list_.get(), 2);
        }
        entries.push_back(std::move(entry));
    }
    // An error midway throws, so a partial list is not returned as if it were complete.
    if (rc != SQLITE_DONE) refuse(path_, "cannot read profile (" + message(rc, db_.get()) + ")");
    return entries;
}

std::vector<ProfileStore::LeftOut> SqliteProfileStore::left_out() const {
    const Bound bound(left_out_.get());
    std::vector<LeftOut> rows;
    sqlite3_stmt* row = left_out_.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        const std::string number_type = column_text(row, 1);
        const std::string text_type = column_text(row, 3);
        std::string why;
        if (number_type != "null" && text_type != "null") {
            why = "it holds both a number and a text";
        } else if (number_type == "integer") {
            why = "its number " + column_text(row, 2) + " is past 32 bits";
        } else if (number_type == "real") {
            why = "its number " + column_text(row, 2) + " is not a whole number";
        } else if (number_type != "null") {
            why = "its number is a " + number_type;
        } else if (text_type == "null") {
            why = "it holds neither a number nor a text";
        } else {
            why = "its text is a " + text_type;
        }
        rows.push_back({column_text(row, 0), std::move(why)});
    }
    if (rc != SQLITE_DONE) refuse(path_, "cannot read profile (" + message(rc, db_.get()) + ")");
    return rows;
}

} // namespace engine
