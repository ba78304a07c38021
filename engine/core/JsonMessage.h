// What a JSON reader tells a player about a text it could not read.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// nlohmann's message, from "parse error", carries the line and column; its other errors (a
// number too large for a double) say what and where in their own words.
inline std::string json_message(const nlohmann::json::exception& e) {
    const std::string what = e.what();
    const auto at = what.find("parse error");
    if (at != std::string::npos) return what.substr(at);
    const auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

} // namespace engine
