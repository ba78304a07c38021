/*
 * Builds an empty profile in an in-memory SQLite database, turns it into bytes, and puts those
 * bytes on disk under the profile's name in one step. The bytes go to a randomly named temporary
 * file in the same folder, which is synced before it is linked or renamed to the final name, and
 * the folder is synced last. FolderTurn holds the folder lock, and its descriptor also serves for
 * that last sync. Temporary names left by a maker that died are found by their prefix and removed
 * only if their content or inode shows them to be ours.
 */
#include "engine/profile/NewProfile.h"

#include "engine/profile/ProfileFormat.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;
namespace format = profile_format;

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw ProfileError(path + ": " + why);
}

std::string errno_text() {
    return std::strerror(errno);
}

// ".profile.db.new-" for profile.db: hidden, and never the name of anything but ours.
std::string temporary_prefix(const fs::path& file) {
    return "." + file.filename().string() + ".new-";
}

// Ten characters drawn from 36; the `- 1` leaves out the array's closing NUL, which would
// otherwise cut the file name short.
std::string random_suffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string suffix;
    for (int i = 0; i < 10; ++i)
        suffix += kLetters[device() % (sizeof kLetters - 1)];
    return suffix;
}

void exec(sqlite3* db, const std::string& path, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        refuse(path, std::string("cannot make a new profile (") + sqlite3_errmsg(db) + ")");
}

// A write may take only part of the data, so the loop moves on by what was taken and tries again
// after a signal. On an error errno is left for the caller to report.
bool write_all(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Stops early at the end of the file or on an error; the caller sees just a smaller count either
// way.
std::size_t read_up_to(int fd, unsigned char* data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// Nothing but the start of a profile of ours could be in it: empty, or as much of the SQLite
// mark as was written and, where it reaches that far, our application id.
bool holds_only_a_start_of_ours(int fd) {
    static constexpr std::array<unsigned char, 16> kMagic{'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                                          'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::array<unsigned char, format::kHeaderSize> head{};
    const std::size_t got = read_up_to(fd, head.data(), head.size());
    // Only the bytes that were read are compared, so an empty file compares zero bytes and passes.
    if (std::memcmp(head.data(), kMagic.data(), std::min(got, kMagic.size())) != 0) return false;
    // The id ends at byte 68 + 4 = 72: a file of 40 bytes is accepted on the mark alone, one of 72
    // or more must carry our id too.
    if (got < format::kApplicationIdAt + 4) return true;
    const unsigned char* id = head.data() + format::kApplicationIdAt;
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(id[0]) << 24 |
                                                 static_cast<std::uint32_t>(id[1]) << 16 |
                                                 static_cast<std::uint32_t>(id[2]) << 8 | id[3]);
    return value == format::kApplicationId;
}

// A folder that cannot be read ends the search quietly, with whatever was found so far. The bare
// prefix with no suffix does not count.
std::vector<fs::path> leftovers(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = temporary_prefix(file);
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            found.push_back(it->path());
    }
    return found;
}

} // namespace

sqlite3* open_new_profile_in_memory(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite may hand back a connection even when opening fails, so it is closed here as well;
        // closing null does nothing.
        sqlite3_close(db);
        refuse(path, "cannot make a new profile (out of memory)");
    }
    try {
        exec(db, path, std::string("CREATE TABLE profile") + format::kTableBody);
        exec(db, path, "PRAGMA application_id = " + std::to_string(format::kApplicationId));
        exec(db, path, "PRAGMA user_version = " + std::to_string(format::kFormat));
        // Any number but a small one names this profile among others.
        std::random_device device;
        // The mask keeps the number within a positive 32-bit integer and the set bit keeps it at
        // 65536 or more: a draw of 5 becomes 0x10005, or 65541. It is set after the table is made,
        // because creating a table changes the cookie itself.
        const std::uint32_t cookie = (device() & 0x7fffffffu) | 0x10000u;
        exec(db, path, "PRAGMA schema_version = " + std::to_string(cookie));
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

std::vector<unsigned char> new_profile_image(const std::string& path) {
    sqlite3* db = open_new_profile_in_memory(path);
    sqlite3_int64 size = 0;
    // The serialized bytes are a separate allocation, so they outlive the connection and must go
    // back through sqlite3_free.
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    sqlite3_close(db);
    if (!bytes || size < format::kHeaderSize) {
        sqlite3_free(bytes);
        refuse(path, "cannot make a new profile (out of memory)");
    }
    std::vector<unsigned char> image(bytes, bytes + size);
    sqlite3_free(bytes);
    // Write-ahead logging from the first byte: no switch to it through a rollback journal later.
    image[format::kWriteVersionAt] = 2;
    image[format::kReadVersionAt] = 2;
    return image;
}

// Tries the lock without blocking, so that the patience, not the kernel, decides how long to wait.
// `retry` tells it how many tries came before.
FolderTurn::FolderTurn(const std::string& path, const fs::path& dir,
                       const ProfilePatience& patience) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) refuse(path, "cannot open the profile's folder (" + errno_text() + ")");
    for (int retry = 0;; ++retry) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return; // no such locks here: the link still decides
        if (!patience.wait_once(retry)) {
            ::close(fd_);
            // A destructor does not run for an object whose constructor throws, so the descriptor
            // has to be closed here.
            fd_ = -1;
            refuse(path, "cannot open profile (database is locked: another program held the "
                         "profile too long)");
        }
    }
}

