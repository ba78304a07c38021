// A quick reader for the plain JSON the scene files are written in: ASCII text, the usual
// escapes, comments, numbers that fit. It gives exactly the document nlohmann would; whatever
// it is not sure of (an error, \u escapes, other bytes, numbers out of range, nesting past
// `deepest`) it declines, and nlohmann reads the text instead, with its own messages.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

std::optional<nlohmann::json> parse_plain_json(std::string_view text, int deepest);

} // namespace engine
