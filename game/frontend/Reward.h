// One entry of the reward calendar: what a day gives. Entries are objects of the scene.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class Reward : public engine::Component {
    ENGINE_CLASS(Reward)
public:
    static void bind(engine::ClassBuilder<Reward>& c);

    // "50 Coins": how the log names the entry.
    std::string describe() const;

    std::string unit;
    std::int32_t reward = 0; // 1 or more is paid as coins
    std::string sprite;      // the picture, drawn by the game from its name
};

} // namespace game
