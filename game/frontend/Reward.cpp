/*
 * Binds a calendar entry's fields and words its amount and unit for the log.
 */
#include "game/frontend/Reward.h"

namespace game {

void Reward::bind(engine::ClassBuilder<Reward>& c) {
    c.field("unit", &Reward::unit);
    c.field("reward", &Reward::reward);
    c.field("sprite", &Reward::sprite);
}

std::string Reward::describe() const {
    return std::to_string(reward) + " " + unit;
}

} // namespace game
