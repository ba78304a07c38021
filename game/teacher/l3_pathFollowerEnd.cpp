#include "game/teacher/l3_pathFollowerEnd.h"

namespace game {

namespace {
using W = l3_pathFollowerEnd;

const Triggers kTriggers = {
    {2,
     "is_point3",
     {raise("is_stop"), flag("is_pick"), play("Crying"), call_after("load_next", 5)}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "Crying", &W::Crying);
    WalkerBinding::script(c, kTriggers,
                          form::changex_camera | form::stop_plain | form::load_next_winning |
                              form::pick_paper);
}

void W::start() {
    WalkerBinding::begin_script(*this);
}

void W::update() {
    WalkerBinding::script_frame(*this, kTriggers);
}

} // namespace game
