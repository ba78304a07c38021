// The particle effects the window draws: those playing on live objects, and of them only the
// ones of the level being played (an effect that names its level shows only while that
// level's content is live).
#pragma once

#include <vector>

namespace engine {
class ParticleSystem;
class Scene;
} // namespace engine

namespace desktop {

class LevelParticles {
public:
    static std::vector<const engine::ParticleSystem*> drawn(const engine::Scene& scene);
};

} // namespace desktop
