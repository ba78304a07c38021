/*
 * Registers the door controller and the aim ray with the class registry it is given.
 */
#include "game/interaction/InteractionClasses.h"

#include "engine/core/Reflection.h"
#include "game/interaction/DoorControl.h"
#include "game/interaction/camera_raycast.h"

namespace game {

void register_interaction_classes(engine::ClassRegistry& r) {
    r.add<DoorControl>();
    r.add<camera_raycast>();
}

} // namespace game
