#include "engine/navigation/NavGeometry.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

// Spheres and capsules are octagonal prisms: close enough for a mesh eroded by the agent.
constexpr int kRoundSides = 8;

class Soup {
public:
    explicit Soup(NavGeometry& g) : g_(g) {}

    // Returns the corner's number, not its place in the float array: the third corner brings the
    // array to 9 floats and gets 9 / 3 - 1 = 2.
    int corner(glm::vec3 p) {
        g_.vertices.insert(g_.vertices.end(), {p.x, p.y, p.z});
        return static_cast<int>(g_.vertices.size() / 3) - 1;
    }

    // Recast takes the face normal as (b - a) x (c - a); it must point out of the solid.
    void triangle(int a, int b, int c, glm::vec3 outward) {
        // Swapping two corners flips the normal. Only the sign of the dot product counts, so
        // `outward` may have any length.
        if (glm::dot(glm::cross(at(b) - at(a), at(c) - at(a)), outward) < 0) std::swap(b, c);
        g_.triangles.insert(g_.triangles.end(), {a, b, c});
    }

    // The corners must run round the face in either direction, since the split is along a-c;
    // crossed corners would make the halves overlap.
    void quad(int a, int b, int c, int d, glm::vec3 outward) {
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }

private:
    // By value, since a later corner() may move the array.
    glm::vec3 at(int i) const {
        const auto k = static_cast<std::size_t>(i) * 3;
        return {g_.vertices[k], g_.vertices[k + 1], g_.vertices[k + 2]};
    }
    NavGeometry& g_;
};

struct Frame {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    // Scale, then rotation, then position: another order would skew or displace a rotated,
    // unevenly scaled shape.
    glm::vec3 world(glm::vec3 local) const { return position + rotation * (scale * local); }
};

void add_box(Soup& soup, const Frame& f, const Collider& c) {
    const glm::vec3 h = c.size * 0.5f;
    std::array<int, 8> v{};
    // The bits of i choose the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
    // is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 s((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        v[static_cast<std::size_t>(i)] = soup.corner(f.world(c.center + s * h));
    }
    const glm::vec3 centre = f.world(c.center);
    // Faces as corner bit masks: the axis bit fixed, the other two walked round.
    for (int axis = 0; axis < 3; ++axis) {
        // For axis 1, bit is 2, u is 4 and w is 1, so the side with the bit set takes corners 2,
        // 6, 7, 3: the +y face, in ring order.
        const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), w = 1 << ((axis + 2) % 3);
        for (int side : {0, bit}) {
            const std::array<int, 4> q = {
                v[static_cast<std::size_t>(side)], v[static_cast<std::size_t>(side | u)],
                v[static_cast<std::size_t>(side | u | w)], v[static_cast<std::size_t>(side | w)]};
            glm::vec3 local(0);
            local[axis] = side ? 1.0f : -1.0f;
            // Taken between two transformed points, so a negative scale turns the direction along
            // with the face.
            const glm::vec3 outward = f.world(c.center + local * h) - centre;
            soup.quad(q[0], q[1], q[2], q[3], outward);
        }
    }
}

// `centre` arrives already scaled, and the radius and half height are in world units, so only
// rotation and position are applied here. An uneven scale therefore never squashes the ring.
void add_prism(Soup& soup, const Frame& f, glm::vec3 centre, float radius, float half_height) {
    std::array<int, kRoundSides> low{}, high{};
    const glm::vec3 up = f.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 mid = f.position + f.rotation * centre;
    for (int i = 0; i < kRoundSides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSides;
        const glm::vec3 ring(radius * std::sin(a), 0, radius * std::cos(a));
        low[static_cast<std::size_t>(i)] =
            soup.corner(mid + f.rotation * (ring - glm::vec3(0, half_height, 0)));
        high[static_cast<std::size_t>(i)] =
            soup.corner(mid + f.rotation * (ring + glm::vec3(0, half_height, 0)));
    }
    for (std::size_t i = 0; i < kRoundSides; ++i) {
        const std::size_t j = (i + 1) % kRoundSides;
        // The half step points to the middle of the side between corners i and i + 1: 22.5 degrees
        // for the first one.
        const float a =
            2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / kRoundSides;
        soup.quad(low[i], low[j], high[j], high[i],
                  f.rotation * glm::vec3(std::sin(a), 0, std::cos(a)));
    }
    // Each cap is a fan from corner 0, six triangles for eight corners.
    for (std::size_t i = 1; i + 1 < kRoundSides; ++i) {
        soup.triangle(high[0], high[i], high[i + 1], up);
        soup.triangle(low[0], low[i], low[i + 1], -up);
    }
}

void add_collider(Soup& soup, const SceneObject& o, const Collider& c) {
    const Frame f{o.position(), o.rotation(), o.scale()};
    // Radii and heights must stay positive under a mirrored scale; the centre offset below keeps
    // the sign.
    const glm::vec3 s = glm::abs(f.scale);
    switch (c.kind()) {
    case Collider::Shape::box:
        add_box(soup, f, c);
        break;
    case Collider::Shape::sphere: {
        const float r = c.radius * std::max({s.x, s.y, s.z});
        add_prism(soup, f, f.scale * c.center, r, r);
        break;
    }
    case Collider::Shape::capsule:
        // The height counts the round ends and never falls below the diameter: at unit scale,
        // radius 0.4 with height 1 gives a half height of 0.5, with height 0.5 it gives 0.4.
        add_prism(soup, f, f.scale * c.center, c.radius * std::max(s.x, s.z),
                  0.5f * std::max(c.height * s.y, 2.0f * c.radius * std::max(s.x, s.z)));
        break;
    }
}

// Whether a component is a collider, asked once for each of its types: a scene has
// thousands of components and a dynamic cast each is dear.
class ColliderTypes {
public:
    bool of(const Component& c) {
        const auto [known, fresh] = known_.try_emplace(&typeid(c));
        if (fresh) known->second = dynamic_cast<const Collider*>(&c) != nullptr;
        return known->second;
    }

private:
    std::unordered_map<const std::type_info*, bool> known_;
};

} // namespace

NavGeometry collect_nav_geometry(const Scene& scene) {
    NavGeometry g;
    Soup soup(g);
    ColliderTypes colliders;
    for (const SceneObject* o : scene.objects()) {
        // Characters carry colliders without marking them dynamic; where they stood at load
        // time must not become a hole in the floor.
        if (o->carried_by_walker()) continue;
        for (const auto& comp : o->components())
            if (colliders.of(*comp)) {
                const auto& c = static_cast<const Collider&>(*comp); // its type said so
                if (!c.is_trigger && !c.dynamic) add_collider(soup, *o, c);
            }
    }
    return g;
}

} // namespace engine
