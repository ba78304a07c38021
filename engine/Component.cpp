/*
 * Reaches the engine and the live state through the owning object, so object_ must be set first.
 */
#include "engine/Component.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

Engine& Component::engine() const {
    return object_->scene().engine();
}

bool Component::is_live() const {
    return enabled_ && object_->active();
}

} // namespace engine
