// The level manager of `game_play`: turns the one house scene into the chosen level.
// It hides every level's content, puts the player on the level's start mark, types the
// task line, starts the content and intro cut scene after OK, and on `ShowPlayer` hands
// the level to the player with its first hint line.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Ui.h"
#include "game/level/LevelCatalogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace n_level_handeling {

class level_handeling : public engine::Behaviour {
    ENGINE_CLASS(level_handeling)
public:
    static void bind(engine::ClassBuilder<level_handeling>& c);

    // Class-level: kept across scene loads, reset at every set-up.
    static bool isCutSceneSkip;
    static bool is_complete;
    static bool is_time;
    static std::int32_t i_score;
    static level_handeling* Instance;

    void awake() override;
    void start() override;
    void update() override;

    // Types `text` onto `t_inst` as the new hint line.
    void show_inst_String(const std::string& text);
    void ShowPlayer();

    // The level being played, or null when the profile names none.
    const LevelRow* row() const { return row_; }
    const LevelObjects& objects() const { return objects_; }

    using SceneObject = engine::SceneObject;
    std::vector<SceneObject*> level, M2level, M3level;
    std::vector<SceneObject*> postion, M2postion, M3postion;
    engine::Text* t_inst = nullptr;
    SceneObject* map = nullptr;
    SceneObject* l1_cut_scene = nullptr;
    SceneObject* player = nullptr;
    SceneObject* canvas_ = nullptr;
    SceneObject* skipCanvas_ = nullptr;
    SceneObject* l1Arrow = nullptr;
    SceneObject* l1Star = nullptr;
    SceneObject* l2_cut_scene = nullptr;
    SceneObject* l2_teacher_walk = nullptr;
    engine::AudioSource* cutsceneMusic = nullptr;
    SceneObject* l3_cut_scene = nullptr;
    SceneObject* l3_teacher_walk = nullptr;
    SceneObject* M2l1_cut_scene = nullptr;
    SceneObject* M2_DoorLock = nullptr;
    SceneObject* M2l1_teacher_walk = nullptr;
    SceneObject* M2l2_cut_scene = nullptr;
    SceneObject* pizza_on_shelf = nullptr;
    SceneObject* pizza_on_table = nullptr;
    SceneObject* M2l2_teacher_walk = nullptr;
    SceneObject* M2l3_cut_scene = nullptr;
    SceneObject* M2l3_teacher_walk = nullptr;
    SceneObject* M2l3_particle = nullptr;
    SceneObject* M3l1_cut_scene = nullptr;
    SceneObject* M3l1_teacher_walk = nullptr;
    SceneObject* M3l2_cut_scene = nullptr;
    SceneObject* M3l2_teacher_walk = nullptr;
    SceneObject* M3l3_cut_scene = nullptr;
    SceneObject* M3l3_teacher_walk = nullptr;
    SceneObject* cake_onTable = nullptr;
    SceneObject* M3l4_cut_scene = nullptr;
    SceneObject* M3l4_teacher_walk = nullptr;
    std::int32_t i_level = 0;
    bool is_level_enable = false;
    std::string str = "Tovren";
    std::string str2;
    std::int32_t str_l = 0;
    SceneObject* ok_btn = nullptr;
    engine::AudioSource* keyBoardtype = nullptr;
    std::string inst_string;
    std::int32_t i_mode = 0;

private:
    void showString();
    void showOK();
    void show_inst_text();

    void switch_objects(LevelSwitch::When when, bool first_play);

    const LevelRow* row_ = nullptr;
    LevelObjects objects_; // the chosen level's, when there is one
};

} // namespace n_level_handeling
