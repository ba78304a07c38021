#include "game/teacher/l3_pathFollowerEnd.h"

namespace game {

namespace {
using W = l3_pathFollowerEnd;

const Triggers kTriggers = {cries_at(2, "is_point3")};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "Crying", &W::Crying);
    WalkerBinding::script(c, kTriggers,
                          form::changex_camera | form::stop_plain | form::load_next_winning |
                              form::pick_paper);
}

} // namespace game
