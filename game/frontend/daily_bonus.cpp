/*
 * Draws a coin prize for the day and pays it when the player confirms. start() fixes the day's
 * profile key and year, getDailyBonus() draws the amount into get_coin, and press_ok() pays it and
 * marks the day as taken. start() has to run first, since the other steps use its key and year.
 */
#include "game/frontend/daily_bonus.h"

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frontend/CoinPayment.h"
#include "game/profile/ProfileKeys.h"

namespace game {

void daily_bonus::bind(engine::ClassBuilder<daily_bonus>& c) {
    c.field("dailyBonus", &daily_bonus::dailyBonus);
    c.field("pop_up", &daily_bonus::pop_up);
    c.field("pop_up_text", &daily_bonus::pop_up_text);
    c.field("next_day", &daily_bonus::next_day);
    c.field("play_pref", &daily_bonus::play_pref);
    c.field("get_coin", &daily_bonus::get_coin);
    c.op("show_daily_bonus", &daily_bonus::show_daily_bonus);
    c.op("hide_daily_bonus", &daily_bonus::hide_daily_bonus);
    c.op("getDailyBonus", &daily_bonus::getDailyBonus);
    c.op("press_ok", &daily_bonus::press_ok);
}

void daily_bonus::start() {
    pop_up->set_active(false);
    // One reading of the clock gives both the key and the year, so the two belong to the same
    // date.
    const engine::LocalTime::Civil today = engine().clock().now().civil();
    play_pref = keys::daily_bonus(today.month, today.day);
    year_ = today.year;
    log("Day " + std::to_string(engine().profile().get_int(play_pref)));
    next_day->set_active(taken_today());
}

// A claim on 5 March 2024 stores 2024; on 5 March 2025 the comparison with 2025 fails and the day
// is open again.
bool daily_bonus::taken_today() const {
    // An older build wrote 1 for every claim: that says nothing about this year.
    return engine().profile().get_int(play_pref) == year_;
}

void daily_bonus::getDailyBonus() {
    log(std::to_string(engine().profile().get_int(play_pref)));
    if (taken_today()) return;
    pop_up->set_active(true);
    // The upper bound is left out, which gives 1 to 18 coins. Nothing is paid or stored until
    // press_ok().
    get_coin = engine().random().range(1, 19);
    if (auto* label = pop_up_text->get<engine::Text>())
        label->text = "You Have Win " + std::to_string(get_coin) +
                      " Coins Come On Next Day To Get More Coins";
}

void daily_bonus::press_ok() {
    pay_coins(engine(), get_coin);
    pop_up->set_active(false);
    next_day->set_active(true);
    engine().profile().set_int(play_pref, year_);
}

void daily_bonus::show_daily_bonus() {
    dailyBonus->set_active(true);
}

void daily_bonus::hide_daily_bonus() {
    dailyBonus->set_active(false);
}

} // namespace game
