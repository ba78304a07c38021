/*
 * Adds to the coin and star totals kept in the profile and keeps the two labels in step with them.
 * awake() publishes the instance and shows the stored totals; after that each payment reads a
 * total, adds to it, writes the label and stores the sum. The coin video pays by the same route
 * once its result comes back, and level_selection pays stars through Instance.
 */
#include "game/frontend/RewardedVideo.h"

#include "engine/Engine.h"
#include "game/profile/ProfileKeys.h"

namespace game {

RewardedVideo* RewardedVideo::Instance = nullptr;

namespace {
constexpr std::int32_t kCoinVideoPays = 100;
} // namespace

void RewardedVideo::bind(engine::ClassBuilder<RewardedVideo>& c) {
    c.static_field("Instance", &Instance);
    c.field("t_total_coins", &RewardedVideo::t_total_coins);
    c.field("t_total_stars", &RewardedVideo::t_total_stars);
    c.field("zone", &RewardedVideo::zone);
    c.field("i_cash", &RewardedVideo::i_cash);
    c.op("ShowAd", &RewardedVideo::ShowAd);
    c.op("show_coin_text", &RewardedVideo::show_coin_text);
    c.op("show_stars_text", &RewardedVideo::show_stars_text);
}

void RewardedVideo::awake() {
    Instance = this;
    i_cash = 0;
    zone = "rewardedVideo";
    engine::ProfileStore& profile = engine().profile();
    t_total_coins->text = std::to_string(profile.get_int(keys::TotalCash));
    t_total_stars->text = std::to_string(profile.get_int(keys::TotalStars));
}

void RewardedVideo::ShowAd() {
    show_rewarded_video(zone, [this](engine::AdResult result) {
        // A result other than finished pays nothing and leaves the label as it is.
        if (result == engine::AdResult::finished) show_coin_text(kCoinVideoPays);
    });
}

// Each payment reads the balance anew, so what others paid in between is kept.
void RewardedVideo::show_coin_text(std::int32_t val) {
    engine::ProfileStore& profile = engine().profile();
    i_cash = profile.get_int(keys::TotalCash) + val;
    t_total_coins->text = std::to_string(i_cash);
    profile.set_int(keys::TotalCash, i_cash);
}

void RewardedVideo::show_stars_text(std::int32_t count) {
    engine::ProfileStore& profile = engine().profile();
    // i_cash is shared by both payments: here it holds stars, after show_coin_text() coins, so it
    // is just the last sum written.
    i_cash = profile.get_int(keys::TotalStars) + count;
    t_total_stars->text = std::to_string(i_cash);
    profile.set_int(keys::TotalStars, i_cash);
}

} // namespace game
