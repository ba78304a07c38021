// engine/navigation: the walkable mesh (Recast), paths (Detour) and the agents that follow them.
// The walkable mesh of the scene, built by Recast from its static solid colliders when
// the scene loads (cached by a hash of that geometry), and Detour's queries on it. Moves
// the navigation agents after the behaviours' update.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NavAgent;
class Scene;

// The polygon a walker's last question on the mesh found, so that the next one from nearby is
// answered without a search, with the same answer. Zero knows nothing.
struct NavFooting {
    std::uint64_t poly = 0;
    bool kept = false; // the last answer came from the polygon remembered
};

class Navigation {
public:
    Navigation();
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Builds (or reads from `cache_dir`, when set) the mesh of the scene's geometry.
    void load(Scene& scene, const std::string& cache_dir);
    void unload();
    bool ready() const;

    // Moves every live agent of the scene by `seconds` along its path.
    void move_agents(double seconds);

    // The nearest point of the walkable mesh within `reach` (half extents of the search box).
    std::optional<glm::vec3> nearest(glm::vec3 point, glm::vec3 reach = {2, 4, 2}) const;
    std::optional<glm::vec3> nearest(glm::vec3 point, glm::vec3 reach, NavFooting& footing) const;
    // The corners of the shortest walkable path, `from` and `to` snapped onto the mesh;
    // empty when there is none.
    std::vector<glm::vec3> path(glm::vec3 from, glm::vec3 to) const;
    // The mesh's triangles, three corners each, for drawings.
    std::vector<glm::vec3> triangles() const;

private:
    struct Mesh;
    std::vector<glm::vec3> find_path(glm::vec3 from, glm::vec3 to) const;
    void walk(NavAgent& agent, NavFooting& footing, float seconds) const;

    std::unique_ptr<Mesh> mesh_;
    Scene* scene_ = nullptr;
    std::vector<NavAgent*> agents_;
    std::vector<NavFooting> footings_; // per agent
};

} // namespace engine
