// The write-ahead log beside a profile (`profile.db-wal`), looked at before SQLite opens the
// profile: SQLite plays whatever log lies beside a database into it, whosever it is.
//
// Each write of the store rewrites the profile's first page, so each transaction in a log of
// ours carries it: with the schema cookie a new profile is given at random (it names the
// profile) and SQLite's change counter, which goes up by one at each of them from the file's. A
// log is the profile's when the first page in it names the same profile and follows on from the
// file's counter, or when the file's first page is one the log holds (a checkpoint copied it).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Throws ProfileError, naming both files, when a log lies beside `file` that cannot be its own.
// A log some connection has open now (the game running) is its own: that connection's open
// looked at it. A log that holds no whole transaction is nothing SQLite plays.
void check_profile_log(const std::string& path, const std::filesystem::path& file);

// Whether any connection has the profile's log open now.
bool profile_log_in_use(const std::filesystem::path& file);
// Whether any connection is reading or writing the file now, or has its log open.
bool profile_in_use(const std::filesystem::path& file);

} // namespace engine
