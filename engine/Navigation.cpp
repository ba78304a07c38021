// Placeholder until the Recast/Detour mesh lands.
#include "engine/Navigation.h"

namespace engine {

struct Navigation::Mesh {};

Navigation::Navigation() = default;
Navigation::~Navigation() = default;
// Keeps a bare pointer and ignores the cache folder; unload() drops the pointer, which does not
// keep the scene alive.
void Navigation::load(Scene& scene, const std::string&) {
    scene_ = &scene;
}
void Navigation::unload() {
    scene_ = nullptr;
}
// Stays false even after load().
bool Navigation::ready() const {
    return false;
}
void Navigation::move_agents(double) {}
// With no mesh to search, every query comes back empty, whatever the points.
std::optional<glm::vec3> Navigation::nearest(glm::vec3, glm::vec3) const {
    return std::nullopt;
}
std::vector<glm::vec3> Navigation::path(glm::vec3, glm::vec3) const {
    return {};
}
std::vector<glm::vec3> Navigation::triangles() const {
    return {};
}

} // namespace engine
