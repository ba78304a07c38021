/*
 * Casts one ray per frame from the object along its forward direction and, when it hits something
 * tagged Player, raises detection flags held by the walker classes themselves.
 */
#include "game/teacher/madam_raycast.h"

#include "engine/Engine.h"
#include "game/teacher/WalkerSteps.h"
#include "game/teacher/l2_charWalk.h"
#include "game/teacher/pathFollower.h"

#include <cstdio>

namespace game {

void madam_raycast::bind(engine::ClassBuilder<madam_raycast>& c) {
    c.field("distance", &madam_raycast::distance);
    c.trait(kEyesTrait);
}

void madam_raycast::start() {
    log("Name : " + object().name());
}

void madam_raycast::update() {
    const engine::SceneObject& eye = object();
    auto hit =
        engine().physics().raycast(eye.position(), eye.forward(), static_cast<float>(distance));
    if (!hit || hit->tag() != "Player") return;
    char dist[32];
    std::snprintf(dist, sizeof dist, "%g", hit->distance);
    log("Name :" + eye.name());
    log(std::string("Dist :") + dist);
    // Both flags are static, so they are set whichever walker is in use; a miss returns earlier
    // and nothing here lowers them.
    pathFollower::is_player_detected = true;
    l2_charWalk::is_player_detected = true;
    log("Player Detected");
}

} // namespace game
