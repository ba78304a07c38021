/*
 * Switches the panels over play and controls the engine's time scale and listener volume. Pressing
 * OK raises the level manager's is_time, which its update waits for before starting the level.
 * Pausing changes scale and volume together, and each way out of the pause ends in run_normally.
 */
#include "game/level/playUI.h"

#include "engine/Engine.h"
#include "game/level/level_handeling.h"
#include "game/profile/ProfileKeys.h"

namespace game {

namespace {
constexpr double kPausedTimeScale = 0.000001; // not 0: paused time still creeps on
}

void playUI::bind(engine::ClassBuilder<playUI>& c) {
    c.field("pause_panel", &playUI::pause_panel);
    c.field("instructional_panel", &playUI::instructional_panel);
    c.field("click", &playUI::click);
    c.field("keyBoardtype", &playUI::keyBoardtype);
    c.op("press_ok", &playUI::press_ok);
    c.op("pause", &playUI::pause);
    c.op("resume", &playUI::resume);
    c.op("retry", &playUI::retry);
    c.op("menu", &playUI::menu);
    c.op("click_sound", &playUI::click_sound);
}

void playUI::start() {
    keyBoardtype->play();
    pause_panel->set_active(false);
    instructional_panel->set_active(true);
}

void playUI::press_ok() {
    instructional_panel->set_active(false);
    n_level_handeling::level_handeling::is_time = true;
    click_sound();
    engine().set_listener_volume(1.0f);
}

void playUI::pause() {
    click_sound();
    engine().set_listener_volume(0.0f);
    pause_panel->set_active(true);
    engine().time().set_scale(kPausedTimeScale);
}

void playUI::resume() {
    click_sound();
    pause_panel->set_active(false);
    run_normally();
}

void playUI::retry() {
    click_sound();
    loadCurrent();
    run_normally();
}

void playUI::menu() {
    click_sound();
    engine().load_scene("main_menu");
    run_normally();
}

// Plays only when the stored value is exactly 1; a 0 keeps the clicks silent.
void playUI::click_sound() {
    if (engine().profile().get_int(keys::Sound) == 1) click->play();
}

void playUI::loadCurrent() {
    engine().load_scene("game_play");
}

// Both settings belong to the engine, not to the panel, so retry and menu restore them as well as
// resume. The level manager's start resets the scale but not the volume.
void playUI::run_normally() {
    engine().time().set_scale(1.0);
    engine().set_listener_volume(1.0f);
}

} // namespace game
