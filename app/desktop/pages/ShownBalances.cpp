/*
 * Walks the scene's objects and fills maps, keyed by text label, with what the window is to draw
 * for them. The three functions do not depend on one another. Each adds to the map it is given
 * without clearing it, so entries of an earlier frame stay unless the caller empties it, and
 * without a scene the map is left as it was.
 */
#include "app/desktop/pages/ShownBalances.h"

#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "game/frontend/DailyRewardUI.h"
#include "game/frontend/RewardedVideo.h"
#include "game/frontend/level_hint.h"
#include "game/level/level_handeling.h"
#include "game/profile/ProfileKeys.h"

namespace desktop {

void add_balances(engine::Engine& engine, ShownTexts& shown) {
    if (!engine.has_scene()) return;
    const std::string stars = std::to_string(engine.profile().get_int(game::keys::TotalStars));
    const std::string coins = std::to_string(engine.profile().get_int(game::keys::TotalCash));
    // A component may lack some of its labels; a null one is skipped and never becomes a key.
    const auto show = [&](const engine::Text* label, const std::string& figure) {
        if (label) shown[label] = figure;
    };
    for (const engine::SceneObject* o : engine.scene().objects()) {
        if (const auto* hint = o->get<game::level_hint>()) {
            show(hint->t_total_stars, stars);
            show(hint->t_totStarMain, stars);
        }
        if (const auto* video = o->get<game::RewardedVideo>()) {
            show(video->t_total_stars, stars);
            show(video->t_total_coins, coins);
        }
    }
}

void add_typed_lines(engine::Engine& engine, ShownTexts& typing) {
    if (!engine.has_scene()) return;
    for (const engine::SceneObject* o : engine.scene().objects())
        if (const auto* lh = o->get<n_level_handeling::level_handeling>()) {
            if (lh->t_inst) typing[lh->t_inst] = lh->inst_string;
            // This label is looked up by its object's name. If the object or its Text is not
            // there, nothing is added.
            if (const engine::SceneObject* label = engine.scene().find("instruction_text"))
                if (const auto* text = label->get<engine::Text>()) typing[text] = lh->str;
        }
}

// The label is the key and the background gives the box, so a day lacking either is passed over,
// as is one whose object is inactive.
void add_claimed_days(engine::Engine& engine, ClaimedCells& claimed) {
    if (!engine.has_scene()) return;
    for (const engine::SceneObject* o : engine.scene().objects())
        if (const auto* day = o->get<game::DailyRewardUI>();
            day && o->active() && day->state == game::DailyRewardState::CLAIMED &&
            day->textReward && day->imageRewardBackground)
            claimed[day->textReward] = day->imageRewardBackground->rect;
}

} // namespace desktop
