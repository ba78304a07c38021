// The main menu of `main_menu`: a six-second loading panel, then the menu with its music;
// settings with the sound switch, the exit confirmation, the external pages, the daily
// reward panels and the watch-a-video, coin and star pop-ups.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace game {

class main_UI : public engine::Behaviour {
    ENGINE_CLASS(main_UI)
public:
    static void bind(engine::ClassBuilder<main_UI>& c);

    void start() override;

    void play();
    void show_setting();
    void hide_setting();
    void sound_on_func();
    void sound_off_func();
    void exit();
    void yes();
    void no();
    void rate_us();
    void more_game();
    void show_GameAds();
    void privacy_policy();
    void show_daily_reward();
    void show_watch_video_popUp();
    void hide_watch_video();
    void show_coin();
    void show_star();
    void click_sound();
    // The close controls of the daily reward panels and of the coin and star pop-ups.
    void hide_daily_reward();
    void hide_popUps();

    engine::AudioSource* click = nullptr;
    engine::SceneObject* loading_panel = nullptr;
    engine::SceneObject* main_menu_panel = nullptr;
    engine::SceneObject* exit_panel = nullptr;
    engine::SceneObject* sound_on = nullptr;
    engine::SceneObject* soundOff = nullptr;
    engine::SceneObject* setting_panel = nullptr;
    engine::SceneObject* daily_reward = nullptr;
    engine::SceneObject* daily_reward_landscape = nullptr;
    engine::SceneObject* mode_Selection = nullptr;
    engine::SceneObject* watch_video_panel = nullptr;
    engine::SceneObject* star_popUp = nullptr;
    engine::SceneObject* coin_popUp = nullptr;

private:
    engine::Routine show_main_menu();
    void set_music_volume(float volume);
};

} // namespace game
