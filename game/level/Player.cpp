/*
 * Decides at an exit whether the level is won, and starts its ending. Touching a collider tagged
 * "exit_point" looks up the first raised static flag in a table of wins, switches off play, shows
 * that win's cut scene and hides its walking teacher. A delayed call then loads the level_end
 * scene, except for a win whose load_after is zero. With no flag raised, the exit does nothing.
 */
#include "game/level/Player.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/level/level_handeling.h"

namespace game {

bool Player::is_ratTrap_placed = false, Player::is_saltMixed = false, Player::is_tvBreak = false,
     Player::is_dressPicked = false, Player::is_chilliMixed = false, Player::is_oilDroped = false,
     Player::is_pilloPlaced = false, Player::is_catPicked = false, Player::is_SparklePlaced = false,
     Player::is_bookPlaced = false;

namespace {

using P = Player;
using ObjectField = engine::SceneObject* Player::*;

// Joins a flag to the objects its ending needs. The objects are pointers to members, since the
// table is shared while the objects belong to one Player.
struct Win {
    const char* flag_name;
    bool* flag;
    ObjectField final_cut_scene;
    ObjectField teacher_walk;
    double load_after; // 0: the cut scene's own script ends the level
};

// Tried in order at an exit; the first raised flag wins.
const Win kWins[] = {
    {"is_ratTrap_placed", &P::is_ratTrap_placed, &P::cut_scene_on, &P::l1_char_Walk, 0},
    {"is_saltMixed", &P::is_saltMixed, &P::l2_finalCutScene, &P::l2_char_Walk, 38},
    {"is_tvBreak", &P::is_tvBreak, &P::l3_finalCutScene, &P::l3_char_Walk, 12},
    {"is_dressPicked", &P::is_dressPicked, &P::M2_l1_finalCutScene, &P::M2_l1_char_Walk, 22},
    {"is_chilliMixed", &P::is_chilliMixed, &P::M2_l2_finalCutScene, &P::M2_l2_char_Walk, 22},
    {"is_oilDroped", &P::is_oilDroped, &P::M2_l3_finalCutScene, &P::M2_l3_char_Walk, 12},
    {"is_pilloPlaced", &P::is_pilloPlaced, &P::M3_l1_finalCutScene, &P::M3_l1_char_Walk, 15},
    {"is_catPicked", &P::is_catPicked, &P::M3_l2_finalCutScene, &P::M3_l2_char_Walk, 15},
    {"is_SparklePlaced", &P::is_SparklePlaced, &P::M3_l3_finalCutScene, &P::M3_l3_char_Walk, 19},
    {"is_bookPlaced", &P::is_bookPlaced, &P::M3_l4_finalCutScene, &P::M3_l4_char_Walk, 20},
};

constexpr double kMusicDelay = 1.0;

} // namespace

void Player::bind(engine::ClassBuilder<Player>& c) {
    // The flags are registered from the table, so a win added there is exposed without a line
    // here.
    for (const Win& w : kWins)
        c.static_field(w.flag_name, w.flag);
    c.field("player", &P::player);
    c.field("cut_scene_on", &P::cut_scene_on);
    c.field("l1_char_Walk", &P::l1_char_Walk);
    c.field("l2_finalCutScene", &P::l2_finalCutScene);
    c.field("l2_char_Walk", &P::l2_char_Walk);
    c.field("l3_finalCutScene", &P::l3_finalCutScene);
    c.field("l3_char_Walk", &P::l3_char_Walk);
    c.field("canvas_", &P::canvas_);
    c.field("completeSound", &P::completeSound);
    c.field("cutsceneMusic", &P::cutsceneMusic);
    c.field("detectMusic", &P::detectMusic);
    c.field("M2_l1_finalCutScene", &P::M2_l1_finalCutScene);
    c.field("M2_l1_char_Walk", &P::M2_l1_char_Walk);
    c.field("M2_l2_finalCutScene", &P::M2_l2_finalCutScene);
    c.field("M2_l2_char_Walk", &P::M2_l2_char_Walk);
    c.field("M2_l3_finalCutScene", &P::M2_l3_finalCutScene);
    c.field("M2_l3_char_Walk", &P::M2_l3_char_Walk);
    c.field("M3_l1_finalCutScene", &P::M3_l1_finalCutScene);
    c.field("M3_l1_char_Walk", &P::M3_l1_char_Walk);
    c.field("M3_l2_finalCutScene", &P::M3_l2_finalCutScene);
    c.field("M3_l2_char_Walk", &P::M3_l2_char_Walk);
    c.field("M3_l3_finalCutScene", &P::M3_l3_finalCutScene);
    c.field("M3_l3_char_Walk", &P::M3_l3_char_Walk);
    c.field("M3_l4_finalCutScene", &P::M3_l4_finalCutScene);
    c.field("M3_l4_char_Walk", &P::M3_l4_char_Walk);
    // The names load_next and PlaySound must stay equal to the strings given to invoke below,
    // which refers to these methods by name.
    c.op("commn", &P::commn);
    c.op("load_next", &P::load_next);
    c.op("PlaySound", &P::PlaySound);
}

void Player::start() {
    // The flags are static, so one left raised by an earlier level would open the exit of the next
    // one at once.
    for (const Win& w : kWins)
        *w.flag = false;
}

void Player::on_trigger_enter(engine::Collider& other) {
    const std::string& tag = other.object().tag();
    log("Enter " + tag);
    // Every trigger touched is logged above, but only an exit goes further.
    if (tag != "exit_point") return;
    for (const Win& w : kWins) {
        if (!*w.flag) continue;
        commn();
        (this->*w.final_cut_scene)->set_active(true);
        (this->*w.teacher_walk)->set_active(false);
        // After is_saltMixed, the cut scene shows at once, the music starts at 1 second and
        // level_end loads at 38. For is_ratTrap_placed the delay is 0, so nothing is scheduled
        // here.
        if (w.load_after > 0) invoke("load_next", w.load_after);
        return;
    }
}

// Swaps the sound and hides the play view, but chooses no cut scene: that depends on the win, so
// on_trigger_enter does it afterwards. The cut scene music waits for kMusicDelay while
// completeSound starts at once.
void Player::commn() {
    completeSound->play();
    detectMusic->stop();
    invoke("PlaySound", kMusicDelay);
    canvas_->set_active(false);
    player->set_active(false);
}

void Player::PlaySound() {
    cutsceneMusic->play();
}

void Player::load_next() {
    // Set before the scene change; being static, the value is already in place when level_end
    // comes up.
    n_level_handeling::level_handeling::is_complete = true;
    engine().load_scene("level_end");
}

} // namespace game
