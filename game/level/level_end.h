// The level-end scene: pays a won level's coins and stars, opens the next level, and
// leads on to the next level, a retry or the menu; a lost level offers retry and menu.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Ui.h"

#include <cstdint>

namespace game {

class level_end : public engine::Behaviour {
    ENGINE_CLASS(level_end)
public:
    static void bind(engine::ClassBuilder<level_end>& c);

    void start() override;

    void next();
    void retry();
    void menu();
    void double_coin();
    void show_GameAds1();
    void unlock();

    engine::SceneObject* level_complete = nullptr;
    engine::SceneObject* level_fail = nullptr;
    engine::SceneObject* loading = nullptr;
    engine::SceneObject* double_cash = nullptr;
    std::int32_t double_score = 0;
    engine::Text* t_coin = nullptr;
    engine::Text* t_totalCoins = nullptr;
    engine::Text* t_star = nullptr;
    engine::Text* t_totalStars = nullptr;
    std::int32_t sl = 0;
    std::int32_t hl = 0;
    std::int32_t i_mode = 0;
    std::int32_t i_total = 0;
    std::int32_t i_totalStar = 0;

private:
    void level_comp();
    void loadRetry();
    void log_choice();
    // Adds coins and the level's stars to the balances, shown and stored.
    void pay(std::int32_t coins);
};

} // namespace game
