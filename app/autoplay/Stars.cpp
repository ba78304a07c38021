/*
 * Finds a level's stars in two stages: one pass over the whole scene by tag, then a cheap filter
 * over that list whenever the current ones are needed. The pointers are borrowed from the scene,
 * so the lists must not outlive its objects.
 */
#include "app/autoplay/Stars.h"

#include "app/walker/ViewSpot.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

#include <glm/geometric.hpp>

namespace app {

std::vector<engine::SceneObject*> star_objects(const engine::Scene& scene) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* o : scene.objects())
        if (o->tag() == "stars") out.push_back(o);
    return out;
}

std::vector<engine::SceneObject*> stars_left(const std::vector<engine::SceneObject*>& objects) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* o : objects) {
        // The tag is tested again because the list was gathered earlier and a star loses its tag
        // when collected.
        if (!o->active() || o->tag() != "stars") continue;
        const auto* box = o->get<engine::Collider>();
        if (box && box->enabled()) out.push_back(o);
    }
    return out;
}

engine::SceneObject* star_in_reach(const std::vector<engine::SceneObject*>& stars,
                                   const engine::Physics& physics, glm::vec3 eye,
                                   const engine::SceneObject* player, float reach) {
    for (engine::SceneObject* s : stars) {
        const glm::vec3 centre = collider_centre(*s);
        // Distance comes first, so the sight test runs only for near stars; the first match in
        // list order wins, not the nearest.
        if (glm::distance(eye, centre) <= reach && sees(physics, eye, centre, s, player)) return s;
    }
    return nullptr;
}

} // namespace app
