/*
 * Writes a value as readable text, with one visitor overload for each alternative of the variant.
 */
#include "engine/core/Value.h"

#include <cstdio>

namespace engine {

std::string to_string(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buf[32];
            // Nine significant digits are enough to tell any two floats apart, though not any two
            // doubles.
            std::snprintf(buf, sizeof buf, "%.9g", d);
            return buf;
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        // The quotes keep the string "true" distinct from the bool.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const glm::vec3& v) const {
            char buf[96];
            // A float takes at most 15 characters here, so three with their punctuation need 51.
            std::snprintf(buf, sizeof buf, "[%.9g, %.9g, %.9g]", v.x, v.y, v.z);
            return buf;
        }
        std::string operator()(const glm::vec4& v) const {
            char buf[128];
            std::snprintf(buf, sizeof buf, "[%.9g, %.9g, %.9g, %.9g]", v.x, v.y, v.z, v.w);
            return buf;
        }
    };
    return std::visit(Visitor{}, value);
}

} // namespace engine
