#include "game/GameClasses.h"

#include "engine/EngineClasses.h"
#include "game/level/level_handeling.h"
#include "game/level/playUI.h"

namespace game {

void register_game_classes() {
    engine::register_engine_classes();
    engine::ClassRegistry& r = engine::classes();
    if (r.find("level_handeling")) return;
    r.add<n_level_handeling::level_handeling>();
    r.add<playUI>();
}

} // namespace game
