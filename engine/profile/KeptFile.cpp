/*
 * Hands out read-only descriptors from one process-wide list, guarded by a mutex, so repeated
 * requests for a path share one descriptor. Each call first closes the entries whose path now
 * leads to another file or to none, then searches the list, and opens the file only when no entry
 * is left for it.
 */
#include "engine/profile/KeptFile.h"

#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

struct Kept {
    std::string path;
    dev_t device;
    ino_t inode;
    int fd;
};

bool names(const std::string& path, dev_t device, ino_t inode) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

} // namespace

int kept_descriptor(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::vector<Kept> kept;
    const std::lock_guard<std::mutex> lock(mutex);
    // A file no longer at its path is one no connection of ours can reach by it again.
    std::erase_if(kept, [](const Kept& k) {
        if (names(k.path, k.device, k.inode)) return false;
        ::close(k.fd);
        return true;
    });
    const std::string name = path.string();
    for (const Kept& k : kept)
        if (k.path == name) return k.fd;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // Identity comes from the open descriptor, not the path, so it is right even if the path was
    // replaced just after the open.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return -1;
    }
    kept.push_back({name, info.st_dev, info.st_ino, fd});
    return fd;
}

} // namespace engine
