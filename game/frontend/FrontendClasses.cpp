#include "game/frontend/FrontendClasses.h"

#include "engine/core/Reflection.h"

namespace game {

void register_frontend_classes(engine::ClassRegistry& r) {
    (void)r;
}

} // namespace game
