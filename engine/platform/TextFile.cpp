// The one bounded reader of the game's text files.
#include "engine/platform/TextFile.h"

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
    if (regular && std::filesystem::file_size(path, ec) > max_bytes && !ec) {
        file.status = TextFile::Status::TooLarge;
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.status = TextFile::Status::Unreadable;
        return file;
    }
    // Read in pieces rather than trusting the size looked at above: the file may grow.
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        if (file.text.size() + static_cast<std::size_t>(in.gcount()) > max_bytes) {
            file.status = TextFile::Status::TooLarge;
            file.text.clear();
            return file;
        }
        file.text.append(piece, static_cast<std::size_t>(in.gcount()));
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
