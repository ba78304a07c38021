#include "game/GameClasses.h"

#include "engine/EngineClasses.h"
#include "game/interaction/DoorControl.h"
#include "game/interaction/camera_raycast.h"
#include "game/level/Player.h"
#include "game/level/Star.h"
#include "game/level/level_end.h"
#include "game/level/level_handeling.h"
#include "game/level/playUI.h"
#include "game/teacher/l1_charSit.h"

namespace game {

void register_game_classes() {
    engine::register_engine_classes();
    engine::ClassRegistry& r = engine::classes();
    if (r.find("level_handeling")) return;
    r.add<n_level_handeling::level_handeling>();
    r.add<playUI>();
    r.add<Player>();
    r.add<level_end>();
    r.add<Star>();
    r.add<DoorControl>();
    r.add<camera_raycast>();
    r.add<l1_charSit>();
}

} // namespace game
