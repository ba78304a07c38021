/*
 * Decides when a level is won and runs the way out of it. Item steps elsewhere raise the static
 * flags; on entering the exit trigger the player looks for a catalogue row whose flag is raised,
 * shows that row's ending and hides its patrol. commn() switches the sound and hides the player
 * and the canvas, and load_next() later marks the level complete and loads the "level_end" scene.
 * start() clears the flags, so each level begins with none raised.
 */
#include "game/level/Player.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/level_handeling.h"

namespace game {

bool Player::is_ratTrap_placed = false, Player::is_saltMixed = false, Player::is_tvBreak = false,
     Player::is_dressPicked = false, Player::is_chilliMixed = false, Player::is_oilDroped = false,
     Player::is_pilloPlaced = false, Player::is_catPicked = false, Player::is_SparklePlaced = false,
     Player::is_bookPlaced = false;

namespace {

using P = Player;
using LH = n_level_handeling::level_handeling;

// The design's flags by name, as scenes and playtests name them.
struct Flag {
    const char* name;
    bool* flag;
};
// Serves both bind() and start(): a flag missing from this list would be neither registered nor
// cleared. The catalogue's `win_flag` pointers lead to these same variables.
const Flag kFlags[] = {
    {"is_ratTrap_placed", &P::is_ratTrap_placed},
    {"is_saltMixed", &P::is_saltMixed},
    {"is_tvBreak", &P::is_tvBreak},
    {"is_dressPicked", &P::is_dressPicked},
    {"is_chilliMixed", &P::is_chilliMixed},
    {"is_oilDroped", &P::is_oilDroped},
    {"is_pilloPlaced", &P::is_pilloPlaced},
    {"is_catPicked", &P::is_catPicked},
    {"is_SparklePlaced", &P::is_SparklePlaced},
    {"is_bookPlaced", &P::is_bookPlaced},
};

// Seconds between the complete sound starting and the cut-scene music.
constexpr double kMusicDelay = 1.0;

} // namespace

void Player::bind(engine::ClassBuilder<Player>& c) {
    for (const Flag& f : kFlags)
        c.static_field(f.name, f.flag);
    c.field("player", &P::player);
    c.field("canvas_", &P::canvas_);
    c.field("completeSound", &P::completeSound);
    c.field("cutsceneMusic", &P::cutsceneMusic);
    c.field("detectMusic", &P::detectMusic);
    // Each level's ending and walk, as the design names them: the scene fills them and
    // playtests read them; the exit takes the level's from its record.
    for (auto [name, field] :
         std::initializer_list<std::pair<const char*, engine::SceneObject * P::*>>{
             {"cut_scene_on", &P::cut_scene_on},
             {"l1_char_Walk", &P::l1_char_Walk},
             {"l2_finalCutScene", &P::l2_finalCutScene},
             {"l2_char_Walk", &P::l2_char_Walk},
             {"l3_finalCutScene", &P::l3_finalCutScene},
             {"l3_char_Walk", &P::l3_char_Walk},
             {"M2_l1_finalCutScene", &P::M2_l1_finalCutScene},
             {"M2_l1_char_Walk", &P::M2_l1_char_Walk},
             {"M2_l2_finalCutScene", &P::M2_l2_finalCutScene},
             {"M2_l2_char_Walk", &P::M2_l2_char_Walk},
             {"M2_l3_finalCutScene", &P::M2_l3_finalCutScene},
             {"M2_l3_char_Walk", &P::M2_l3_char_Walk},
             {"M3_l1_finalCutScene", &P::M3_l1_finalCutScene},
             {"M3_l1_char_Walk", &P::M3_l1_char_Walk},
             {"M3_l2_finalCutScene", &P::M3_l2_finalCutScene},
             {"M3_l2_char_Walk", &P::M3_l2_char_Walk},
             {"M3_l3_finalCutScene", &P::M3_l3_finalCutScene},
             {"M3_l3_char_Walk", &P::M3_l3_char_Walk},
             {"M3_l4_finalCutScene", &P::M3_l4_finalCutScene},
             {"M3_l4_char_Walk", &P::M3_l4_char_Walk}})
        c.field(name, field).optional = true;
    // The invoke() calls below use these names as text, so a rename has to be made in both places.
    c.op("commn", &P::commn);
    c.op("load_next", &P::load_next);
    c.op("PlaySound", &P::PlaySound);
}

// The flags are static and survive a scene load; one left raised would let the player win the next
// level at its exit with nothing done.
void Player::start() {
    for (const Flag& f : kFlags)
        *f.flag = false;
}

void Player::on_trigger_enter(engine::Collider& other) {
    const std::string& tag = other.object().tag();
    log("Enter " + tag);
    if (tag != "exit_point") return;
    // The level being played first (levels may share a prank's flag), then every other in
    // order: the first whose flag is raised wins with its ending.
    const LH* manager = LH::Instance;
    // Null when there is no manager; the search then covers the catalogue alone.
    const n_level_handeling::LevelRow* current = manager ? manager->row() : nullptr;
    // Tries one row and returns whether it won, so the caller stops after a single ending.
    const auto win = [&](const n_level_handeling::LevelRow& row) {
        if (!*row.win_flag) return false;
        const engine::Scene& scene = engine().scene();
        // Both objects are looked up before anything is switched, so a bad path throws while the
        // level is still in its playing state.
        engine::SceneObject& ending =
            n_level_handeling::level_object(scene, row, "ending", row.ending);
        engine::SceneObject& patrol =
            n_level_handeling::level_object(scene, row, "patrol", row.patrol);
        commn();
        ending.set_active(true);
        patrol.set_active(false);
        // With 0 seconds nothing is scheduled here, as for mode 1 level 1; mode 2 level 1 loads
        // the next scene after 22 seconds.
        if (row.ending_seconds > 0) invoke("load_next", row.ending_seconds);
        return true;
    };
    if (current && win(*current)) return;
    // Say mode 2 level 2 is being played and only is_dressPicked is raised: the current row fails,
    // the mode 1 rows fail, and mode 2 level 1 wins with its own ending. The current row is
    // skipped by address, as it has already been tried.
    for (const n_level_handeling::LevelRow& row : n_level_handeling::level_catalogue())
        if (&row != current && win(row)) return;
}

// The part of a win that is the same for each level. The detection music stops at once, while the
// cut-scene music waits for the delayed PlaySound().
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
    // Set before the load is requested, so the mark is in place by the time the "level_end" scene
    // starts.
    n_level_handeling::level_handeling::is_complete = true;
    engine().load_scene("level_end");
}

} // namespace game
