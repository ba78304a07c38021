#include "game/teacher/M3l3_pathFollowerEnd.h"

#include "game/level/camera_follow.h"

namespace game {

namespace {
using W = M3l3_pathFollowerEnd;

const Triggers kTriggers = {
    {2,
     "is_point4",
     {raise("is_stop"), hide("charwalkCam"), show("charSitCam"), show("charSit"),
      hide("charwalk")}},
};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "charwalkCam", &W::charwalkCam, "charwalk", &W::charwalk, "charSitCam",
                          &W::charSitCam, "charSit", &W::charSit, "Crying", &W::Crying);
    // changex reaches the follow camera on her own object, when she carries one.
    c.op("changex", std::function<void(W&)>([](W& w) {
             if (auto* follow = w.object().template get<camera_follow>()) change_x(*follow);
         }));
    WalkerBinding::script(c, kTriggers,
                          form::stop_plain | form::load_next_winning | form::pick_paper);
}

void W::start() {
    WalkerBinding::begin_script(*this);
}

void W::update() {
    WalkerBinding::script_frame(*this, kTriggers);
}

} // namespace game
