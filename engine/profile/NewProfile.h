// A new profile is never seen half-made: its bytes are made in memory, written whole under a
// temporary name in the profile's folder, synced, and linked into place (or, over a file that
// holds nothing, renamed); the folder is synced after. Makers in several processes at once
// agree on one file: they take turns on a lock of the folder, and a link never replaces.
#pragma once

#include "engine/profile/SqliteProfileStore.h"

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// The bytes of a profile with no keys: in write-ahead-log mode from its first byte, and named by
// a random schema cookie that every log of its writes carries.
std::vector<unsigned char> new_profile_image(const std::string& path);

// An empty profile in memory, as `new_profile_image` makes it; for a look at a file that holds
// nothing yet. The caller owns the connection.
sqlite3* open_new_profile_in_memory(const std::string& path);

// The game's folder lock for making a profile: held while one process makes, adopts or tidies
// up. Waits as the patience says, then fails with "database is locked". Where the file system
// has no such locks the makers rely on the link alone.
class FolderTurn {
public:
    FolderTurn(const std::string& path, const std::filesystem::path& dir,
               const ProfilePatience& patience);
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;
    ~FolderTurn();

    // Makes what the store has made beside the file lasting.
    void sync(const std::string& path) const;

private:
    int fd_ = -1;
};

// Writes a new profile under a temporary name beside `file`, then puts it in place: by a link
// when nothing is there (false when another maker's profile came first), or over what is there
// when `replace`. `steps` hears each step by name.
bool place_new_profile(const std::string& path, const std::filesystem::path& file, bool replace,
                       const FolderTurn& turn, const ProfileSteps& steps);

// Removes what a killed maker left beside `file` (temporary names of ours: partly written, or a
// second name of the profile itself); anything else of that name is left alone. Within a turn.
void tidy_new_profile_leftovers(const std::filesystem::path& file);
// Whether there is anything `tidy_new_profile_leftovers` would look at.
bool has_new_profile_leftovers(const std::filesystem::path& file);

} // namespace engine
