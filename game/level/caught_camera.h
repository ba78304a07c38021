// The caught scene's camera: where the teacher holds the player, it finds a spot in the open
// round the two, from which both are seen, and looks at them.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class caught_camera : public engine::Behaviour {
    ENGINE_CLASS(caught_camera)
public:
    static void bind(engine::ClassBuilder<caught_camera>& c);

    void start() override;

    engine::SceneObject* kid = nullptr;   // the player, held
    engine::SceneObject* madam = nullptr; // the teacher holding them
    float distance = 2.8f;                // metres from the middle of the two
    float height = 1.7f;                  // above their feet
};

} // namespace game
