/*
 * Adds the classes used in level play to the engine's class registry, one call per type. A further
 * level class needs its own include and its own line here to be registered along with them.
 */
#include "game/level/LevelClasses.h"

#include "engine/core/Reflection.h"
#include "game/level/Player.h"
#include "game/level/Star.h"
#include "game/level/camera_follow.h"
#include "game/level/caught_camera.h"
#include "game/level/char_caught.h"
#include "game/level/level_end.h"
#include "game/level/level_handeling.h"
#include "game/level/playUI.h"

namespace game {

void register_level_classes(engine::ClassRegistry& r) {
    r.add<n_level_handeling::level_handeling>();
    r.add<playUI>();
    r.add<Player>();
    r.add<level_end>();
    r.add<Star>();
    r.add<camera_follow>();
    r.add<char_caught>();
    r.add<caught_camera>();
}

} // namespace game
