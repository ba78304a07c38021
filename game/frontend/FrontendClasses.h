// The front-end classes: menus, level selection, hints, daily rewards, the teaser.
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {
void register_frontend_classes(engine::ClassRegistry& r);
} // namespace game
