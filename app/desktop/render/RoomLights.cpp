#include "app/desktop/render/RoomLights.h"

#include "app/desktop/render/CameraView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr float kSpare = 0.06f;     // the walls' inner halves belong to the room too
constexpr float kSlabMiddle = 0.1f; // the upper floor's slab is 0.2 m thick
constexpr float kLowestCeiling = 2.0f;

} // namespace

std::vector<RoomLight> RoomLights::of(const engine::Scene& scene) {
    struct Box {
        glm::vec3 lo, hi;
        bool floor;
    };
    std::vector<Box> boxes;
    for (const engine::SceneObject* o : scene.objects()) {
        const auto* s = o->get<engine::Shape>();
        if (!s) continue;
        const WorldBounds b = world_bounds(*o, s->center, s->size);
        boxes.push_back({b.lo, b.hi, o->parent() && o->parent()->name() == "Floors"});
    }
    std::vector<RoomLight> out;
    for (const Box& slab : boxes) {
        if (!slab.floor) continue;
        const glm::vec3 lo = slab.lo, hi = slab.hi;
        const float top = hi.y;
        const glm::vec2 mid = {(lo.x + hi.x) / 2, (lo.z + hi.z) / 2};
        const bool ceiling = std::any_of(boxes.begin(), boxes.end(), [&](const Box& c) {
            return c.lo.y > top + kLowestCeiling && c.lo.y <= top + kStorey + kSpare &&
                   mid.x >= c.lo.x && mid.x <= c.hi.x && mid.y >= c.lo.z && mid.y <= c.hi.z;
        });
        if (!ceiling) continue;
        RoomLight r;
        r.lo = {lo.x - kSpare, top - kSpare, lo.z - kSpare};
        // Up to the middle of the slab above: its top is the next room's floor.
        r.hi = {hi.x + kSpare, top + kStorey - kSlabMiddle, hi.z + kSpare};
        r.lamp = {(lo.x + hi.x) / 2, top + kStorey - kLampBelowCeiling, (lo.z + hi.z) / 2};
        out.push_back(r);
        if (static_cast<int>(out.size()) == kMost) break;
    }
    return out;
}

} // namespace desktop
