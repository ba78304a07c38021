/*
 * Strips the prefix from an exception's message, keeping it whole if neither marker is found.
 */
#include "engine/core/JsonMessage.h"

namespace engine {

std::string json_message(const std::exception& e) {
    const std::string what = e.what();
    const auto at = what.find("parse error");
    if (at != std::string::npos) return what.substr(at);
    const auto close = what.find("] ");
    // The 2 skips "] " itself: "[x] too big" gives "too big".
    return close == std::string::npos ? what : what.substr(close + 2);
}

} // namespace engine
