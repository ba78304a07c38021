/*
 * Binds a scripted walker who, once currentPoint reaches the path's length, logs a line and calls
 * Stop, whose is_stop keeps later frames from moving her on.
 */
#include "game/teacher/M2l3_pathFollowerStart.h"

namespace game {

namespace {
using W = M2l3_pathFollowerStart;

const Triggers kTriggers = {
    {2, "is_point3", {}}, // raised, and read by nothing
    {kPathEnd, "is_point4", {log_line("point 4"), call("Stop")}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "pickSound", &W::pickSound);
    WalkerBinding::script(c, kTriggers,
                          form::changex_camera | form::stop_plain | form::load_next_plain);
}

} // namespace game
