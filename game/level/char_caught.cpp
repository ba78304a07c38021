/*
 * Starting hides m2l3TeacherWalk and schedules load_next, which loads level_end once delay has
 * passed.
 */
#include "game/level/char_caught.h"

#include "engine/Engine.h"

namespace game {

void char_caught::bind(engine::ClassBuilder<char_caught>& c) {
    c.field("m2l3TeacherWalk", &char_caught::m2l3TeacherWalk);
    c.field("delay", &char_caught::delay);
    c.op("load_next", &char_caught::load_next);
}

void char_caught::start() {
    m2l3TeacherWalk->set_active(false);
    // The string names the op that bind registers for load_next.
    invoke("load_next", delay);
}

void char_caught::load_next() {
    engine().load_scene("level_end");
}

} // namespace game
