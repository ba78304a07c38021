#include "engine/navigation/NavAgent.h"

#include <glm/geometric.hpp>

namespace engine {

void NavAgent::bind(ClassBuilder<NavAgent>& c) {
    c.field("speed", &NavAgent::speed);
    c.field("turn_speed", &NavAgent::turn_speed);
    c.field("base_offset", &NavAgent::base_offset);
}

void NavAgent::set_destination(glm::vec3 target) {
    // Walkers name their waypoint every frame; only a new place is worth a new path.
    constexpr float kSamePlace = 1e-3f;
    if (planned_ && glm::distance(target, destination_) < kSamePlace) return;
    destination_ = target;
    dirty_ = true;
    planned_ = false;
}

float NavAgent::remaining_distance() const {
    float d = 0;
    for (std::size_t i = 1; i < corners_.size(); ++i)
        d += glm::distance(corners_[i - 1], corners_[i]);
    return d;
}

} // namespace engine
