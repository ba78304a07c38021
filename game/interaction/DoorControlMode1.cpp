// The item steps of mode 1: the mouse trap, the salt, the hammer and the television.
#include "game/interaction/ItemStep.h"

#include "game/interaction/camera_raycast.h"
#include "game/level/Player.h"
#include "game/profile/ProfileKeys.h"

namespace game {

namespace {
using namespace item_effect;
using R = camera_raycast;
// Delays between a step's own effects and its completion: 1 for the pick-ups and for placing the
// trap, 3 for pouring the salt, 0.5 for the blow at the television.
constexpr double kPick = 1.0, kPour = 3.0, kStrike = 0.5;
// Shared by the completions that end a chain: trap placed, salt mixed, television broken.
constexpr const char* kRunAway = "Run Away From Teacher House";
} // namespace

// Three chains of a pick-up followed by a use. The pick-up's completion raises the flag that the
// next step names: StopAnim raises is_mouse_trap_pick, which the newspaper step lists, and that
// step's completion raises Player::is_ratTrap_placed.
const ItemQuests& mode1_quests() {
    // Static because show_if receives only the c_str() pointer, which must stay valid as long as
    // the completions do.
    static const std::string kFirstIntroSeen = keys::intro_seen(1, 1);
    // Effects listed here belong to the start of a step, those of the named completion to its end.
    // For the television the screens swap and is_attack goes on at once; StopAnimTV later turns
    // is_attack off and takes the hammer from the hand.
    static const ItemStep steps[] = {
        {1, &R::is_mousetrap_detect, nullptr, {enable(&D::mouse_trap)}, "StopAnim", kPick},
        {2,
         &R::is_newspaper_detect,
         &D::is_mouse_trap_pick,
         {hide(&D::mouse_trap_in_hand), enable(&D::news_paper)},
         "StopAnimNewsPaper",
         kPick},
        {3, &R::is_saltShaker_detect, nullptr, {enable(&D::saltTrah)}, "StopAnimSalt", kPick},
        {4,
         &R::is_bowl_detect,
         &D::is_salt_trash_pick,
         {show(&D::salt_drop_in_bowl), hide(&D::salt_trap_in_hand)},
         "StopAnimSalt2",
         kPour},
        {5,
         &R::is_hammer_detect,
         nullptr,
         {log_line("Hammer Pick"), enable(&D::hammer_on_ground)},
         "StopAnimHammer",
         kPick},
        // The television breaks once.
        {6,
         &R::is_tele_detect,
         &D::is_hammer_pick,
         {log_line("Tele Detect"), mark(&D::is_break), hide(&D::simple_screen),
          show(&D::break_screen), set_flag(&D::anim_hand, "is_attack", true)},
         "StopAnimTV",
         kStrike,
         false,
         &D::is_break},
    };
    // Each name must match the string in its step, since bind throws on a step whose completion is
    // not registered.
    static const ItemCompletion completions[] = {
        {"StopAnim",
         false,
         {hide(&D::mouse_trap), raise(&D::is_mouse_trap_pick), clear(&R::is_mousetrap_detect),
          show(&D::mouse_trap_in_hand), hint("Place Mose Trap on Madam Table In The Room"),
          hide(&D::l1_Star1), show_if(&D::l1_Star2, kFirstIntroSeen.c_str()), play(&D::itemPick)}},
        {"StopAnimNewsPaper",
         false,
         {clear(&R::is_newspaper_detect), raise(&Player::is_ratTrap_placed), hint(kRunAway),
          hide(&D::l1_Star2), play(&D::itemPick)}},
        {"StopAnimSalt",
         false,
         {hide(&D::saltTrah), raise(&D::is_salt_trash_pick), clear(&R::is_saltShaker_detect),
          show(&D::salt_trap_in_hand), hint("Place Salt in Bowl in Room At First Floar"),
          play(&D::itemPick)}},
        {"StopAnimSalt2",
         true,
         {hide(&D::salt_drop_in_bowl), raise(&Player::is_saltMixed), hint(kRunAway),
          play(&D::itemPick)}},
        {"StopAnimHammer",
         true,
         {hide(&D::hammer_on_ground), show(&D::hammer_in_hand), raise(&D::is_hammer_pick),
          hint("Break Madam Tv With Hammer"), play(&D::itemPick)}},
        {"StopAnimTV",
         true,
         {raise(&Player::is_tvBreak), set_flag(&D::anim_hand, "is_attack", false),
          hide(&D::hammer_in_hand), hint(kRunAway), play(&D::mirroBreak)}},
    };
    // Static like the tables it is built from, because bind's operations keep references to its
    // completions.
    static const ItemQuests quests{steps, completions};
    return quests;
}

} // namespace game
