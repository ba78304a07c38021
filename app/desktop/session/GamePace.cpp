/*
 * Chooses how many game frames run for each one shown: losing the focus or being held comes first,
 * then hurrying, which works only while the scene is unattended.
 */
#include "app/desktop/session/GamePace.h"

#include "app/desktop/input/MenuFocus.h"
#include "app/desktop/input/PlayControls.h"
#include "app/desktop/input/SceneControls.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace desktop {
namespace {

// The controls a waiting scene may still show: skipping the intro.
bool waits_on_player(const engine::Scene& scene) {
    for (const engine::Button* b : MenuFocus::reachable(scene))
        if (b->label != "Skip") return true;
    return false;
}

} // namespace

bool GamePace::unattended(engine::Engine& engine) {
    if (!engine.has_scene()) return false;
    return !PlayControls::player(engine) && !waits_on_player(engine.scene());
}

bool GamePace::toggle_still(engine::Engine& engine) {
    // Only starting a hold needs an unattended scene; a hold can be let go whatever the scene has
    // become.
    if (!held_ && !unattended(engine)) return false;
    held_ = !held_;
    return true;
}

int GamePace::frames(engine::Engine& engine) const {
    if (!focused_ || held_) return 0;
    return fast_held_ && unattended(engine) ? kFast : 1;
}

} // namespace desktop
