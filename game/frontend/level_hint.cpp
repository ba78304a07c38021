/*
 * Sells the current level's hint for stars and pays a star for a watched video. offer() joins
 * three sources: the level's catalogue row, the price list that row names in the scene, and the
 * purchase counter in the profile. start() uses it to show the price and find the hint object,
 * showHint() to charge for the hint. The star total lives in the profile and is read again before
 * each change; i_totStar is a working copy.
 */
#include "game/frontend/level_hint.h"

#include "engine/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/LevelCatalogue.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>

namespace game {

namespace {

using H = level_hint;
using Row = n_level_handeling::LevelRow;

// The scene's price lists, as a record names them: 1 is hint1_val.
std::vector<std::int32_t> level_hint::*const kPriceLists[] = {&H::hint1_val, &H::hint2_val,
                                                              &H::hint3_val, &H::hint4_val};

constexpr std::int32_t kLastPrice = 4; // the fifth and every later purchase

// The price index for a purchase counter: a damaged counter is held to 0..4.
std::int32_t price_index(std::int32_t counter) {
    // A stored -3 is read as 0 and a 9 as 4; the stored counter itself is not corrected here.
    return std::clamp(counter, 0, kLastPrice);
}

// The row of a level, and the price of its next purchase: none when the scene's list is cut
// short before the counter's entry.
struct Offer {
    // Null when the catalogue has no such level or its row names no list from 1 to 4; price is
    // then null as well.
    const Row* row = nullptr;
    std::int32_t index = 0;
    // Points into the scene's own list, so it holds only while that list is unchanged.
    const std::int32_t* price = nullptr;
};

Offer offer(const level_hint& h, const engine::ProfileStore& profile, int mode, int level) {
    const Row* row = n_level_handeling::find_level(mode, level);
    if (!row || row->hint_prices < 1 || row->hint_prices > static_cast<int>(std::size(kPriceLists)))
        return {};
    // hint_prices counts from 1 and the table from 0, so 2 picks hint2_val.
    const auto& prices = h.*kPriceLists[row->hint_prices - 1];
    const std::int32_t c = price_index(profile.get_int(keys::hint_counter(mode, level)));
    // A list of three prices with the counter at 3 gives a row without a price: start() still
    // finds the hint object, but showHint() sells nothing.
    if (c >= static_cast<std::int32_t>(prices.size())) return {row, c, nullptr};
    return {row, c, &prices[static_cast<std::size_t>(c)]};
}

} // namespace

void level_hint::bind(engine::ClassBuilder<level_hint>& c) {
    c.field("hint_panel", &H::hint_panel);
    c.field("zone", &H::zone);
    c.field("t_total_stars", &H::t_total_stars);
    c.field("t_hint_star", &H::t_hint_star);
    c.field("t_totStarMain", &H::t_totStarMain);
    c.field("i_totStar", &H::i_totStar);
    // The prices get a floor of 0, because a negative one would pass the test in showHint() and
    // raise the star total.
    c.field("hint1_val", &H::hint1_val).at_least = 0;
    c.field("hint2_val", &H::hint2_val).at_least = 0;
    c.field("hint3_val", &H::hint3_val).at_least = 0;
    c.field("hint4_val", &H::hint4_val).at_least = 0;
    c.field("hint1", &H::hint1);
    c.field("hint2", &H::hint2);
    c.field("hint3", &H::hint3);
    c.field("M2hint1", &H::M2hint1);
    c.field("M2hint2", &H::M2hint2);
    c.field("M2hint3", &H::M2hint3);
    c.field("M3hint1", &H::M3hint1);
    c.field("M3hint2", &H::M3hint2);
    c.field("M3hint3", &H::M3hint3);
    c.field("M3hint4", &H::M3hint4);
    c.field("i_level", &H::i_level);
    c.field("i_mode", &H::i_mode);
    c.op("showHintPanel", &H::showHintPanel);
    c.op("hideHintPanel", &H::hideHintPanel);
    c.op("showHint", &H::showHint);
    c.op("ShowAd", &H::ShowAd);
}

void level_hint::start() {
    engine::ProfileStore& profile = engine().profile();
    i_mode = profile.get_int(keys::SelectMode);
    i_level = profile.get_int(keys::SelectLevel);
    i_totStar = profile.get_int(keys::TotalStars);
    t_total_stars->text = std::to_string(i_totStar);
    t_totStarMain->text = std::to_string(i_totStar);
    log("Hint Counter :" + std::to_string(profile.get_int(keys::hint_counter(1, 1))));
    const Offer o = offer(*this, profile, i_mode, i_level);
    if (o.price) t_hint_star->text = std::to_string(*o.price);
    hint_ = o.row ? engine().scene().at_path(o.row->hint) : nullptr;
    // Stops here with the path in the message, because showHint() uses hint_ without a null check.
    if (o.row && !hint_)
        throw engine::SceneError(engine().scene().name() + ": mode " + std::to_string(i_mode) +
                                 " level " + std::to_string(i_level) + ": hint: no object at \"" +
                                 o.row->hint + "\"");
}

void level_hint::showHint() {
    engine::ProfileStore& profile = engine().profile();
    i_totStar = profile.get_int(keys::TotalStars);
    const Offer o = offer(*this, profile, i_mode, i_level);
    // A price list cut short in the scene sells nothing past its end.
    if (!o.price) return;
    const std::string counter = keys::hint_counter(o.row->mode, o.row->level);
    const std::int32_t price = *o.price;
    // Having exactly the price is enough.
    if (i_totStar < price) return;
    // The price was fixed above, so the raised counter counts for the next purchase: with prices
    // 5, 10, 15, 20, 25 and the counter at 1, this one costs 10 and the next 15. At 4 the counter
    // stops rising and the price stays at 25.
    if (o.index < kLastPrice) profile.set_int(counter, profile.get_int(counter) + 1);
    const std::int32_t left = profile.get_int(keys::TotalStars) - price;
    profile.set_int(keys::TotalStars, left);
    t_total_stars->text = std::to_string(left);
    hint_->set_active(true);
    if (i_mode == 1 || (i_mode == 2 && i_level == 1))
        log("Hint Counter :" + std::to_string(profile.get_int(counter)));
}

void level_hint::ShowAd() {
    show_rewarded_video(zone, [this](engine::AdResult result) {
        if (result != engine::AdResult::finished) return;
        // The total is read when the result arrives, so a change made since the video was asked
        // for is kept.
        i_totStar = engine().profile().get_int(keys::TotalStars) + 1;
        t_total_stars->text = std::to_string(i_totStar);
        engine().profile().set_int(keys::TotalStars, i_totStar);
    });
}

void level_hint::showHintPanel() {
    hint_panel->set_active(true);
}

void level_hint::hideHintPanel() {
    hint_panel->set_active(false);
}

} // namespace game
