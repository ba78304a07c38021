// The teacher's walkers: patrols, scripted cut-scene walkers, seated actors.
#pragma once

namespace engine {
class ClassRegistry;
}

namespace game {
void register_teacher_classes(engine::ClassRegistry& r);
} // namespace game
