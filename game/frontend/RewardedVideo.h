// The menu's coin and star balances: the two payments that add to them and refresh the
// labels, and the menu's coin video (100 coins when watched to the end).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Ui.h"

#include <cstdint>
#include <string>

namespace game {

class RewardedVideo : public engine::Behaviour {
    ENGINE_CLASS(RewardedVideo)
public:
    static void bind(engine::ClassBuilder<RewardedVideo>& c);

    // Class-level: the menu's one instance, set when it wakes.
    static RewardedVideo* Instance;

    void awake() override;

    void ShowAd();
    void show_coin_text(std::int32_t val);
    void show_stars_text(std::int32_t count);

    engine::Text* t_total_coins = nullptr;
    engine::Text* t_total_stars = nullptr;

private:
    std::string zone = "rewardedVideo";
    std::int32_t i_cash = 0;
};

} // namespace game
