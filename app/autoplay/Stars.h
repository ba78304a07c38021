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

// What a level's stars can be: the objects its scene tags "stars", shown or not. A star is
// only ever untagged as the level plays, so they are gathered once.
std::vector<engine::SceneObject*> star_objects(const engine::Scene& scene);
// The stars still lying about among those.
std::vector<engine::SceneObject*> stars_left(const std::vector<engine::SceneObject*>& objects);

// Of `stars`, one that the eye sees within `reach` of its centre; null when none.
engine::SceneObject* star_in_reach(const std::vector<engine::SceneObject*>& stars,
                                   const engine::Physics& physics, glm::vec3 eye,
                                   const engine::SceneObject* player, float reach);

} // namespace app
