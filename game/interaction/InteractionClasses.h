// The interaction classes: doors, the action button and the item quests, the aim ray.
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {
void register_interaction_classes(engine::ClassRegistry& r);
} // namespace game
