// The level selection of the main menu: the chosen mode's levels, open or locked, with an
// offer to open the next locked one early (videos or stars, in turn); a chosen level is
// written into the profile and `game_play` loads after a five-second loading panel.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Ui.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class level_selection : public engine::Behaviour {
    ENGINE_CLASS(level_selection)
public:
    static void bind(engine::ClassBuilder<level_selection>& c);

    // Class-level: the menu's one instance, set when it wakes.
    static level_selection* Instance;

    void awake() override;
    void start() override;

    void set_btn();
    void level_select(int level_no);
    void back_from_evel_Sel();
    void ShowAd(int val);
    void buy_star(int val);
    void show_pop_up();
    void hide_pop_up();
    void show_video_counter();

    using Objects = std::vector<engine::SceneObject*>;
    using Labels = std::vector<engine::Text*>;
    using Numbers = std::vector<std::int32_t>;

    Objects mode_level;
    Objects level_btn, btns;
    Objects m2_level_btn, m2_lockBtns;
    Objects m3_level_btn, m3_lockBtns;
    engine::SceneObject* loading = nullptr;
    engine::SceneObject* mainUI_panel = nullptr;
    engine::SceneObject* level_Selection_pannel = nullptr;
    Objects video_btn, stars_btn;
    Objects m2Video_btn, m2Stars_btn;
    Objects m3Video_btn, m3Stars_btn;
    Labels t_video, t_stars;
    Labels m2_t_video, m2_t_stars;
    Labels m3_t_video, m3_t_stars;
    Objects layer, m2layer, m3layer;
    Numbers i_starsNo, m2_i_starsNo, m3_i_starsNo;
    engine::SceneObject* watch_video_popUp = nullptr;

private:
    engine::Routine show_add();

    std::int32_t hl = 0;
    std::string zone = "rewardedVideo";
    std::int32_t btn_num = 0;
    std::int32_t i_mode = 0;
};

} // namespace game
