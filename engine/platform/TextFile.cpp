// The one bounded reader of the game's text files.
#include "engine/platform/TextFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {

TextFile read_text_file(const std::string& path, std::size_t max_bytes, Streams streams) {
    TextFile file;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return file;
    if (std::filesystem::is_directory(status)) {
        file.status = TextFile::Status::Folder;
        return file;
    }
    const bool regular = std::filesystem::is_regular_file(status);
    if (!regular && streams == Streams::Refused) {
        file.status = TextFile::Status::NotAFile;
        return file;
    }
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, ec) : 0;
    if (regular && !ec && size > max_bytes) {
        file.status = TextFile::Status::TooLarge;
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.status = TextFile::Status::Unreadable;
        return file;
    }
    // Straight into the text, the size looked at above first and one byte more: the file
    // may have grown since, and a stream has no size at all.
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    std::size_t want = regular && !ec ? static_cast<std::size_t>(size) + 1 : kPiece;
    for (;;) {
        const std::size_t have = file.text.size();
        const std::size_t step = std::min(want, max_bytes + 1 - have);
        file.text.resize(have + step);
        in.read(file.text.data() + have, static_cast<std::streamsize>(step));
        file.text.resize(have + static_cast<std::size_t>(in.gcount()));
        if (file.text.size() > max_bytes) {
            file.status = TextFile::Status::TooLarge;
            file.text.clear();
            return file;
        }
        if (!in) break;
        want = kPiece;
    }
    if (in.bad()) {
        file.status = TextFile::Status::Unreadable;
        file.text.clear();
        return file;
    }
    file.status = TextFile::Status::Read;
    return file;
}

} // namespace engine
