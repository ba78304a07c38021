/*
 * Runs a level from set-up to the moment the player takes over. The start step reads the mode and
 * level from the profile, finds the matching row, resolves its scene objects and begins typing the
 * task line. Nothing more happens until is_time turns true; update then starts the content and cut
 * scene and schedules ShowPlayer, which switches to play and types the hint. Both typing routines
 * reschedule themselves letter by letter and share str_l and str2, so one line must be finished
 * before the next begins.
 */
#include "game/level/level_handeling.h"

#include "engine/Engine.h"
#include "game/level/LevelCatalogue.h"
#include "game/profile/ProfileKeys.h"

namespace n_level_handeling {

bool level_handeling::isCutSceneSkip = false;
bool level_handeling::is_complete = false;
bool level_handeling::is_time = false;
std::int32_t level_handeling::i_score = 0;
level_handeling* level_handeling::Instance = nullptr;

namespace {
// Time between letters: a line of 50 takes 3 seconds to type, and the OK button follows
// kOkDelaySeconds after that.
constexpr double kLetterSeconds = 0.06;
constexpr double kOkDelaySeconds = 1.0;
constexpr std::int32_t kLevelCoins = 100;
} // namespace

void level_handeling::bind(engine::ClassBuilder<level_handeling>& c) {
    c.static_field("isCutSceneSkip", &isCutSceneSkip);
    c.static_field("is_complete", &is_complete);
    c.static_field("is_time", &is_time);
    c.static_field("i_score", &i_score);
    c.static_field("Instance", &Instance);

    c.field("level", &level_handeling::level);
    c.field("M2level", &level_handeling::M2level);
    c.field("M3level", &level_handeling::M3level);
    c.field("postion", &level_handeling::postion);
    c.field("M2postion", &level_handeling::M2postion);
    c.field("M3postion", &level_handeling::M3postion);
    c.field("t_inst", &level_handeling::t_inst);
    c.field("map", &level_handeling::map);
    c.field("l1_cut_scene", &level_handeling::l1_cut_scene);
    c.field("player", &level_handeling::player);
    c.field("canvas_", &level_handeling::canvas_);
    c.field("skipCanvas_", &level_handeling::skipCanvas_);
    c.field("l1Arrow", &level_handeling::l1Arrow);
    c.field("l1Star", &level_handeling::l1Star);
    c.field("l2_cut_scene", &level_handeling::l2_cut_scene);
    c.field("l2_teacher_walk", &level_handeling::l2_teacher_walk);
    c.field("cutsceneMusic", &level_handeling::cutsceneMusic);
    c.field("l3_cut_scene", &level_handeling::l3_cut_scene);
    c.field("l3_teacher_walk", &level_handeling::l3_teacher_walk);
    c.field("M2l1_cut_scene", &level_handeling::M2l1_cut_scene);
    c.field("M2_DoorLock", &level_handeling::M2_DoorLock);
    c.field("M2l1_teacher_walk", &level_handeling::M2l1_teacher_walk);
    c.field("M2l2_cut_scene", &level_handeling::M2l2_cut_scene);
    c.field("pizza_on_shelf", &level_handeling::pizza_on_shelf);
    c.field("pizza_on_table", &level_handeling::pizza_on_table);
    c.field("M2l2_teacher_walk", &level_handeling::M2l2_teacher_walk);
    c.field("M2l3_cut_scene", &level_handeling::M2l3_cut_scene);
    c.field("M2l3_teacher_walk", &level_handeling::M2l3_teacher_walk);
    c.field("M2l3_particle", &level_handeling::M2l3_particle);
    c.field("M3l1_cut_scene", &level_handeling::M3l1_cut_scene);
    c.field("M3l1_teacher_walk", &level_handeling::M3l1_teacher_walk);
    c.field("M3l2_cut_scene", &level_handeling::M3l2_cut_scene);
    c.field("M3l2_teacher_walk", &level_handeling::M3l2_teacher_walk);
    c.field("M3l3_cut_scene", &level_handeling::M3l3_cut_scene);
    c.field("M3l3_teacher_walk", &level_handeling::M3l3_teacher_walk);
    c.field("cake_onTable", &level_handeling::cake_onTable);
    c.field("M3l4_cut_scene", &level_handeling::M3l4_cut_scene);
    c.field("M3l4_teacher_walk", &level_handeling::M3l4_teacher_walk);
    c.field("i_level", &level_handeling::i_level);
    c.field("is_level_enable", &level_handeling::is_level_enable);
    c.field("str", &level_handeling::str);
    c.field("str2", &level_handeling::str2);
    c.field("str_l", &level_handeling::str_l);
    c.field("ok_btn", &level_handeling::ok_btn);
    c.field("keyBoardtype", &level_handeling::keyBoardtype);
    c.field("inst_string", &level_handeling::inst_string);
    c.field("i_mode", &level_handeling::i_mode);

    // These four are also scheduled through invoke by the same strings, so a name changed here
    // must change there too.
    c.op("ShowPlayer", &level_handeling::ShowPlayer);
    c.op("showString", &level_handeling::showString);
    c.op("showOK", &level_handeling::showOK);
    c.op("show_inst_text", &level_handeling::show_inst_text);
}

void level_handeling::awake() {
    map->set_active(true);
}

void level_handeling::start() {
    isCutSceneSkip = false;
    // Set here and not in awake, so another behaviour's awake cannot count on it.
    Instance = this;
    is_complete = false;
    is_time = false;
    is_level_enable = false;

    ok_btn->set_active(false);
    M2_DoorLock->set_active(false);

    engine::ProfileStore& profile = engine().profile();
    i_mode = profile.get_int(game::keys::SelectMode);
    i_level = profile.get_int(game::keys::SelectLevel);
    log("Level : " + std::to_string(i_level));

    l1_cut_scene->set_active(false);
    canvas_->set_active(false);
    for (auto* levels : {&level, &M2level, &M3level})
        for (SceneObject* o : *levels)
            o->set_active(false);

    engine().time().set_scale(1.0);

    // Every record's objects are checked, whichever level is played: a broken one is a
    // scene error at once, not when that level is first chosen.
    check_catalogue(engine().scene());
    row_ = find_level(i_mode, i_level);
    // A mode without any levels stays silent; only a missing level in a mode that has some is
    // logged. In both cases row_ is null, the task line typed below is whatever str already holds,
    // and update and ShowPlayer do nothing.
    if (level_count(i_mode) > 0 && !row_)
        log("No level " + std::to_string(i_level) + " in mode " + std::to_string(i_mode) +
            ": nothing starts");
    if (row_) {
        objects_ = resolve_level(engine().scene(), *row_);
        objects_.content->set_active(false);
        player->set_position(objects_.start_mark->position());
        player->set_rotation(objects_.start_mark->rotation());

        str = row_->task_line;
        i_score = kLevelCoins;
        skipCanvas_->set_active(true);
        // The key is written in ShowPlayer, not here, so a level left during its cut scene still
        // counts as a first play next time.
        const bool first_play = profile.get_int(game::keys::intro_seen(i_mode, i_level)) == 0;
        switch_objects(LevelSwitch::When::set_up, first_play);
    }
    showString();
}

// Needs a non-null row_, and objects_.switches in the same order as the row's switches, as one
// index serves both. At set_up, first_play entries follow the first_play argument and ignore s.on:
// on a replay they are turned off. Entries of the requested moment take s.on, and the rest are
// left alone. When play is requested the argument has no effect.
void level_handeling::switch_objects(LevelSwitch::When when, bool first_play) {
    using W = LevelSwitch::When;
    for (std::size_t i = 0; i < row_->switches.size(); ++i) {
        const LevelSwitch& s = row_->switches[i];
        if (when == W::set_up && s.when == W::first_play)
            objects_.switches[i]->set_active(first_play);
        else if (s.when == when)
            objects_.switches[i]->set_active(s.on);
    }
}

// Shows one letter more on each call. For "abc" the calls show "a", "ab" and "abc"; the fourth,
// 0.18 seconds after the first, stops the typing sound, schedules OK and puts str_l back to 0,
// where show_inst_text needs it. An empty str goes straight to that last step.
void level_handeling::showString() {
    if (str_l < static_cast<std::int32_t>(str.size())) {
        str2 = str.substr(0, static_cast<std::size_t>(str_l) + 1);
        str_l += 1;
        invoke("showString", kLetterSeconds);
    } else {
        keyBoardtype->stop();
        invoke("showOK", kOkDelaySeconds);
        str_l = 0;
    }
    // Looked up on each letter; without such an object or a Text on it, the typing and the OK
    // button still run their course.
    if (SceneObject* label = engine().scene().find("instruction_text"))
        if (auto* text = label->get<engine::Text>()) text->text = str2;
}

void level_handeling::showOK() {
    ok_btn->set_active(true);
}

// is_time is raised by the OK of the instruction panel. Setting is_level_enable at once makes this
// run a single time per set-up; otherwise every frame would restart the music and schedule another
// ShowPlayer.
void level_handeling::update() {
    if (!is_time || is_level_enable || !row_) return;
    is_level_enable = true;
    cutsceneMusic->play();
    objects_.content->set_active(true);
    objects_.cut_scene->set_active(true);
    invoke("ShowPlayer", row_->cut_scene_seconds);
}

// Can be reached by the timer from update and by a direct call. The first to arrive sets
// isCutSceneSkip, and the later one returns without restarting the hint or the play switches.
void level_handeling::ShowPlayer() {
    if (isCutSceneSkip || !row_) return;
    isCutSceneSkip = true;

    skipCanvas_->set_active(false);
    player->set_active(true);
    canvas_->set_active(true);
    cutsceneMusic->stop();

    objects_.patrol->set_active(true);
    objects_.cut_scene->set_active(false);
    inst_string = row_->hint_line;
    show_inst_text();

    engine::ProfileStore& profile = engine().profile();
    const std::string seen = game::keys::intro_seen(row_->mode, row_->level);
    // Set-up has already read this key, so marking it now affects the next start of the level, not
    // this one.
    if (profile.get_int(seen) == 0) profile.set_int(seen, 1);
    switch_objects(LevelSwitch::When::play, false);
}

void level_handeling::show_inst_String(const std::string& text) {
    inst_string = text;
    show_inst_text();
}

// A str_l of 0 marks the first letter of a new line, which is when the sound starts and the old
// text is cleared. "Go" takes three calls: "G", "Go", and one that stops the sound and resets
// str_l without scheduling another. An empty inst_string starts and stops the sound in one call
// and leaves the label blank.
void level_handeling::show_inst_text() {
    log("lenghht" + std::to_string(str_l));
    log("String" + str2);
    if (str_l == 0) {
        keyBoardtype->play();
        str2.clear();
    }
    if (str_l < static_cast<std::int32_t>(inst_string.size())) {
        str2 = inst_string.substr(0, static_cast<std::size_t>(str_l) + 1);
        str_l += 1;
        invoke("show_inst_text", kLetterSeconds);
    } else {
        keyBoardtype->stop();
        str_l = 0;
    }
    t_inst->text = str2;
}

} // namespace n_level_handeling
