/*
 * Hands the teacher classes to the engine's class registry, one add per type. The scripted walkers
 * rely on their bind: it registers their fields and operations and, through WalkerBinding::script,
 * checks and stores the trigger table.
 */
#include "game/teacher/TeacherClasses.h"

#include "engine/core/Reflection.h"
#include "game/teacher/M2l1_pathFollowerEnd.h"
#include "game/teacher/M2l1_pathFollowerStrt.h"
#include "game/teacher/M2l2_pathFollowerEnd.h"
#include "game/teacher/M2l2_pathFollowerStart.h"
#include "game/teacher/M2l3_pathFollowerEnd.h"
#include "game/teacher/M2l3_pathFollowerStart.h"
#include "game/teacher/M3l1CharSit.h"
#include "game/teacher/M3l1_pathFollowerEnd.h"
#include "game/teacher/M3l1_pathFollowerStrt.h"
#include "game/teacher/M3l2_pathFollowerEnd.h"
#include "game/teacher/M3l2_pathFollowerStart.h"
#include "game/teacher/M3l3_pathFollowerEnd.h"
#include "game/teacher/M3l3_pathFollowerStart.h"
#include "game/teacher/M3l4_pathFollowerEnd.h"
#include "game/teacher/l1_charSit.h"
#include "game/teacher/l2_charWalk.h"
#include "game/teacher/l2_pathFollowerEnd.h"
#include "game/teacher/l2_pathFollowerStrt.h"
#include "game/teacher/l3_pathFollowerEnd.h"
#include "game/teacher/l3_pathFollowerStrt.h"
#include "game/teacher/m3l3CharSit.h"
#include "game/teacher/m3l4CharSit.h"
#include "game/teacher/madam_raycast.h"
#include "game/teacher/pathFollower.h"
#include "game/teacher/pathFollower2.h"

namespace game {

void register_teacher_classes(engine::ClassRegistry& r) {
    r.add<l1_charSit>();
    r.add<pathFollower>();
    r.add<madam_raycast>();
    r.add<l2_charWalk>();
    r.add<l2_pathFollowerStrt>();
    r.add<l2_pathFollowerEnd>();
    r.add<l3_pathFollowerStrt>();
    r.add<l3_pathFollowerEnd>();
    r.add<pathFollower2>();
    // Her update reads table<W>(), which is empty until bind fills it; with no rows she would walk
    // on without stopping or picking.
    r.add<M2l1_pathFollowerStrt>();
    r.add<M2l1_pathFollowerEnd>();
    // Her bind adds Stop through acts_op before script, so its rows are checked with the table; a
    // name the class lacks aborts the program.
    r.add<M2l2_pathFollowerStart>();
    r.add<M2l2_pathFollowerEnd>();
    r.add<M2l3_pathFollowerStart>();
    r.add<M2l3_pathFollowerEnd>();
    // Mode 3.
    r.add<M3l1_pathFollowerStrt>();
    r.add<M3l1_pathFollowerEnd>();
    // Its bind is empty, so it adds no fields or operations.
    r.add<M3l1CharSit>();
    r.add<M3l2_pathFollowerStart>();
    r.add<M3l2_pathFollowerEnd>();
    r.add<M3l3_pathFollowerStart>();
    r.add<M3l3_pathFollowerEnd>();
    r.add<m3l3CharSit>();
    // Shares its macro with M3l3_pathFollowerEnd but not its trigger table: table<W>() keeps one
    // static per class.
    r.add<M3l4_pathFollowerEnd>();
    r.add<m3l4CharSit>();
}

} // namespace game
