// The daily bonus of the menu: once a calendar day, a pop-up offers 1 to 18 coins, paid on OK.
// Each day has its own key, "DB" + the local "MM/dd", which holds the year it was taken, so
// the same date comes round again the next year.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class daily_bonus : public engine::Behaviour {
    ENGINE_CLASS(daily_bonus)
public:
    static void bind(engine::ClassBuilder<daily_bonus>& c);

    void start() override;

    void show_daily_bonus();
    void hide_daily_bonus();
    void getDailyBonus();
    void press_ok();

    engine::SceneObject* dailyBonus = nullptr;
    engine::SceneObject* pop_up = nullptr;
    engine::SceneObject* pop_up_text = nullptr;
    engine::SceneObject* next_day = nullptr;

private:
    // The day key holds the year of today's claim.
    bool taken_today() const;

    std::string play_pref;
    std::int32_t get_coin = 0;
    int year_ = 0; // the year of the day `play_pref` was fixed on
};

} // namespace game
