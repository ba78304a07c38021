#include "game/teacher/M3l1_pathFollowerStrt.h"

namespace game {

namespace {
using W = M3l1_pathFollowerStrt;

// One frame swaps both the teacher and the shot.
const Triggers kTriggers = {
    {2,
     "is_point1",
     {raise("is_stop"), show("sitCam"), hide("camera"), show("charSit"), hide("charwalk")}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "sitCam", &W::sitCam, "charwalk", &W::charwalk, "charSit",
                          &W::charSit);
    WalkerBinding::script(c, kTriggers, form::stop_plain);
}

} // namespace game
