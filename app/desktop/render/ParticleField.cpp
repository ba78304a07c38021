#include "app/desktop/render/ParticleField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {
namespace {

std::uint64_t mix(std::uint64_t z) { // splitmix64's finaliser
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Uniform in [0, 1).
float unit(std::uint64_t& state) {
    state = mix(state);
    return static_cast<float>(state >> 40) / static_cast<float>(1ULL << 24);
}

struct Motion {
    float life;     // seconds a particle lives before it is born again
    glm::vec3 kick; // initial speed: x/z spread, y up
    float spread;
    float gravity;
    float size;
};

Motion motion_of(std::string_view effect) {
    if (effect == "sparks") return {0.8f, {0, 1.5f, 0}, 1.6f, 6.0f, 0.04f};
    if (effect == "oil" || effect == "drip") return {1.2f, {0, -0.2f, 0}, 0.1f, 3.0f, 0.05f};
    if (effect == "smoke" || effect == "steam") return {2.5f, {0, 0.5f, 0}, 0.25f, -0.1f, 0.12f};
    if (effect == "burst" || effect == "cake") return {1.0f, {0, 2.0f, 0}, 2.2f, 5.0f, 0.07f};
    return {1.5f, {0, 2.5f, 0}, 0.6f, 5.0f, 0.05f};
}

} // namespace

std::uint64_t ParticleField::seed_of(std::string_view path) {
    std::uint64_t h = 1469598103934665603ULL; // FNV-1a
    for (char c : path)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

std::vector<Particle> ParticleField::at(std::string_view effect, glm::vec3 origin,
                                        std::uint64_t seed, double seconds, int count) {
    const Motion m = motion_of(effect);
    std::vector<Particle> out;
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        std::uint64_t state = mix(seed ^ mix(static_cast<std::uint64_t>(i)));
        const float phase = unit(state) * m.life;
        const double lived = seconds + static_cast<double>(phase);
        const float age = static_cast<float>(std::fmod(lived, static_cast<double>(m.life)));
        // Each rebirth flies a new way: the generation number joins the seed.
        std::uint64_t gen = mix(state ^ static_cast<std::uint64_t>(lived / m.life));
        const float angle = unit(gen) * 2.0f * std::numbers::pi_v<float>;
        const float out_speed = m.spread * (0.3f + 0.7f * unit(gen));
        const float up = m.kick.y * (0.6f + 0.8f * unit(gen));
        const glm::vec3 v = {out_speed * std::cos(angle), up, out_speed * std::sin(angle)};
        glm::vec3 p = origin + v * age - glm::vec3(0, 0.5f * m.gravity * age * age, 0);
        // What is thrown up lands on the surface it flew from (the floor, the cake) instead
        // of sinking through it into the room below; drips fall on.
        if (m.kick.y > 0) p.y = std::max(p.y, origin.y);
        const float fade = 1.0f - age / m.life;
        out.push_back({p, m.size * (0.6f + 0.8f * unit(gen)), fade});
    }
    return out;
}

} // namespace desktop
