// The caught scene: shown where the teacher reached the player; the level is lost once its
// delay has run.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class char_caught : public engine::Behaviour {
    ENGINE_CLASS(char_caught)
public:
    static void bind(engine::ClassBuilder<char_caught>& c);

    void start() override;

    engine::SceneObject* m2l3TeacherWalk = nullptr;
    float delay = 3.0f;

private:
    void load_next();
};

} // namespace game
