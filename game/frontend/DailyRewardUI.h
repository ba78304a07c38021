// One day of the reward calendar's grid: its number, its reward and picture, tinted and
// locked by whether it is claimed, claimable or not yet reachable.
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/vec4.hpp>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class Reward;

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public engine::Behaviour {
    ENGINE_CLASS(DailyRewardUI)
public:
    static void bind(engine::ClassBuilder<DailyRewardUI>& c);

    void awake() override;
    void Initialize();
    void Refresh();

    bool showRewardName = false;
    engine::Text* textDay = nullptr;
    engine::Text* textReward = nullptr;
    engine::Image* imageRewardBackground = nullptr;
    engine::Image* imageReward = nullptr;
    glm::vec4 colorClaim = {1, 1, 1, 1};
    glm::vec4 colorUnclaimed = {1, 1, 1, 1};
    engine::SceneObject* lock_img = nullptr;
    std::int32_t day = 0;
    Reward* reward = nullptr;
    DailyRewardState state = DailyRewardState::UNCLAIMED_AVAILABLE;
};

} // namespace game
