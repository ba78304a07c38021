#include "game/GameClasses.h"

#include "engine/EngineClasses.h"
#include "game/interaction/DoorControl.h"
#include "game/interaction/camera_raycast.h"
#include "game/level/Player.h"
#include "game/level/Star.h"
#include "game/level/camera_follow.h"
#include "game/level/char_caught.h"
#include "game/level/level_end.h"
#include "game/level/level_handeling.h"
#include "game/level/madam_raycast.h"
#include "game/level/playUI.h"
#include "game/teacher/l1_charSit.h"
#include "game/teacher/l2_charWalk.h"
#include "game/teacher/l2_pathFollowerEnd.h"
#include "game/teacher/l2_pathFollowerStrt.h"
#include "game/teacher/l3_pathFollowerEnd.h"
#include "game/teacher/l3_pathFollowerStrt.h"
#include "game/teacher/pathFollower.h"
#include "game/teacher/pathFollower2.h"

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
    r.add<camera_follow>();
    r.add<madam_raycast>();
    r.add<char_caught>();
    r.add<pathFollower>();
    r.add<l2_charWalk>();
    r.add<l2_pathFollowerStrt>();
    r.add<l2_pathFollowerEnd>();
    r.add<l3_pathFollowerStrt>();
    r.add<l3_pathFollowerEnd>();
    r.add<pathFollower2>();
}

} // namespace game
