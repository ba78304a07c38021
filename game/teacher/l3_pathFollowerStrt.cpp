/*
 * Runs a scripted walk that ends by swapping the walking figure and its camera for the seated
 * pair. start() reads the mode and level from the profile, and update() uses them every frame to
 * choose which trigger table drives the walk.
 */
#include "game/teacher/l3_pathFollowerStrt.h"

#include "engine/Engine.h"
#include "game/profile/ProfileKeys.h"

namespace game {

namespace {
using W = l3_pathFollowerStrt;

// The char_ strings are the field names registered in bind(), so the two must change together.
Trigger seat_at(std::int32_t index) {
    return {index,
            "is_point3",
            {raise("is_stop"), show("char_sit"), hide("char_walk"), hide("char_walk_cam"),
             show("char_sit_cam")}};
}
// Mode 1 level 3 seats her a waypoint earlier than the levels that reuse this walk.
const Triggers kSeatAt2 = {seat_at(2)}, kSeatAt3 = {seat_at(3)};
} // namespace

void W::bind(engine::ClassBuilder<W>& c) {
    WalkerBinding::fields(c, "char_walk", &W::char_walk, "char_sit", &W::char_sit, "char_walk_cam",
                          &W::char_walk_cam, "char_sit_cam", &W::char_sit_cam, "i_mode", &W::i_mode,
                          "i_level", &W::i_level);
    WalkerBinding::script(c, kSeatAt3,
                          form::changex_camera | form::stop_plain | form::load_next_plain |
                              form::pick_paper);
}

void W::start() {
    WalkerBinding::begin_script(*this, {char_walk, char_walk_cam}, {char_sit, char_sit_cam});
    i_mode = engine().profile().get_int(keys::SelectMode);
    i_level = engine().profile().get_int(keys::SelectLevel);
}

void W::update() {
    // Mode 1 level 3 fires at index 2, while mode 2 level 3 fires at index 3.
    WalkerBinding::script_frame(*this, i_mode == 1 && i_level == 3 ? kSeatAt2 : kSeatAt3);
}

} // namespace game
