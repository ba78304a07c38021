// The stars of the level still lying about: active, tagged "stars", their box still there
// (the aim ray untags a star and takes its box when it collects it).
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Physics;
class Scene;
class SceneObject;
} // namespace engine

namespace app {

std::vector<engine::SceneObject*> stars_left(const engine::Scene& scene);

// Of `stars`, one that the eye sees within `reach` of its centre; null when none.
engine::SceneObject* star_in_reach(const std::vector<engine::SceneObject*>& stars,
                                   const engine::Physics& physics, glm::vec3 eye,
                                   const engine::SceneObject* player, float reach);

} // namespace app
