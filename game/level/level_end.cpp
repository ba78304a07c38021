/*
 * Settles a finished level. On start it shows the stored balances, then picks the won or lost
 * panel by the static is_complete flag of the level manager. A win first runs unlock, which may
 * raise the mode's highest level, and then pays i_score and the picked stars into the profile. The
 * choice of mode and level lives in the profile too, so moving on means raising SelectLevel and
 * loading the same play scene again.
 */
#include "game/level/level_end.h"

#include "engine/Engine.h"
#include "engine/core/Saturating.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/LevelStars.h"
#include "game/level/level_handeling.h"
#include "game/profile/ProfileKeys.h"

#include <optional>

namespace game {

namespace {

using LH = n_level_handeling::level_handeling;

// The mode's key and last level, from the level records; a mode without levels (anything
// but the modes there are) unlocks nothing.
struct ModeKeys {
    std::string highest_key;
    int last_level;
};

// Gives nothing for a mode whose level count is 0; unlock and next then return before they write
// to the profile or load a scene.
std::optional<ModeKeys> mode_keys(int mode) {
    const int last = n_level_handeling::level_count(mode);
    if (last == 0) return std::nullopt;
    return ModeKeys{keys::highest_level(mode), last};
}

constexpr double kLoadingSeconds = 5.0;

void show_number(engine::Text* label, std::int32_t n) {
    label->text = std::to_string(n);
}

} // namespace

void level_end::bind(engine::ClassBuilder<level_end>& c) {
    c.field("level_complete", &level_end::level_complete);
    c.field("level_fail", &level_end::level_fail);
    c.field("loading", &level_end::loading);
    c.field("double_cash", &level_end::double_cash);
    c.field("double_score", &level_end::double_score);
    c.field("t_coin", &level_end::t_coin);
    c.field("t_totalCoins", &level_end::t_totalCoins);
    c.field("t_star", &level_end::t_star);
    c.field("t_totalStars", &level_end::t_totalStars);
    c.field("sl", &level_end::sl);
    c.field("hl", &level_end::hl);
    c.field("i_mode", &level_end::i_mode);
    c.field("i_total", &level_end::i_total);
    c.field("i_totalStar", &level_end::i_totalStar);
    c.op("next", &level_end::next);
    c.op("retry", &level_end::retry);
    c.op("menu", &level_end::menu);
    c.op("double_coin", &level_end::double_coin);
    c.op("show_GameAds1", &level_end::show_GameAds1);
    c.op("unlock", &level_end::unlock);
    c.op("loadRetry", &level_end::loadRetry);
}

void level_end::start() {
    engine::ProfileStore& profile = engine().profile();
    show_number(t_totalCoins, profile.get_int(keys::TotalCash));
    show_number(t_totalStars, profile.get_int(keys::TotalStars));
    level_comp();
}

// A lost level returns before unlock and pay, so the totals put up by start stay as they are; on a
// win pay writes over them.
void level_end::level_comp() {
    if (!LH::is_complete) {
        level_complete->set_active(false);
        level_fail->set_active(true);
        return;
    }
    level_complete->set_active(true);
    level_fail->set_active(false);
    unlock();

    show_number(t_coin, LH::i_score);
    show_number(t_star, LevelStars::picked);
    pay(LH::i_score);
}

// Works from the stored balances, not from i_total or i_totalStar, so a second payment through
// double_coin builds on the first. A plain + would be undefined past the int32 limit.
void level_end::pay(std::int32_t coins) {
    engine::ProfileStore& profile = engine().profile();
    i_total = engine::saturating_add(profile.get_int(keys::TotalCash), coins);
    show_number(t_totalCoins, i_total);
    profile.set_int(keys::TotalCash, i_total);
    // The level's stars went into the balance once at pick-up; each payment adds them again.
    i_totalStar = engine::saturating_add(profile.get_int(keys::TotalStars), LevelStars::picked);
    show_number(t_totalStars, i_totalStar);
    profile.set_int(keys::TotalStars, i_totalStar);
}

// Refreshes i_mode and sl from the profile, so it has to run before mode_keys and the level
// comparisons that use them.
void level_end::log_choice() {
    engine::ProfileStore& profile = engine().profile();
    i_mode = profile.get_int(keys::SelectMode);
    sl = profile.get_int(keys::SelectLevel);
    log("Selected Level " + std::to_string(sl));
    log("Highest Level " + std::to_string(hl));
}

// With hl at 1 in a mode of three levels, winning level 2 stores 2. Winning level 1 or 2 again
// then fails sl >= hl + 1 and stores nothing, and neither does level 3, the last.
void level_end::unlock() {
    log_choice();
    const std::optional<ModeKeys> keys = mode_keys(i_mode);
    if (!keys) return;
    engine::ProfileStore& profile = engine().profile();
    hl = profile.get_int(keys->highest_key);
    // The key only grows, and the mode's last level opens nothing.
    if (sl >= hl + 1 && sl != keys->last_level) profile.set_int(keys->highest_key, sl);
}

void level_end::next() {
    log_choice();
    const std::optional<ModeKeys> keys = mode_keys(i_mode);
    if (!keys) return;
    if (sl == keys->last_level) {
        engine().load_scene("main_menu");
        return;
    }
    engine::ProfileStore& profile = engine().profile();
    // Stored before retry, since the play scene reads SelectLevel when it starts. The local
    // variable keys does not hide the namespace here: lookup before :: ignores variables.
    profile.set_int(keys::SelectLevel, profile.get_int(keys::SelectLevel) + 1);
    retry();
    if (auto* music = engine().music()) music->start();
}

void level_end::retry() {
    loading->set_active(true);
    // The call is made by name, so loadRetry must stay bound as an op under this exact string.
    invoke("loadRetry", kLoadingSeconds);
    if (auto* music = engine().music()) music->start();
}

void level_end::loadRetry() {
    if (auto* music = engine().music()) music->stop();
    engine().load_scene("game_play");
}

void level_end::menu() {
    engine().load_scene("main_menu");
}

// With an i_score of 100 the label shows 200, and that is paid on top of the 100 already paid by
// level_comp.
void level_end::double_coin() {
    double_cash->set_active(false);
    double_score = engine::saturating_add(LH::i_score, LH::i_score);
    show_number(t_coin, double_score);
    pay(double_score);
}

void level_end::show_GameAds1() {
    engine().open_link("promoted_game");
}

} // namespace game
