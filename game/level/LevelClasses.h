// The level-play classes: set-up, player, stars, sight, caught scene, level end, follow camera.
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {
void register_level_classes(engine::ClassRegistry& r);
} // namespace game
