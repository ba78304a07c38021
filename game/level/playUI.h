// The panels over play: the instruction panel's OK, and the pause panel with Resume,
// Retry and Menu. Pausing slows time a millionfold and mutes the listener.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace game {

class playUI : public engine::Behaviour {
    ENGINE_CLASS(playUI)
public:
    static void bind(engine::ClassBuilder<playUI>& c);

    void start() override;

    void press_ok();
    void pause();
    void resume();
    void retry();
    void menu();
    void click_sound();

    engine::SceneObject* pause_panel = nullptr;
    engine::SceneObject* instructional_panel = nullptr;
    engine::AudioSource* click = nullptr;
    engine::AudioSource* keyBoardtype = nullptr;

private:
    void loadCurrent();
    void run_normally();
};

} // namespace game
