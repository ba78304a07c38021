// The menu's `RewardedVideo` for front-end tests: the game's own when it has one, else a
// stand-in with the same name, fields and coin operation, so payments land in `TotalCash`.
#pragma once

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Ui.h"

#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

class RewardedVideo : public engine::Behaviour {
    ENGINE_CLASS(RewardedVideo)
public:
    static void bind(engine::ClassBuilder<RewardedVideo>& c) {
        c.field("t_total_coins", &RewardedVideo::t_total_coins);
        c.field("t_total_stars", &RewardedVideo::t_total_stars);
        c.op("show_coin_text", &RewardedVideo::show_coin_text);
    }
    void show_coin_text(int val) {
        const int cash = engine().profile().get_int("TotalCash") + val;
        t_total_coins->text = std::to_string(cash);
        engine().profile().set_int("TotalCash", cash);
    }
    engine::Text* t_total_coins = nullptr;
    engine::Text* t_total_stars = nullptr;
};

inline void ensure_menu_bank() {
    if (!engine::classes().find("RewardedVideo")) engine::classes().add<RewardedVideo>();
}

// The objects: "RewardedVideo" with its two labels "/Coins" and "/Stars".
inline nlohmann::json menu_bank_objects() {
    using Json = nlohmann::json;
    return Json::array(
        {Json{{"name", "Coins"}, {"components", {{{"class", "Text"}, {"text", "0"}}}}},
         Json{{"name", "Stars"}, {"components", {{{"class", "Text"}, {"text", "0"}}}}},
         Json{{"name", "RewardedVideo"},
              {"components",
               {{{"class", "RewardedVideo"},
                 {"t_total_coins", "/Coins"},
                 {"t_total_stars", "/Stars"}}}}}});
}

} // namespace testing_support
