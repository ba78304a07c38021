/*
 * Drives the main menu by switching scene panels on and off through operations that bind registers
 * by name. start hides the menu, raises the loading panel and launches the routine show_main_menu,
 * which waits, swaps the two panels back and starts the music. The stored Sound setting is the
 * state the rest shares: start draws the switch from it, the two switch operations write it, and
 * click_sound reads it before playing. The scene must supply the panels and the click source,
 * while music may be absent.
 */
#include "game/frontend/main_UI.h"

#include "engine/Engine.h"
#include "game/profile/ProfileKeys.h"

namespace game {

namespace {
// The loading panel stays for 1 + 2 + 3 seconds: three steps of one wait each.
constexpr double kLoadingSteps[] = {1.0, 2.0, 3.0};
} // namespace

// Each string equals the member's own name and is the key under which it can be found from
// outside, so a member added to the class or renamed needs its line here changed too.
void main_UI::bind(engine::ClassBuilder<main_UI>& c) {
    c.field("click", &main_UI::click);
    c.field("loading_panel", &main_UI::loading_panel);
    c.field("main_menu_panel", &main_UI::main_menu_panel);
    c.field("exit_panel", &main_UI::exit_panel);
    c.field("sound_on", &main_UI::sound_on);
    c.field("soundOff", &main_UI::soundOff);
    c.field("setting_panel", &main_UI::setting_panel);
    c.field("daily_reward", &main_UI::daily_reward);
    c.field("daily_reward_landscape", &main_UI::daily_reward_landscape);
    c.field("mode_Selection", &main_UI::mode_Selection);
    c.field("watch_video_panel", &main_UI::watch_video_panel);
    c.field("star_popUp", &main_UI::star_popUp);
    c.field("coin_popUp", &main_UI::coin_popUp);
    c.op("play", &main_UI::play);
    c.op("show_setting", &main_UI::show_setting);
    c.op("hide_setting", &main_UI::hide_setting);
    c.op("sound_on_func", &main_UI::sound_on_func);
    c.op("sound_off_func", &main_UI::sound_off_func);
    c.op("exit", &main_UI::exit);
    c.op("yes", &main_UI::yes);
    c.op("no", &main_UI::no);
    c.op("rate_us", &main_UI::rate_us);
    c.op("more_game", &main_UI::more_game);
    c.op("show_GameAds", &main_UI::show_GameAds);
    c.op("privacy_policy", &main_UI::privacy_policy);
    c.op("show_daily_reward", &main_UI::show_daily_reward);
    c.op("show_watch_video_popUp", &main_UI::show_watch_video_popUp);
    c.op("hide_watch_video", &main_UI::hide_watch_video);
    c.op("show_coin", &main_UI::show_coin);
    c.op("show_star", &main_UI::show_star);
    c.op("click_sound", &main_UI::click_sound);
    c.op("hide_daily_reward", &main_UI::hide_daily_reward);
    c.op("hide_popUps", &main_UI::hide_popUps);
}

void main_UI::start() {
    // A level left paused arrives here with its time scale: the waits must run at 1.
    engine().time().set_scale(1.0);
    main_menu_panel->set_active(false);
    // The switch shows the setting as stored; the music keeps the scene's volume until used.
    const bool sound = engine().profile().get_int(keys::Sound) == 1;
    // Only a stored 1 counts as on; with any other value soundOff is the one shown.
    sound_on->set_active(sound);
    soundOff->set_active(!sound);
    loading_panel->set_active(true);
    start_routine(show_main_menu());
    // Keeps the loading time silent. The routine restarts the music after its waits, so this stop
    // cannot cut off what it starts.
    if (auto* music = engine().music()) music->stop();
}

// Suspends at each co_await, so the game keeps running through the 1 + 2 + 3 = 6 seconds. The
// panel switches then follow with no wait between them, and the menu is already active when the
// loading panel goes.
engine::Routine main_UI::show_main_menu() {
    for (double seconds : kLoadingSteps)
        co_await engine::wait(seconds);
    daily_reward_landscape->set_active(true);
    main_menu_panel->set_active(true);
    loading_panel->set_active(false);
    if (auto* music = engine().music()) {
        engine().set_listener_volume(1.0f);
        music->start();
    }
}

void main_UI::play() {
    click_sound();
    main_menu_panel->set_active(false);
    mode_Selection->set_active(true);
}

// Closes the exit confirmation, so that it and the settings are not open together.
void main_UI::show_setting() {
    setting_panel->set_active(true);
    exit_panel->set_active(false);
}

void main_UI::hide_setting() {
    setting_panel->set_active(false);
    exit_panel->set_active(false);
}

void main_UI::set_music_volume(float volume) {
    // The switch needs the scene's "bg_music"; a scene without it only keeps the setting.
    if (engine::SceneObject* music = engine().scene().find_any("bg_music"))
        if (auto* source = music->get<engine::AudioSource>()) source->volume = volume;
}

// The sound controls make no click of their own.
void main_UI::sound_on_func() {
    // Mutes: the stored 0 also silences click_sound from the next press on.
    set_music_volume(0.0f);
    soundOff->set_active(true);
    sound_on->set_active(false);
    engine().profile().set_int(keys::Sound, 0);
}

// The exact reverse of sound_on_func: volume 1, sound_on shown, 1 stored.
void main_UI::sound_off_func() {
    set_music_volume(1.0f);
    soundOff->set_active(false);
    sound_on->set_active(true);
    engine().profile().set_int(keys::Sound, 1);
}

// Only asks; the game ends in yes, and no closes the question.
void main_UI::exit() {
    exit_panel->set_active(true);
    click_sound();
}

void main_UI::yes() {
    log("Quit");
    engine().quit();
    click_sound();
}

void main_UI::no() {
    exit_panel->set_active(false);
    click_sound();
}

void main_UI::rate_us() {
    click_sound();
    engine().open_link("store_page");
}

void main_UI::more_game() {
    engine().open_link("developer_page");
}

void main_UI::show_GameAds() {
    engine().open_link("promoted_game");
}

void main_UI::privacy_policy() {
    engine().open_link("privacy_policy");
}

void main_UI::show_daily_reward() {
    daily_reward->set_active(true);
}

// Closes both panels because they open by different paths: the landscape one from show_main_menu,
// the other from show_daily_reward.
void main_UI::hide_daily_reward() {
    daily_reward->set_active(false);
    daily_reward_landscape->set_active(false);
}

void main_UI::show_watch_video_popUp() {
    watch_video_panel->set_active(true);
}

void main_UI::hide_watch_video() {
    watch_video_panel->set_active(false);
}

// The coin and star pop-ups exclude each other: showing one hides the other.
void main_UI::show_coin() {
    star_popUp->set_active(false);
    coin_popUp->set_active(true);
}

void main_UI::show_star() {
    star_popUp->set_active(true);
    coin_popUp->set_active(false);
}

void main_UI::hide_popUps() {
    star_popUp->set_active(false);
    coin_popUp->set_active(false);
}

// Reads the setting at every click instead of caching it, so a change of the switch needs no
// further update here.
void main_UI::click_sound() {
    if (engine().profile().get_int(keys::Sound) == 1) click->play();
}

} // namespace game
