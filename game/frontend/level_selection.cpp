/*
 * Builds the level list of the selected mode and opens further levels by watched videos or
 * collected stars. One table of member pointers, kModes, lets the same code serve the three modes,
 * while the catalogue says how many levels there are and which of them videos can open. Progress
 * lives in the profile: show_video_counter() and buy_star() raise the mode's highest-level key and
 * then call set_btn(), which redraws the list from it. Picking a level stores its number, shows
 * the loading panel and loads the game scene from a timed routine.
 */
#include "game/frontend/level_selection.h"

#include "engine/Engine.h"
#include "game/frontend/RewardedVideo.h"
#include "game/level/LevelCatalogue.h"
#include "game/profile/ProfileKeys.h"

#include <algorithm>
#include <optional>

namespace game {

level_selection* level_selection::Instance = nullptr;

namespace {

using LS = level_selection;

// One mode's level list in the scene: its arrays. How many levels it has, its keys and its
// video counters come from the level records.
struct ModeRow {
    // Member pointers name an array without an object; this->*m.buttons reaches the array of the
    // running instance.
    LS::Objects LS::*buttons;
    LS::Objects LS::*locks;
    LS::Objects LS::*video_offers;
    LS::Objects LS::*star_offers;
    LS::Objects LS::*progress;
    LS::Labels LS::*video_labels;
    LS::Labels LS::*star_labels;
    LS::Numbers LS::*star_prices;
};

// Ordered by mode, with mode 1 at index 0. Entries must follow the field order of ModeRow: several
// fields share a type, so two swapped arrays would still compile.
const ModeRow kModes[] = {
    {&LS::level_btn, &LS::btns, &LS::video_btn, &LS::stars_btn, &LS::layer, &LS::t_video,
     &LS::t_stars, &LS::i_starsNo},
    {&LS::m2_level_btn, &LS::m2_lockBtns, &LS::m2Video_btn, &LS::m2Stars_btn, &LS::m2layer,
     &LS::m2_t_video, &LS::m2_t_stars, &LS::m2_i_starsNo},
    {&LS::m3_level_btn, &LS::m3_lockBtns, &LS::m3Video_btn, &LS::m3Stars_btn, &LS::m3layer,
     &LS::m3_t_video, &LS::m3_t_stars, &LS::m3_i_starsNo},
};
constexpr int kListedModes = static_cast<int>(std::size(kModes));

// A mode the level list can show: its arrays, its level count and its highest-level key.
struct Mode {
    const ModeRow* row;
    int levels;
    std::string highest_key;
};

// Empty for a mode outside 1 to 3 or one without levels. Callers rely on this to index kModes and
// to use levels - 1 as the upper end of a clamp.
std::optional<Mode> mode_of(int mode) {
    const int levels = n_level_handeling::level_count(mode);
    if (mode < 1 || mode > kListedModes || levels == 0) return std::nullopt;
    return Mode{&kModes[mode - 1], levels, keys::highest_level(mode)};
}

// The record of a mode's level list entry i (level i + 2) when it can be opened by videos.
const n_level_handeling::LevelRow* video_row(int mode, int i) {
    // Entry 0 stands for level 2, because level 1 is open from the beginning and needs no offer.
    const n_level_handeling::LevelRow* row = n_level_handeling::find_level(mode, i + 2);
    return row && row->first_videos > 0 ? row : nullptr;
}

// The ShowAd number of the offer that pays one star rather than into a counter.
constexpr int kStarVideo = 2;

// Seconds of each wait before the game scene loads, five in all.
constexpr double kLoadingSteps[] = {2.0, 3.0};

// Scene arrays shorter than the level count leave the missing entries alone.
void show(const LS::Objects& objects, int i, bool on) {
    if (i >= 0 && i < static_cast<int>(objects.size()) && objects[i]) objects[i]->set_active(on);
}

void interactable(const LS::Objects& buttons, int i, bool on) {
    if (i < 0 || i >= static_cast<int>(buttons.size()) || !buttons[i]) return;
    // An object without a Button component is left alone.
    if (auto* b = buttons[i]->get<engine::Button>()) b->interactable = on;
}

void label(const LS::Labels& labels, int i, std::int32_t n) {
    if (i >= 0 && i < static_cast<int>(labels.size()) && labels[i])
        labels[i]->text = std::to_string(n);
}

} // namespace

void level_selection::bind(engine::ClassBuilder<level_selection>& c) {
    c.static_field("Instance", &Instance);
    c.field("mode_level", &LS::mode_level);
    c.field("level_btn", &LS::level_btn);
    c.field("btns", &LS::btns);
    c.field("m2_level_btn", &LS::m2_level_btn);
    c.field("m2_lockBtns", &LS::m2_lockBtns);
    c.field("m3_level_btn", &LS::m3_level_btn);
    c.field("m3_lockBtns", &LS::m3_lockBtns);
    c.field("loading", &LS::loading);
    c.field("mainUI_panel", &LS::mainUI_panel);
    c.field("level_Selection_pannel", &LS::level_Selection_pannel);
    c.field("hl", &LS::hl);
    c.field("video_btn", &LS::video_btn);
    c.field("stars_btn", &LS::stars_btn);
    c.field("m2Video_btn", &LS::m2Video_btn);
    c.field("m2Stars_btn", &LS::m2Stars_btn);
    c.field("m3Video_btn", &LS::m3Video_btn);
    c.field("m3Stars_btn", &LS::m3Stars_btn);
    c.field("t_video", &LS::t_video);
    c.field("t_stars", &LS::t_stars);
    c.field("m2_t_video", &LS::m2_t_video);
    c.field("m2_t_stars", &LS::m2_t_stars);
    c.field("m3_t_video", &LS::m3_t_video);
    c.field("m3_t_stars", &LS::m3_t_stars);
    c.field("zone", &LS::zone);
    c.field("layer", &LS::layer);
    c.field("m2layer", &LS::m2layer);
    c.field("m3layer", &LS::m3layer);
    c.field("btn_num", &LS::btn_num);
    c.field("i_mode", &LS::i_mode);
    c.field("i_starsNo", &LS::i_starsNo).at_least = 0;
    c.field("m2_i_starsNo", &LS::m2_i_starsNo).at_least = 0;
    c.field("m3_i_starsNo", &LS::m3_i_starsNo).at_least = 0;
    c.field("watch_video_popUp", &LS::watch_video_popUp);
    c.op("set_btn", &LS::set_btn);
    c.op("level_select", &LS::level_select);
    c.op("back_from_evel_Sel", &LS::back_from_evel_Sel);
    c.op("ShowAd", &LS::ShowAd);
    c.op("buy_star", &LS::buy_star);
    c.op("show_pop_up", &LS::show_pop_up);
    c.op("hide_pop_up", &LS::hide_pop_up);
    c.op("show_video_counter", &LS::show_video_counter);
}

void level_selection::awake() {
    Instance = this;
}

void level_selection::start() {
    watch_video_popUp->set_active(false);
    i_mode = 0;
    btn_num = 0;
    engine::ProfileStore& profile = engine().profile();
    // The counters are filled in only while this mark is 0; without it each start would undo the
    // videos already watched.
    if (profile.get_int(keys::counter) == 0) {
        for (int mode = 1; mode <= kListedModes; ++mode)
            for (int i = 0; i < n_level_handeling::level_count(mode) - 1; ++i)
                if (const auto* row = video_row(mode, i))
                    profile.set_int(keys::video_counter(mode, row->level), row->first_videos);
        profile.set_int(keys::counter, 1);
    }
    for (int mode = 1; mode <= kListedModes; ++mode) {
        const ModeRow& m = kModes[mode - 1];
        for (engine::SceneObject* o : this->*m.progress)
            if (o) o->set_active(false);
        const Numbers& prices = this->*m.star_prices;
        for (int i = 0; i < n_level_handeling::level_count(mode) - 1; ++i) {
            // label() checks only the label array, so the price index needs its own bound.
            if (i < static_cast<int>(prices.size())) label(this->*m.star_labels, i, prices[i]);
            if (const auto* row = video_row(mode, i))
                label(this->*m.video_labels, i,
                      profile.get_int(keys::video_counter(mode, row->level)));
        }
    }
    // Comes last, because the loop above has hidden the progress objects of every mode and
    // set_btn() shows the one that applies.
    set_btn();
}

// Locks the whole list first, then opens what the profile allows, so nothing depends on what was
// shown before. With five levels and hl at 2, entries 0 to 2 (levels 1 to 3) can be pressed, entry
// 3 shows an offer and entry 4 stays locked.
void level_selection::set_btn() {
    engine::ProfileStore& profile = engine().profile();
    i_mode = profile.get_int(keys::SelectMode);
    // Hidden before the mode is checked, so an unknown mode shows no list at all.
    for (engine::SceneObject* o : mode_level)
        if (o) o->set_active(false);
    const std::optional<Mode> mode = mode_of(i_mode);
    if (!mode) return;
    const ModeRow* m = mode->row;
    show(mode_level, i_mode - 1, true);

    const Objects& buttons = this->*m->buttons;
    const Objects& locks = this->*m->locks;
    for (int i = 0; i < mode->levels; ++i) {
        show(locks, i, true);
        interactable(buttons, i, false);
    }
    // The offer arrays have one entry fewer than the list, as level 1 has none.
    for (int i = 0; i < mode->levels - 1; ++i) {
        show(this->*m->video_offers, i, false);
        show(this->*m->star_offers, i, false);
    }
    show(locks, 0, false);
    interactable(buttons, 0, true);

    // A key outside 0..N−1 (a damaged profile) must not lock level 1 or index past the list.
    hl = std::clamp(profile.get_int(mode->highest_key), 0, mode->levels - 1);
    for (engine::SceneObject* o : this->*m->progress)
        if (o) o->set_active(false);
    show(this->*m->progress, hl, true);
    for (int j = 1; j <= hl; ++j) {
        show(locks, j, false);
        interactable(buttons, j, true);
    }
    // The whole list is open, so there is no next level to offer.
    if (hl >= mode->levels - 1) return;

    const int next = hl + 1;
    // The lock gives way to the offer, but the button stays disabled until the level is opened.
    show(locks, next, false);
    show(buttons, next, true);
    interactable(buttons, next, false);
    // Each rebuild that reaches this point shows the other kind of offer: at 0 the video one is
    // shown and 1 is stored, at 1 the star one is shown and 0 is stored. Calling set_btn()
    // therefore changes the profile as well as the screen.
    switch (profile.get_int(keys::chkVal)) {
    case 0:
        // Indexed by hl and not by next, because the offer arrays begin at level 2: with hl at 2,
        // offer 2 belongs to level 4, which is list entry 3.
        show(this->*m->video_offers, hl, true);
        show(this->*m->star_offers, hl, false);
        profile.set_int(keys::chkVal, 1);
        break;
    case 1:
        show(this->*m->video_offers, hl, false);
        show(this->*m->star_offers, hl, true);
        profile.set_int(keys::chkVal, 0);
        break;
    default:
        break;
    }
}

void level_selection::level_select(int level_no) {
    engine().profile().set_int(keys::SelectLevel, level_no);
    loading->set_active(true);
    start_routine(show_add());
}

// Runs as a coroutine, so the waits do not block the frames and the loading panel stays in view
// until the scene changes.
engine::Routine level_selection::show_add() {
    if (auto* music = engine().music()) music->stop();
    for (double seconds : kLoadingSteps)
        co_await engine::wait(seconds);
    engine().load_scene("game_play");
}

void level_selection::back_from_evel_Sel() {
    mainUI_panel->set_active(true);
    level_Selection_pannel->set_active(false);
}

// val is either kStarVideo, which pays a star, or the video_button number of a catalogue row,
// which pays into that level's counter.
void level_selection::ShowAd(int val) {
    btn_num = val;
    // The result pays into the counter `btn_num` names when it arrives.
    show_rewarded_video(zone, [this](engine::AdResult result) {
        if (result == engine::AdResult::finished) show_video_counter();
    });
}

void level_selection::show_video_counter() {
    if (btn_num == kStarVideo) {
        if (RewardedVideo* rewards = RewardedVideo::Instance) rewards->show_stars_text(1);
        return;
    }
    const n_level_handeling::LevelRow* row = nullptr;
    // The loop does not stop at a match, so if two rows shared a number the later one would be
    // used.
    for (const n_level_handeling::LevelRow& r : n_level_handeling::level_catalogue())
        if (r.first_videos > 0 && r.video_button == btn_num) row = &r;
    const std::optional<Mode> mode = row ? mode_of(row->mode) : std::nullopt;
    if (!mode) return;
    engine::ProfileStore& profile = engine().profile();
    const std::string key = keys::video_counter(row->mode, row->level);
    // Counts down the videos still to watch: from 3 the stored values are 2, 1 and 0, and the
    // third video opens the level.
    const std::int32_t v = profile.get_int(key) - 1;
    label(this->*mode->row->video_labels, row->level - 2, v);
    profile.set_int(key, v);
    // Only the step that lands exactly on 0 opens a level; a counter that goes below 0 opens no
    // more.
    if (v != 0) return;
    // The mode comes from the catalogue row and not from i_mode, so the progress goes to the mode
    // the video belongs to.
    profile.set_int(mode->highest_key, profile.get_int(mode->highest_key) + 1);
    set_btn();
}

// val is an index into the mode's price list, where 0 is the price of level 2. An index outside
// the list does nothing.
void level_selection::buy_star(int val) {
    engine::ProfileStore& profile = engine().profile();
    const std::int32_t stars = profile.get_int(keys::TotalStars);
    i_mode = profile.get_int(keys::SelectMode);
    const std::optional<Mode> mode = mode_of(i_mode);
    if (!mode) return;
    const Numbers& prices = this->*mode->row->star_prices;
    if (val < 0 || val >= static_cast<int>(prices.size())) return;
    // Stars equal to the price are enough; with fewer, the pop-up is shown and progress stays as
    // it was.
    if (stars < prices[val]) {
        watch_video_popUp->set_active(true);
        return;
    }
    // The stars are only compared with the price, never spent.
    profile.set_int(mode->highest_key, profile.get_int(mode->highest_key) + 1);
    // The raised key becomes visible only through this rebuild.
    set_btn();
}

void level_selection::show_pop_up() {
    watch_video_popUp->set_active(true);
}

void level_selection::hide_pop_up() {
    watch_video_popUp->set_active(false);
}

} // namespace game
