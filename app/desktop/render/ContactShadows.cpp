#include "app/desktop/render/ContactShadows.h"

#include "app/desktop/render/CameraView.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace desktop {
namespace {

constexpr float kSlabThickest = 0.25f; // a floor: thin and wide
constexpr float kSlabArea = 4.0f;
constexpr float kCasterArea = 6.0f;  // bigger is part of the house, not its furniture
constexpr float kResting = 0.03f;    // metres between a bottom and the floor
constexpr float kThinnest = 0.04f;   // flatter things (a newspaper) cast nothing
constexpr float kHeldHighest = 1.0f; // a table top casts; a shelf on the wall does not
constexpr float kLift = 0.004f;      // the patch's height over the floor
constexpr float kGrow[ContactShadows::kLayers] = {0.16f, 0.09f, 0.03f};

bool of_the_building(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (p->name() == "Walls" || p->name() == "Floors" || p->name() == "Stairs" ||
            p->name() == "Doors" || p->name() == "Windows")
            return true;
    return false;
}

void box_of(const engine::Shape& s, glm::vec3& lo, glm::vec3& hi) {
    const glm::mat4 m = glm::translate(world_matrix(s.object()), s.center);
    lo = glm::vec3(1e9f);
    hi = glm::vec3(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c =
            0.5f * s.size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w = m * glm::vec4(c, 1);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

void quad(std::vector<Vertex>& out, glm::vec3 lo, glm::vec3 hi, float y) {
    const glm::vec3 up(0, 1, 0), black(0);
    const glm::vec3 a{lo.x, y, lo.z}, b{hi.x, y, lo.z}, c{hi.x, y, hi.z}, d{lo.x, y, hi.z};
    for (glm::vec3 p : {a, c, b, a, d, c})
        out.push_back({p, up, black});
}

void disc(std::vector<Vertex>& out, glm::vec3 centre, float r, float y) {
    const glm::vec3 up(0, 1, 0), black(0);
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / n;
        const float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / n;
        const glm::vec3 c{centre.x, y, centre.z};
        out.push_back({c, up, black});
        out.push_back({c + glm::vec3(r * std::cos(a1), 0, r * std::sin(a1)), up, black});
        out.push_back({c + glm::vec3(r * std::cos(a0), 0, r * std::sin(a0)), up, black});
    }
}

} // namespace

std::vector<Footprint> ContactShadows::footprints(const std::vector<const engine::Shape*>& shapes) {
    struct Slab {
        glm::vec3 lo, hi;
    };
    // Every box is a surface something may rest on: a floor, and a table for what stands on
    // it, whose patch then lies on the table top, not on the floor under the table.
    std::vector<Slab> slabs;
    std::vector<Footprint> candidates;
    for (const engine::Shape* s : shapes) {
        if (s->colour.a < 1) continue;
        glm::vec3 lo, hi;
        box_of(*s, lo, hi);
        const float area = (hi.x - lo.x) * (hi.z - lo.z);
        slabs.push_back({lo, hi});
        if (hi.y - lo.y <= kSlabThickest && area >= kSlabArea) continue;
        // A sheet of paper lies flat: nothing under it to darken.
        if (area > kCasterArea || area <= 0 || hi.y - lo.y < kThinnest ||
            of_the_building(s->object()))
            continue;
        candidates.push_back({lo, hi, s->mesh != "box", 0, kLayers});
    }
    std::vector<Footprint> out;
    for (Footprint f : candidates) {
        const glm::vec3 mid = (f.lo + f.hi) * 0.5f;
        float best = -1e9f;
        for (const Slab& s : slabs)
            if (mid.x > s.lo.x && mid.x < s.hi.x && mid.z > s.lo.z && mid.z < s.hi.z &&
                s.hi.y <= f.lo.y + kResting && s.hi.y > best)
                best = s.hi.y;
        const float over = f.lo.y - best;
        if (best < -1e8f || over > kHeldHighest) continue;
        f.floor_y = best;
        f.layers = over <= kResting ? kLayers : kLayers - 1;
        out.push_back(f);
    }
    return out;
}

void ContactShadows::add(std::vector<Vertex>& out, const Footprint& f) {
    for (int i = kLayers - f.layers; i < kLayers; ++i) {
        const float y = f.floor_y + kLift + 0.0005f * static_cast<float>(i);
        const glm::vec3 grow(kGrow[i], 0, kGrow[i]);
        if (f.round)
            disc(out, (f.lo + f.hi) * 0.5f,
                 0.5f * std::max(f.hi.x - f.lo.x, f.hi.z - f.lo.z) + kGrow[i], y);
        else
            quad(out, f.lo - grow, f.hi + grow, y);
    }
}

void ContactShadows::add_figure(std::vector<Vertex>& out, glm::vec3 feet, float radius) {
    for (int i = 0; i < kLayers; ++i)
        disc(out, feet, radius + kGrow[i], feet.y + kLift + 0.0005f * static_cast<float>(i));
}

} // namespace desktop
