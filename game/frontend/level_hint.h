// The hint shop of `game_play`: a hint of the level being played, bought with stars at a
// price that rises with each purchase of that level (entry 4 from the fifth on), and a
// rewarded video that pays one star.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Ui.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class level_hint : public engine::Behaviour {
    ENGINE_CLASS(level_hint)
public:
    static void bind(engine::ClassBuilder<level_hint>& c);

    void start() override;

    void showHintPanel();
    void hideHintPanel();
    void showHint();
    void ShowAd();

    engine::SceneObject* hint_panel = nullptr;
    engine::Text* t_total_stars = nullptr;
    engine::Text* t_hint_star = nullptr;
    engine::Text* t_totStarMain = nullptr;
    std::vector<std::int32_t> hint1_val, hint2_val, hint3_val, hint4_val;
    engine::SceneObject* hint1 = nullptr;
    engine::SceneObject* hint2 = nullptr;
    engine::SceneObject* hint3 = nullptr;
    engine::SceneObject* M2hint1 = nullptr;
    engine::SceneObject* M2hint2 = nullptr;
    engine::SceneObject* M2hint3 = nullptr;
    engine::SceneObject* M3hint1 = nullptr;
    engine::SceneObject* M3hint2 = nullptr;
    engine::SceneObject* M3hint3 = nullptr;
    engine::SceneObject* M3hint4 = nullptr;

private:
    std::string zone = "rewardedVideo";
    std::int32_t i_totStar = 0;
    std::int32_t i_level = 0;
    std::int32_t i_mode = 0;
    engine::SceneObject* hint_ = nullptr; // the hint of the level played
};

} // namespace game
