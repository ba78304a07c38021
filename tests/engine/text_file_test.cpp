// The bounded reader every text file of the game goes through: what it gives for each kind
// of thing that can sit at a path, and the bound kept to the byte.
#include "engine/platform/TextFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::Streams;
using engine::TextFile;
using Status = TextFile::Status;

constexpr std::size_t kBound = 100;

struct Placed {
    const char* name;
    std::function<std::string(const fs::path& dir)> place; // puts something, returns its path
    Streams streams;
    Status status;
    std::size_t bytes; // of the text, when read
};

void PrintTo(const Placed& p, std::ostream* os) {
    *os << p.name;
}

std::string file_of(const fs::path& dir, std::size_t bytes) {
    const fs::path f = dir / "file.txt";
    std::ofstream(f, std::ios::binary) << std::string(bytes, 'x');
    return f.string();
}

std::string fifo_in(const fs::path& dir) {
    const fs::path f = dir / "pipe";
    EXPECT_EQ(mkfifo(f.c_str(), 0600), 0);
    return f.string();
}

class TextFileReads : public testing::TestWithParam<Placed> {
protected:
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "prankhouse-text-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(TextFileReads, SaysWhatItFound) {
    const TextFile got = engine::read_text_file(GetParam().place(dir), kBound, GetParam().streams);
    EXPECT_EQ(got.status, GetParam().status);
    EXPECT_EQ(got.text.size(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TextFileReads,
    testing::Values(
        Placed{"Empty", [](const fs::path& d) { return file_of(d, 0); }, Streams::Refused,
               Status::Read, 0},
        Placed{"AtTheBound", [](const fs::path& d) { return file_of(d, kBound); }, Streams::Refused,
               Status::Read, kBound},
        Placed{"OneByteOver", [](const fs::path& d) { return file_of(d, kBound + 1); },
               Streams::Refused, Status::TooLarge, 0},
        Placed{"Missing", [](const fs::path& d) { return (d / "none").string(); }, Streams::Refused,
               Status::Missing, 0},
        Placed{"Folder", [](const fs::path& d) { return d.string(); }, Streams::Read,
               Status::Folder, 0},
        Placed{"Pipe", fifo_in, Streams::Refused, Status::NotAFile, 0},
        Placed{"DeviceRefused", [](const fs::path&) { return std::string("/dev/zero"); },
               Streams::Refused, Status::NotAFile, 0},
        // Read as a stream, a device that never ends stops one piece past the bound.
        Placed{"DeviceReadToTheBound", [](const fs::path&) { return std::string("/dev/zero"); },
               Streams::Read, Status::TooLarge, 0},
        Placed{"ShortDeviceRead", [](const fs::path&) { return std::string("/dev/null"); },
               Streams::Read, Status::Read, 0}),
    [](const testing::TestParamInfo<Placed>& p) { return p.param.name; });

} // namespace
