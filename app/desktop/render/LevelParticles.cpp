/*
 * Filters the scene's behaviours down to the particle systems to draw, keeping their order and
 * returning plain, non-owning pointers.
 */
#include "app/desktop/render/LevelParticles.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace desktop {

std::vector<const engine::ParticleSystem*> LevelParticles::drawn(const engine::Scene& scene) {
    std::vector<const engine::ParticleSystem*> out;
    for (engine::Behaviour* b : scene.behaviours()) {
        const auto* p = dynamic_cast<const engine::ParticleSystem*>(b);
        if (!p || !p->playing() || !p->is_live()) continue;
        // An empty path skips this test; a path that finds no object hides the effect.
        if (!p->level.empty()) {
            const engine::SceneObject* level = scene.at_path(p->level);
            if (!level || !level->active()) continue;
        }
        out.push_back(p);
    }
    return out;
}

} // namespace desktop
