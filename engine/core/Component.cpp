#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Engine& Component::engine() const {
    return object_->scene().engine();
}

bool Component::is_live() const {
    return enabled_ && object_->active();
}

} // namespace engine
