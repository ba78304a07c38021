#include "app/desktop/RoomLights.h"

#include "app/desktop/CameraView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace desktop {
namespace {

constexpr float kSpare = 0.06f;     // the walls' inner halves belong to the room too
constexpr float kSlabMiddle = 0.1f; // the upper floor's slab is 0.2 m thick

} // namespace

std::vector<RoomLight> RoomLights::of(const engine::Scene& scene) {
    std::vector<RoomLight> out;
    for (const engine::SceneObject* o : scene.objects()) {
        if (!o->parent() || o->parent()->name() != "Floors") continue;
        const auto* s = o->get<engine::Shape>();
        if (!s) continue;
        const glm::mat4 m = glm::translate(world_matrix(*o), s->center);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                0.5f * s->size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const glm::vec3 w = m * glm::vec4(corner, 1);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        const float top = hi.y;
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
