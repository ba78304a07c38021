/*
 * Fills and tints one calendar cell. Initialize writes the texts and picture once `day` and
 * `reward` are set; Refresh applies the colour and lock after `state` has changed.
 */
#include "game/frontend/DailyRewardUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Ui.h"
#include "game/frontend/Reward.h"

namespace game {

void DailyRewardUI::bind(engine::ClassBuilder<DailyRewardUI>& c) {
    c.field("showRewardName", &DailyRewardUI::showRewardName);
    c.field("textDay", &DailyRewardUI::textDay);
    c.field("textReward", &DailyRewardUI::textReward);
    c.field("imageRewardBackground", &DailyRewardUI::imageRewardBackground);
    c.field("imageReward", &DailyRewardUI::imageReward);
    c.field("colorClaim", &DailyRewardUI::colorClaim);
    c.field("lock_img", &DailyRewardUI::lock_img);
    c.field("day", &DailyRewardUI::day);
    // Given by the calendar when it builds the cell.
    c.field("reward", &DailyRewardUI::reward).optional = true;
}

void DailyRewardUI::awake() {
    // Refresh gives this colour to the background of a day that is out of reach.
    colorUnclaimed = imageReward->colour;
}

void DailyRewardUI::Initialize() {
    textDay->text = "Day " + std::to_string(day);
    if (!reward) return;
    // A reward below 1 shows its unit alone. Otherwise 50 with the unit "coins" shows as "50", or
    // as "50 coins" when `showRewardName` is set.
    if (reward->reward < 1)
        textReward->text = reward->unit;
    else
        textReward->text =
            std::to_string(reward->reward) + (showRewardName ? " " + reward->unit : "");
    imageReward->sprite = reward->sprite;
}

void DailyRewardUI::Refresh() {
    // Claimed and claimable days look alike here; only a day out of reach is locked.
    const bool reachable = state != DailyRewardState::UNCLAIMED_UNAVAILABLE;
    imageRewardBackground->colour = reachable ? colorClaim : colorUnclaimed;
    lock_img->set_active(!reachable);
}

} // namespace game
