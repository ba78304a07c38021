// The geometry of keeping away from her: how much room a way leaves before she can cut it,
// whether her sight line meets a standing player, and points along her way.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace app {

// Metres along the corners of a way.
float way_length(const std::vector<glm::vec3>& way);

struct Chaser {
    glm::vec3 at = {0, 0, 0};
    float speed = 0.8f;        // her running speed
    float catch_radius = 1.0f; // she catches the player this near
};

// How far the runner stays out of her reach along the way (metres, the least over the
// way): at each point, her distance to it less what she can run by the time the runner
// gets there (at `runner_speed`, `delay` seconds late) and less her reach. Negative: she
// can be there first.
float spare_along(const std::vector<glm::vec3>& way, float runner_speed, double delay,
                  const Chaser& c);

struct SightLine {
    glm::vec3 from = {0, 0, 0}, to = {0, 0, 0};
};

// Whether the line passes through the capsule of feet `p` (radius 0.3, 1.7 m high) widened
// by `margin`.
bool sight_touches(const SightLine& s, glm::vec3 p, float margin);

// Where, walking the way in 0.05 m steps from each corner, she first comes nearer than
// `reach` to `to`; the way's end when she never does.
glm::vec3 reached_on(const std::vector<glm::vec3>& way, glm::vec3 to, float reach);

// `v` across the floor, made one long; nothing when it is (nearly) upright.
glm::vec3 flat(glm::vec3 v);

// Where along the polyline `s` metres from its start is, and which way it heads there.
struct RoutePoint {
    glm::vec3 at, heading;
};
RoutePoint along(const std::vector<glm::vec3>& route, float s);

// A route's legs, measured once for many points along it: their lengths and flat headings
// (the first entry stands for no leg).
struct Legs {
    std::vector<float> length;
    std::vector<glm::vec3> heading;
};
Legs legs_of(const std::vector<glm::vec3>& route);
// along(route, s), with the route's legs measured beforehand: the same point, the same way.
RoutePoint along(const std::vector<glm::vec3>& route, const Legs& legs, float s);

} // namespace app
