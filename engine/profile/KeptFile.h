// Descriptors for looking at files SQLite may hold locks on (the profile, its shared-memory
// index). Closing any descriptor of a file ends every POSIX lock this process holds on it,
// SQLite's connections' included, so these stay open for as long as the path names that file.
#pragma once

#include <filesystem>

namespace engine {

// A descriptor open for reading the file at path, or -1. Not to be closed by the caller.
int kept_descriptor(const std::filesystem::path& path);

} // namespace engine
