// A field's value as the scene loader and the playtest runner see it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <variant>

namespace engine {

using Value =
    std::variant<std::monostate, std::int64_t, double, bool, std::string, glm::vec3, glm::vec4>;

std::string to_string(const Value& value);

} // namespace engine
