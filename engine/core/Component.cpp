#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {

Engine& Component::engine() const {
    return object_->host_.engine();
}

void Component::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // A collider switched on or off is a change the physics world must see.
    changed();
    if (object_) ++object_->host_.liveness_version_;
}

void Component::changed() {
    if (object_) object_->changed();
}

bool Component::is_live() const {
    return enabled_ && object_->active();
}

} // namespace engine
