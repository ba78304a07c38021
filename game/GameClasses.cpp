/*
 * Fills the shared class registry, the engine's classes first and then the game's groups.
 */
#include "game/GameClasses.h"

#include "engine/EngineClasses.h"
#include "engine/core/Reflection.h"
#include "game/frontend/FrontendClasses.h"
#include "game/interaction/InteractionClasses.h"
#include "game/level/LevelClasses.h"
#include "game/teacher/TeacherClasses.h"

namespace game {

void register_game_classes() {
    engine::register_engine_classes();
    engine::ClassRegistry& r = engine::classes();
    // This one name stands for the whole set: finding it is taken to mean that the game's classes
    // are already registered.
    if (r.find("level_handeling")) return;
    register_level_classes(r);
    register_interaction_classes(r);
    register_teacher_classes(r);
    register_frontend_classes(r);
}

} // namespace game
