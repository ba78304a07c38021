// Shows two different stars of the level's set at level start, the first among the
// first five.
#pragma once

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace game {

class Star : public engine::Behaviour {
    ENGINE_CLASS(Star)
public:
    static void bind(engine::ClassBuilder<Star>& c);

    void start() override;
    std::int32_t Ran1();
    std::int32_t Ran2();

    std::vector<engine::SceneObject*> stars;
    std::int32_t val1 = 0;
    std::int32_t val2 = 0;
};

} // namespace game
