/*
 * Adds the front-end's component classes to the engine's class registry in one function, so a
 * caller needs no header but this function's own.
 */
#include "game/frontend/FrontendClasses.h"

#include "engine/core/Reflection.h"
#include "game/frontend/DailyRewardUI.h"
#include "game/frontend/DailyRewards.h"
#include "game/frontend/DailyRewardsInterface.h"
#include "game/frontend/HintTrail.h"
#include "game/frontend/ModeSelection.h"
#include "game/frontend/Reward.h"
#include "game/frontend/RewardedVideo.h"
#include "game/frontend/TeaserMode.h"
#include "game/frontend/daily_bonus.h"
#include "game/frontend/level_hint.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/main_UI.h"

namespace game {

// A new front-end class needs its header included above, which gives add() the complete type, and
// its own line here.
void register_frontend_classes(engine::ClassRegistry& r) {
    r.add<main_UI>();
    r.add<RewardedVideo>();
    r.add<ModeSelection>();
    r.add<level_selection>();
    r.add<level_hint>();
    r.add<HintTrail>();
    r.add<TeaserMode>();
    r.add<daily_bonus>();
    r.add<Reward>();
    r.add<DailyRewards>();
    r.add<DailyRewardUI>();
    r.add<DailyRewardsInterface>();
}

} // namespace game
