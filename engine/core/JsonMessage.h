// What a JSON reader tells a player about a text it could not read.
#pragma once

#include <exception>
#include <string>

namespace engine {

// From the reader's exception: its message from "parse error" on, which carries the line and
// column; its other errors (a number too large for a double) in their own words.
std::string json_message(const std::exception& e);

} // namespace engine
