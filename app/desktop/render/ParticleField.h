// The particles of a playing effect at a moment: a few dozen points whose paths come
// from a generator seeded by the effect's object, so a frame looks the same every run.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace desktop {

struct Particle {
    glm::vec3 position; // world
    float size;         // across, in world units
    float fade;         // 1 new .. 0 gone
};

class ParticleField {
public:
    // "sparks" burst and fall, "oil"/"drip" drop, "smoke"/"steam" rise, "burst"/"cake"
    // fly apart; anything else sprays up like a fountain.
    static std::vector<Particle> at(std::string_view effect, glm::vec3 origin, std::uint64_t seed,
                                    double seconds, int count = 40);

    // A seed from an object's path.
    static std::uint64_t seed_of(std::string_view path);
};

} // namespace desktop
