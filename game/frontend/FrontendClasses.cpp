#include "game/frontend/FrontendClasses.h"

#include "engine/core/Reflection.h"
#include "game/frontend/TeaserMode.h"

namespace game {

void register_frontend_classes(engine::ClassRegistry& r) {
    r.add<TeaserMode>();
}

} // namespace game
