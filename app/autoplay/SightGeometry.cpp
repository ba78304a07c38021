/*
 * Plain geometry on polylines and points, with no state kept between calls. Ways are lists of
 * corners in metres with y up. The chase test and the search for a meeting point both sample a way
 * in small steps, while the sight test works on the floor plan first and on height second. Points
 * along a route come from legs measured once, so that many lookups can share them.
 */
#include "app/autoplay/SightGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace app {
namespace {

constexpr float kCapsuleRadius = 0.3f, kCapsuleHeight = 1.7f;

} // namespace

glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : glm::vec3(0, 0, 0);
}

float way_length(const std::vector<glm::vec3>& way) {
    float d = 0;
    for (std::size_t i = 1; i < way.size(); ++i)
        d += glm::distance(way[i - 1], way[i]);
    return d;
}

// Example: a runner at 2 m/s, 0.5 s late, walks 4 m straight to where she stands; she runs 0.8 m/s
// and reaches 1 m. At the start the room is 4 - 0.4 - 1 = 2.6, at the end 0 - 2 - 1 = -3, so -3 is
// returned. An empty way gives infinity.
float spare_along(const std::vector<glm::vec3>& way, float runner_speed, double delay,
                  const Chaser& c) {
    float least = std::numeric_limits<float>::infinity();
    float walked = 0;
    const auto at = [&](glm::vec3 p) {
        const double t = walked / runner_speed + delay;
        least = std::min(least,
                         glm::distance(c.at, p) - c.speed * static_cast<float>(t) - c.catch_radius);
    };
    if (way.empty()) return least;
    at(way.front());
    for (std::size_t i = 1; i < way.size(); ++i) {
        const float leg = glm::distance(way[i - 1], way[i]);
        // Samples lie at most 0.25 m apart, and a leg of no length still gets one.
        const int steps = std::max(1, static_cast<int>(std::ceil(leg / 0.25f)));
        for (int k = 1; k <= steps; ++k) {
            walked += leg / static_cast<float>(steps);
            at(glm::mix(way[i - 1], way[i], static_cast<float>(k) / static_cast<float>(steps)));
        }
    }
    return least;
}

// The way must have at least one corner, since its last is the fallback.
glm::vec3 reached_on(const std::vector<glm::vec3>& way, glm::vec3 to, float reach) {
    // A step moves the point 0.05 m (a little more on a long leg, by rounding), so one that
    // is d away cannot be near enough for the next (d - reach) / 0.0501 steps: those steps
    // are counted without placing their points. The same steps, the same first point.
    constexpr float kStepBound = 0.0501f, kSlack = 1e-3f;
    for (std::size_t i = 1; i < way.size(); ++i) {
        const float leg = glm::distance(way[i - 1], way[i]);
        // On very long legs, float rounding in s could make a step outgrow the bound, so there
        // each point is tested.
        const bool may_skip = leg < 1000.0f;
        int clear = 0;
        for (float s = 0; s <= leg; s += 0.05f) {
            if (clear > 0) {
                --clear;
                continue;
            }
            const glm::vec3 p = glm::mix(way[i - 1], way[i], leg > 0 ? s / leg : 1.0f);
            const float d = glm::distance(p, to);
            if (d < reach) return p;
            // With d = 3 and reach = 1 this is 1.999 / 0.0501, about 39.9, so 39 steps pass
            // untested.
            const float room = (d - reach - kSlack) / kStepBound;
            if (may_skip && room >= 1) clear = static_cast<int>(std::min(room, 1e6f));
        }
    }
    return way.back();
}

bool sight_touches(const SightLine& s, glm::vec3 p, float margin) {
    const glm::vec2 a(s.from.x, s.from.z), b(s.to.x, s.to.z), q(p.x, p.z);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // How far along the line, seen from above, its nearest point to the feet lies, from 0 to 1. A
    // nearly upright line has no length on the plan and uses its start, which avoids dividing by
    // zero.
    const float t = len2 > 1e-8f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float y = s.from.y + t * (s.to.y - s.from.y);
    if (y < p.y - margin || y > p.y + kCapsuleHeight + margin) return false;
    return glm::distance(a + t * ab, q) < kCapsuleRadius + margin;
}

RoutePoint along(const std::vector<glm::vec3>& route, float s) {
    return along(route, legs_of(route), s);
}

Legs legs_of(const std::vector<glm::vec3>& route) {
    Legs legs;
    legs.length.reserve(route.size());
    legs.heading.reserve(route.size());
    legs.length.push_back(0);
    // This filler keeps entry i matched to the leg that ends at route[i].
    legs.heading.emplace_back(0, 0, 0);
    for (std::size_t i = 1; i < route.size(); ++i) {
        const glm::vec3 leg = route[i] - route[i - 1];
        legs.length.push_back(glm::length(leg));
        legs.heading.push_back(flat(leg));
    }
    return legs;
}

RoutePoint along(const std::vector<glm::vec3>& route, const Legs& legs, float s) {
    if (route.empty()) return {{0, 0, 0}, {0, 0, 1}};
    glm::vec3 heading = {0, 0, 0};
    for (std::size_t i = 1; i < route.size(); ++i) {
        const float l = legs.length[i];
        // Corners that coincide would divide by zero below and have no heading; the last real
        // leg's heading stays in force.
        if (l < 1e-5f) continue;
        heading = legs.heading[i];
        if (s <= l) return {route[i - 1] + (route[i] - route[i - 1]) * (s / l), heading};
        s -= l;
    }
    return {route.back(), heading};
}

} // namespace app
