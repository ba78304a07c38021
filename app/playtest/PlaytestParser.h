// Reads *.play files. Everything that can be checked before running is checked here:
// commands, arguments, classes, fields, operations and scene names.
#pragma once

#include "app/playtest/PlaytestScript.h"

#include <string>
#include <vector>

namespace app {

// A playtest is a short text; anything longer is refused unread (a device, a wrong file).
constexpr std::size_t kMaxPlaytestBytes = std::size_t{1} << 20;

struct ParseResult {
    Script script;
    std::vector<std::string> errors; // "FILE:LINE: why"
};

ParseResult parse_playtest(const std::string& file, const std::string& text,
                           const std::string& scenes_dir);
ParseResult parse_playtest_file(const std::string& file, const std::string& scenes_dir);

} // namespace app
