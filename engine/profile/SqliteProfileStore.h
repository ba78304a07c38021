// The player's profile on disk: one SQLite file, every set committed and synced before it returns.
#pragma once

#include "engine/profile/ProfileStore.h"

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How long a connection waits while another holds the profile (the game saving while
// `prankhouse profile set` runs): wait(retry) runs before each retry, at most `retries` times,
// and then the access fails with "database is locked". A test's wait lets the holder go at a
// chosen retry instead of sleeping.
struct ProfilePatience {
    int retries = 250;
    std::function<void(int retry)> wait; // empty: a sleep of 20 ms, so 5 s in all

    // Waits before retry `retry`; false once the retries are spent (or the wait failed).
    bool wait_once(int retry) const;
};

// Hears each step of making a new profile on disk by name ("temporary file synced", ...): a
// test ends the process there to see that every point of a first run is one the next survives.
using ProfileSteps = std::function<void(std::string_view step)>;

class SqliteProfileStore final : public ProfileStore {
public:
    enum class Access { write, read };
    // Opens the profile at path, creating it (and its directories) when missing. A file that
    // holds nothing yet (empty, an SQLite database without tables, what a killed first run of
    // an older build left) is a new profile: a write replaces it with one.
    // Throws ProfileError, leaving the file as it was, when the file is not a usable profile, or
    // a write-ahead log beside it is not its own.
    // To read only, nothing is written, created or left beside the file; writes then throw.
    static std::unique_ptr<SqliteProfileStore> open(const std::string& path,
                                                    Access access = Access::write,
                                                    ProfilePatience patience = {},
                                                    ProfileSteps steps = {});

    SqliteProfileStore(const SqliteProfileStore&) = delete;
    SqliteProfileStore& operator=(const SqliteProfileStore&) = delete;
    ~SqliteProfileStore() override;

    // Reads and writes throw ProfileError when the disk fails (full, gone, locked too long).
    std::int32_t get_int(std::string_view key) const override;
    void set_int(std::string_view key, std::int32_t value) override;
    std::string get_string(std::string_view key) const override;
    void set_string(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;
    void clear() override;
    std::vector<Entry> list() const override;
    std::vector<LeftOut> left_out() const override;

    const std::string& path() const { return path_; }

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    SqliteProfileStore(std::string path, std::unique_ptr<ProfilePatience> patience, Database db);
    static std::unique_ptr<SqliteProfileStore>
    read_only(std::string path, std::unique_ptr<ProfilePatience> patience, Database db);
    Statement prepare(const char* sql) const;
    sqlite3_stmt* find(std::string_view key) const;
    void write(sqlite3_stmt* statement);
    void step_or_refuse(sqlite3_stmt* statement);

    std::string path_;
    // The connection's busy handler points here, so it is closed first.
    std::unique_ptr<ProfilePatience> patience_;
    // Declared before the statements so they are finalized before the connection closes.
    Database db_;
    Statement get_;
    Statement set_;
    Statement remove_;
    Statement clear_;
    Statement list_;
    Statement left_out_;
    // Each write is a transaction that also rewrites the first page (see ProfileLog.h).
    Statement begin_;
    Statement touch_first_page_;
    Statement commit_;
    Statement rollback_;
    bool read_only_ = false;
};

} // namespace engine
