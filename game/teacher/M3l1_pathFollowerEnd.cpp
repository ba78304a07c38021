/*
 * Binds a walker whose one trigger, when currentPoint becomes 2 (path[1] reached), ends her script
 * through is_stop and swaps the walking pair for the seated pair in the same frame.
 */
#include "game/teacher/M3l1_pathFollowerEnd.h"

namespace game {

namespace {
using W = M3l1_pathFollowerEnd;

const Triggers kTriggers = {
    {2,
     "is_point3",
     {raise("is_stop"), show("charSit"), show("sitCam"), hide("walkCam"), hide("charWalk")}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "charSit", &W::charSit, "charWalk", &W::charWalk, "sitCam", &W::sitCam,
                          "walkCam", &W::walkCam, "Crying", &W::Crying);
    WalkerBinding::script(c, kTriggers, form::changex_camera | form::stop_plain | form::pick_paper);
}

} // namespace game
