// Reads a whole text file the game was handed (a scene, a settings file, a walkthrough, a
// playtest) with a bound, so a pipe, a device or a runaway file in its place cannot hang
// or exhaust the process. What went wrong is returned for the caller to word.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct TextFile {
    enum class Status {
        Read,
        Missing,   // nothing at the path
        Folder,    // a directory at the path
        NotAFile,  // a pipe, a device or a socket
        TooLarge,  // more than the bound
        Unreadable // there, but it cannot be opened or read
    };
    Status status = Status::Missing;
    std::string text;

    bool read() const { return status == Status::Read; }
};

// Pipes and devices are refused as NotAFile unless `streams` says to read them up to the bound
// (a playtest may come through a pipe; a scene or a settings file never does).
enum class Streams { Refused, Read };

TextFile read_text_file(const std::string& path, std::size_t max_bytes,
                        Streams streams = Streams::Refused);

} // namespace engine
