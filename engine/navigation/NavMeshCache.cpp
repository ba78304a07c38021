/*
 * Stores a built mesh as a fixed header followed by the raw mesh bytes, and takes it back only if
 * everything in the header still agrees. One hash links the steps: it is computed from geometry
 * and settings, names the file, and is stored in the header to be compared on reading. Reading
 * goes from cheap tests to dear ones: file kind, header, size, checksum, then the structure of the
 * mesh data. Any failure gives an empty optional, and the functions share no state between calls.
 */
#include "engine/navigation/NavMeshCache.h"

#include "engine/core/Fingerprint.h"
#include "engine/navigation/NavDataCheck.h"

#include <DetourNavMesh.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Bump when the builder changes what it makes from the same geometry.
constexpr std::uint32_t kFormat = 1;
constexpr std::array<char, 8> kMagic = {'P', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};

// Goes to disk as it lies in memory, 8 + 4 + 4 + 8 + 8 + 8 = 40 bytes, so changing a field's order
// or width makes older files unreadable.
struct Header {
    std::array<char, 8> magic;
    std::uint32_t format;
    std::uint32_t detour_version;
    std::uint64_t hash;
    std::uint64_t size;
    std::uint64_t checksum;
};

std::uint64_t checksum(const std::vector<unsigned char>& data) {
    Fingerprint f;
    f.mix(data.data(), data.size());
    return f.value();
}

} // namespace

std::uint64_t nav_mesh_hash(const NavGeometry& g, const NavBuildSettings& s) {
    Fingerprint f;
    f.add(kFormat);
    f.add(DT_NAVMESH_VERSION);
    // Corners are mixed in through the indices, so renumbering vertices leaves the hash alone,
    // while reordering triangles changes it.
    for (int i : g.triangles) {
        const auto k = static_cast<std::size_t>(i) * 3;
        f.mix(&g.vertices[k], 3 * sizeof(float));
    }
    for (float v :
         {s.cell_size, s.cell_height, s.agent_radius, s.agent_height, s.agent_climb, s.max_slope})
        f.add(v);
    return f.value();
}

std::string nav_cache_file(const std::string& dir, std::uint64_t hash) {
    char name[32];
    // Zero-padded to 16 digits: 255 gives 00000000000000ff.navmesh, 24 characters and a terminator
    // in the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(dir) / name).string();
}

namespace {

// A read may return fewer bytes than asked, so it loops until all have come; end of file before
// that counts as failure.
bool read_exactly(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::optional<std::vector<unsigned char>> read_nav_cache(const std::string& dir,
                                                         std::uint64_t hash) {
    // Not blocking: a pipe in the file's place would wait for a writer that never comes.
    const Descriptor file{
        ::open(nav_cache_file(dir, hash).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    Header h{};
    if (!read_exactly(file.fd, &h, sizeof h)) return std::nullopt;
    // The size the header gives is the size the file has after it, before anything is allocated.
    const auto after_header = static_cast<std::uint64_t>(info.st_size) - sizeof h;
    // Had the file been under 40 bytes at fstat and grown since, the subtraction would wrap to a
    // huge number, which the 1 GiB limit refuses.
    if (h.magic != kMagic || h.format != kFormat || h.detour_version != DT_NAVMESH_VERSION ||
        h.hash != hash || h.size == 0 || h.size != after_header || h.size > (1ULL << 30))
        return std::nullopt;
    std::vector<unsigned char> data(h.size);
    if (!read_exactly(file.fd, data.data(), data.size())) return std::nullopt;
    unsigned char more;
    if (::read(file.fd, &more, 1) != 0) return std::nullopt; // grown since
    if (checksum(data) != h.checksum) return std::nullopt;
    // A checksum only tells of damage: what Detour will read is checked as well.
    if (!nav_data_sound(data)) return std::nullopt;
    return data;
}

bool write_nav_cache(const std::string& dir, std::uint64_t hash,
                     const std::vector<unsigned char>& data) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An error here is not tested: without the folder, opening the temporary fails and the stream
    // reports it below.
    fs::create_directories(dir, ec);
    const std::string file = nav_cache_file(dir, hash);
    // Per process, so two games starting at once do not write into one temporary.
    const std::string temp = file + ".tmp" + std::to_string(::getpid());
    Header h{kMagic, kFormat, DT_NAVMESH_VERSION, hash, data.size(), checksum(data)};
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        // Closed before the test, since buffered bytes may only fail to be written at the flush.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace engine