FolderTurn::~FolderTurn() {
    if (fd_ >= 0) ::close(fd_); // and the lock with it
}

void FolderTurn::sync(const std::string& path) const {
    // EINVAL means this file system cannot sync a folder, which is accepted; other errors are
    // reported.
    if (::fsync(fd_) != 0 && errno != EINVAL)
        refuse(path, "cannot save the profile's folder (" + errno_text() + ")");
}

bool place_new_profile(const std::string& path, const fs::path& file, bool replace,
                       const FolderTurn& turn, const ProfileSteps& steps) {
    const auto step = [&](const char* name) {
        if (steps) steps(name);
    };
    // Made before any file exists, so a failure here leaves nothing in the folder.
    const std::vector<unsigned char> image = new_profile_image(path);
    fs::path temporary;
    int fd = -1;
    // O_EXCL never opens an existing file, so a name already taken leads to a new suffix. Attempts
    // run from 0 to 10, and the eleventh collision is an error.
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = file.parent_path() / (temporary_prefix(file) + random_suffix());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && (errno != EEXIST || attempt == 10))
            refuse(path, "cannot make a new profile (" + errno_text() + ")");
    }
    step("temporary file made");
    const bool written = write_all(fd, image.data(), image.size());
    // Saved at once, since the step callback and the close below may change errno.
    const int write_error = errno;
    step("temporary file written");
    // The content must be on disk before the final name points to it, or a power cut could leave
    // the profile's name on an incomplete file.
    const bool synced = written && ::fsync(fd) == 0;
    const int sync_error = errno;
    ::close(fd);
    if (!synced) {
        ::unlink(temporary.c_str());
        refuse(path, "cannot make a new profile (" +
                         std::string(std::strerror(written ? sync_error : write_error)) + ")");
    }
    step("temporary file synced");

    bool placed = true;
    if (replace) {
        // The rename swaps the file in one step and uses up the temporary name, so nothing is left
        // to unlink on success.
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            refuse(path, "cannot make a new profile (" + std::string(std::strerror(error)) + ")");
        }
        step("renamed into place");
    } else {
        // A link fails with EEXIST if the name is taken, so of several makers just one succeeds
        // and none overwrites another.
        int rc = ::link(temporary.c_str(), file.c_str());
#ifdef RENAME_NOREPLACE // glibc's; a C library without it has only the link
        if (rc != 0 && errno != EEXIST) {
            // File systems without hard links may still rename without replacing.
            rc = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE);
        }
#else
        // Emscripten's in-memory files (the browser's) have no hard links and its C library
        // no renameat2. There the page lets one tab at a time into the folder: nothing comes
        // between the look and the move.
        if (rc != 0 && errno == EMLINK) {
            struct stat there {};
            if (::stat(file.c_str(), &there) == 0) {
                // Reported just as a lost link would be, so the code below treats both alike.
                errno = EEXIST;
            } else {
                rc = ::rename(temporary.c_str(), file.c_str());
            }
        }
#endif
        if (rc != 0 && errno != EEXIST) {
            const int error = errno;
            ::unlink(temporary.c_str());
            refuse(path, "cannot make a new profile (" + std::string(std::strerror(error)) + ")");
        }
        // Past the check above, a failure can only be EEXIST: another profile is in place, which
        // is an answer and not an error. The temporary name is dropped in both cases; after a
        // rename it is already gone and the unlink does nothing.
        placed = rc == 0;
        step("linked into place");
        ::unlink(temporary.c_str());
        step("temporary name removed");
    }
    turn.sync(path);
    step("folder synced");
    return placed;
}

bool has_new_profile_leftovers(const fs::path& file) {
    return !leftovers(file).empty();
}

void tidy_new_profile_leftovers(const fs::path& file) {
    struct stat profile {};
    const bool have_profile = ::stat(file.c_str(), &profile) == 0;
    for (const fs::path& leftover : leftovers(file)) {
        // Anything may bear such a name: O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps
        // a pipe without a writer from hanging the open.
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        // A second name of the profile (killed between the link and the unlink), or a partly
        // written new one.
        const bool second_name =
            have_profile && info.st_dev == profile.st_dev && info.st_ino == profile.st_ino;
        // For a second name the content need not be read: unlinking it takes away that name alone,
        // and the profile keeps its own.
        ours = ours && (second_name || holds_only_a_start_of_ours(fd));
        ::close(fd);
        if (ours) ::unlink(leftover.c_str());
    }
}

} // namespace engine
