// Coins paid by the daily bonus and the reward calendar go through the menu's
// `RewardedVideo`, which adds them to the balance and shows it at once. They find it by the
// name of the scene object that carries it.
#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kRewardedVideoObject = "RewardedVideo";

// `RewardedVideo.show_coin_text(amount)`; false (and a log line) when the scene has none.
bool pay_coins(engine::Engine& engine, std::int32_t amount);

} // namespace game
