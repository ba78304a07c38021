// On the player: watches the trigger volumes the player touches. Once the level's prank
// is done, an exit ends play and shows the prank's effect before the level end.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace game {

class Player : public engine::Behaviour {
    ENGINE_CLASS(Player)
public:
    static void bind(engine::ClassBuilder<Player>& c);

    // The prank of each level is done; raised by the level's last item step.
    static bool is_ratTrap_placed, is_saltMixed, is_tvBreak, is_dressPicked, is_chilliMixed,
        is_oilDroped, is_pilloPlaced, is_catPicked, is_SparklePlaced, is_bookPlaced;

    void start() override;
    void on_trigger_enter(engine::Collider& other) override;

    // The common start of every win.
    void commn();

    using SceneObject = engine::SceneObject;
    SceneObject* player = nullptr;
    SceneObject* cut_scene_on = nullptr;
    SceneObject* l1_char_Walk = nullptr;
    SceneObject* l2_finalCutScene = nullptr;
    SceneObject* l2_char_Walk = nullptr;
    SceneObject* l3_finalCutScene = nullptr;
    SceneObject* l3_char_Walk = nullptr;
    SceneObject* canvas_ = nullptr;
    engine::AudioSource* completeSound = nullptr;
    engine::AudioSource* cutsceneMusic = nullptr;
    engine::AudioSource* detectMusic = nullptr;
    SceneObject* M2_l1_finalCutScene = nullptr;
    SceneObject* M2_l1_char_Walk = nullptr;
    SceneObject* M2_l2_finalCutScene = nullptr;
    SceneObject* M2_l2_char_Walk = nullptr;
    SceneObject* M2_l3_finalCutScene = nullptr;
    SceneObject* M2_l3_char_Walk = nullptr;
    SceneObject* M3_l1_finalCutScene = nullptr;
    SceneObject* M3_l1_char_Walk = nullptr;
    SceneObject* M3_l2_finalCutScene = nullptr;
    SceneObject* M3_l2_char_Walk = nullptr;
    SceneObject* M3_l3_finalCutScene = nullptr;
    SceneObject* M3_l3_char_Walk = nullptr;
    SceneObject* M3_l4_finalCutScene = nullptr;
    SceneObject* M3_l4_char_Walk = nullptr;

private:
    void load_next();
    void PlaySound();
};

} // namespace game
