// The hint shop in the window: "Show the way" with too few stars says why, and the level
// stands still while the shop is open.
#include "DesktopFixture.h"
#include "app/desktop/session/HintShopCare.h"
#include "app/session/Session.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"
#include "game/level/level_handeling.h"
#include "game/profile/ProfileKeys.h"

namespace desktop_testing {
namespace {

using desktop::HintShopCare;

TEST_F(DesktopFixture, TheHintShopSaysWhyItSellsNothingAndHoldsTheLevelWhileOpen) {
    use_game_scenes();
    engine_->profile().set_int(game::keys::SelectMode, 1);
    engine_->profile().set_int(game::keys::SelectLevel, 1);
    engine_->profile().set_int(game::keys::TotalStars, 1);
    engine_->load_scene_now("game_play");
    frames(2);
    n_level_handeling::level_handeling::Instance->ShowPlayer();
    frames(2);
    const engine::Button& buy = *at("/HUD/HintShop/HintPanel/Buy").get<engine::Button>();
    const engine::Button& video = *at("/HUD/HintShop/HintPanel/Video").get<engine::Button>();
    EXPECT_FALSE(HintShopCare::shopping(*engine_, false));
    at("/HUD/HintShop/HintPanel").set_active(true);
    EXPECT_TRUE(HintShopCare::shopping(*engine_, false));

    const auto why = HintShopCare::refused(*engine_, buy);
    ASSERT_TRUE(why);
    EXPECT_EQ(why->price, 2); // mode 1 level 1's first price
    EXPECT_EQ(why->stars, 1);
    EXPECT_FALSE(HintShopCare::refused(*engine_, video)) << "not the way's control";
    engine_->profile().set_int(game::keys::TotalStars, 2);
    EXPECT_FALSE(HintShopCare::refused(*engine_, buy)) << "enough: it sells";

    at("/HUD/HintShop/HintPanel").set_active(false);
    EXPECT_TRUE(HintShopCare::shopping(*engine_, true)) << "one of its videos showing";
}

} // namespace
} // namespace desktop_testing
