// A walker on the walkable mesh: it has a destination, a speed in units per second and
// an enabled flag; it follows the path at its speed and turns to face its way. The
// navigation moves it after the behaviours' update.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class NavAgent : public Component {
    ENGINE_CLASS(NavAgent)
public:
    static void bind(ClassBuilder<NavAgent>& c);
    bool carries_colliders() const override { return true; }

    void set_destination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    bool has_path() const { return !corners_.empty(); }
    // Walking distance left along the path.
    float remaining_distance() const;
    // Also drops a destination set this frame whose path is not yet planned.
    void stop() {
        corners_.clear();
        dirty_ = false;
        planned_ = false;
    }

    float speed = 0.5f;
    float turn_speed = 360.0f; // degrees per second
    float base_offset = 0.0f;  // the object's pivot above the mesh

private:
    friend class Navigation;
    glm::vec3 destination_ = {0, 0, 0};
    bool dirty_ = false;   // a new destination waits for its path
    bool planned_ = false; // the path to destination_ was planned (and may be walked out)
    std::vector<glm::vec3> corners_;
};

} // namespace engine
