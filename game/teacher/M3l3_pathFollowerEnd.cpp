#include "game/teacher/M3l3_pathFollowerEnd.h"

namespace game {

namespace {
using W = M3l3_pathFollowerEnd;

const Triggers kTriggers = {sits_at(2, "is_point4")};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "charwalkCam", &W::charwalkCam, "charwalk", &W::charwalk, "charSitCam",
                          &W::charSitCam, "charSit", &W::charSit, "Crying", &W::Crying);
    WalkerBinding::script(c, kTriggers,
                          form::changex_own | form::stop_plain | form::load_next_winning |
                              form::pick_paper);
}

} // namespace game
