#include "engine/profile/ProfileLog.h"

#include "engine/profile/KeptFile.h"
#include "engine/profile/ProfileFormat.h"
#include "engine/profile/ProfileStore.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;
namespace format = profile_format;

// The log's layout, as SQLite writes it.
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::size_t kLogHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
// The byte of the shared-memory index every open connection holds a read lock on.
constexpr off_t kConnectionLockByte = 128;
// The bytes of the database file its readers and writers lock (from SQLite's pending byte on).
constexpr off_t kLockBytes = 0x40000000;
constexpr off_t kLockLength = 512;

std::uint32_t be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

// A file to read: the log's own descriptor, or a kept one where SQLite holds locks.
class File {
public:
    explicit File(const fs::path& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned_(true) {}
    explicit File(int kept) : fd_(kept), owned_(false) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (owned_ && fd_ >= 0) ::close(fd_);
    }
    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Exactly `size` bytes at `offset`, or false.
    bool read_at(std::uint64_t offset, unsigned char* data, std::size_t size) const {
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n =
                ::pread(fd_, data + got, size - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int fd_;
    bool owned_;
};

// SQLite's running checksum over pairs of 32-bit words, in the byte order the magic names.
struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    void add(const unsigned char* data, std::size_t size, bool big_endian) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            const std::uint32_t x0 = big_endian ? be32(data + i) : le32(data + i);
            const std::uint32_t x1 = big_endian ? be32(data + i + 4) : le32(data + i + 4);
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }
};

struct FirstPage {
    std::uint32_t counter = 0, cookie = 0;
    std::int32_t application_id = 0;
    std::vector<unsigned char> bytes;
};

FirstPage first_page_of(std::vector<unsigned char> bytes) {
    FirstPage page;
    page.counter = be32(bytes.data() + format::kChangeCounterAt);
    page.cookie = be32(bytes.data() + format::kSchemaCookieAt);
    page.application_id = static_cast<std::int32_t>(be32(bytes.data() + format::kApplicationIdAt));
    page.bytes = std::move(bytes);
    return page;
}

[[noreturn]] void refuse(const std::string& path, const fs::path& log, const std::string& why) {
    throw ProfileError(path + ": the write-ahead log beside it (" + log.string() + ") " + why +
                       ": move that file away to open the profile as it is on disk");
}

} // namespace

// Whether anyone holds a lock on those bytes of the file. An open-file-description lock meets
// every process's locks, this one's too.
bool locked(const fs::path& path, off_t start, off_t length) {
#ifndef F_OFD_GETLK // no locks between processes to ask about (WebAssembly under node)
    (void)path, (void)start, (void)length;
    return false;
#else
    const File file(kept_descriptor(path));
    if (!file.is_open()) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    if (::fcntl(file.fd(), F_OFD_GETLK, &lock) != 0) return false;
    return lock.l_type != F_UNLCK;
#endif
}

bool profile_log_in_use(const fs::path& file) {
    return locked(file.string() + "-shm", kConnectionLockByte, 1);
}

bool profile_in_use(const fs::path& file) {
    return locked(file, kLockBytes, kLockLength) || profile_log_in_use(file);
}

void check_profile_log(const std::string& path, const fs::path& file) {
    const fs::path log_path = file.string() + "-wal";
    const File log(log_path);
    if (!log.is_open()) return;
    unsigned char header[kLogHeaderSize];
    // Shorter than its header: SQLite takes it for an empty log.
    if (!log.read_at(0, header, sizeof header)) return;
    if (profile_log_in_use(file)) return;

    const std::uint32_t magic = be32(header);
    if (magic != kMagicLittleEndian && magic != kMagicBigEndian) return; // SQLite ignores it
    const bool big_endian = magic == kMagicBigEndian;
    Checksum sum;
    sum.add(header, 24, big_endian);
    if (sum.s0 != be32(header + 24) || sum.s1 != be32(header + 28)) return; // ignored as well
    const std::uint32_t page_size = be32(header + 8);
    if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0) return;

    const File db(kept_descriptor(file));
    unsigned char db_header[format::kHeaderSize] = {};
    const bool db_has_header = db.is_open() && db.read_at(0, db_header, sizeof db_header);
    std::uint32_t db_page_size = static_cast<std::uint32_t>(db_header[format::kPageSizeAt]) << 8 |
                                 db_header[format::kPageSizeAt + 1];
    if (db_page_size == 1) db_page_size = 65536;

    // The whole transactions in the log, and the first pages among them.
    std::vector<FirstPage> first_pages, pending;
    bool any_transaction = false;
    std::vector<unsigned char> frame(kFrameHeaderSize + page_size);
    for (std::uint64_t at = kLogHeaderSize;; at += frame.size()) {
        if (!log.read_at(at, frame.data(), frame.size())) break;
        if (std::memcmp(frame.data() + 8, header + 16, 8) != 0) break; // salts of an older log
        sum.add(frame.data(), 8, big_endian);
        sum.add(frame.data() + kFrameHeaderSize, page_size, big_endian);
        if (sum.s0 != be32(frame.data() + 16) || sum.s1 != be32(frame.data() + 20)) break;
        if (be32(frame.data()) == 1) {
            pending.push_back(first_page_of(
                std::vector<unsigned char>(frame.begin() + kFrameHeaderSize, frame.end())));
        }
        if (be32(frame.data() + 4) != 0) { // the last frame of a transaction
            any_transaction = true;
            for (auto& page : pending)
                first_pages.push_back(std::move(page));
            pending.clear();
        }
    }
    if (!any_transaction) return;
    // An empty file has nothing a log could follow on from (SQLite would delete the log).
    if (!db_has_header) refuse(path, log_path, "lies beside an empty file, so it is no log of it");
    if (page_size != db_page_size) refuse(path, log_path, "is of another database");
    if (first_pages.empty())
        refuse(path, log_path, "holds writes of another program, or of another profile");

    const FirstPage first =
        first_page_of(std::vector<unsigned char>(db_header, db_header + format::kHeaderSize));
    const FirstPage& logged = first_pages.front();
    if (logged.application_id != format::kApplicationId)
        refuse(path, log_path, "is another program's");
    // A database with no table yet has cookie 0: its first transaction makes the table.
    const bool same_profile = first.cookie == logged.cookie || first.cookie == 0;
    if (same_profile && logged.counter == first.counter + 1) return;
    if (same_profile) {
        std::vector<unsigned char> page(db_page_size);
        if (db.read_at(0, page.data(), page.size())) {
            for (const FirstPage& later : first_pages)
                if (later.bytes == page) return;
        }
        refuse(path, log_path, "was written on another copy of this profile");
    }
    refuse(path, log_path, "is another profile's");
}

} // namespace engine
