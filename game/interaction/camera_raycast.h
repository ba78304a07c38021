// The aim ray, on the player's view camera: what the player looks at raises its
// detection flag and makes the action button live; looking away at anything else lowers
// them all. Stars looked at from close by are collected.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Ui.h"

#include <cstdint>

namespace game {

class camera_raycast : public engine::Behaviour {
    ENGINE_CLASS(camera_raycast)
public:
    static void bind(engine::ClassBuilder<camera_raycast>& c);

    void start() override;
    void update() override;

    // Detection flags, in the order the tag table tries them.
    static bool is_righAlmaridoor, is_leftAlmaridoor, is_mousetrap_detect, is_newspaper_detect,
        is_saltShaker_detect, is_bowl_detect, is_hammer_detect, is_tele_detect, is_M2hammer_detect,
        is_M2dress_detect, is_M2chilli_detect, is_M2pizza_detect, is_M2oilBottle_detect,
        is_M2oilPlace_detect, is_M3Pin_detect, is_M3Pinplaced_detect, is_M3Pillow_detect,
        is_M3PillowPlaced_detect, is_M3hammerDetect, is_M3l2LockDetect, is_M3l2CatDetect,
        is_M3sparkDetect, is_M3cakeDetect, is_M3glovesDetect, is_M3spiderDetect,
        is_M3bookPlaceDetect, is_M3bookDetect;
    // Stars collected in the current level; the level end pays them (LevelStars::picked).
    static std::int32_t& i_stars;

    bool is_ray = false;
    std::int32_t i_totStar = 0;
    engine::Text* t_total_stars = nullptr;
    engine::Text* t_totStarMain = nullptr;

private:
    static void clear_flags();
    void pick_star(engine::SceneObject& star);
    void switch_off();
};

} // namespace game
