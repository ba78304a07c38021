// The item steps of mode 2: the hammer and the lock, the dress, the chilli, the oil. The lock
// is struck at the main door (DoorControl.cpp); its completions are rows here.
#include "game/interaction/ItemStep.h"

#include "game/interaction/camera_raycast.h"
#include "game/level/Player.h"

namespace game {

namespace {
using namespace item_effect;
using R = camera_raycast;
// Seconds between a step's effects and its completion: kPick for taking an item, kPour for using
// one. kLockGone is the wait between M2LockBreak and HideDoorLock.
constexpr double kPick = 1.0, kPour = 3.0, kLockGone = 1.0;
constexpr const char* kRunAway = "Run Away From Teacher House";
} // namespace

// The arrays and the returned quests are function statics, built on the first call, because
// ItemQuests holds only spans and DoorControl::item_quests keeps the address of the result. Plain
// locals would leave both dangling.
const ItemQuests& mode2_quests() {
    // Steps 8, 10 and 12 also need a flag that an earlier completion raises. For the oil, step 11
    // starts the bottle's animation; one second later M2StopAnimoilBottle raises
    // is_M2oilBottle_pick; from then on a press at the oil place passes step 12, whose completion
    // follows after three seconds.
    static const ItemStep steps[] = {
        {7,
         &R::is_M2hammer_detect,
         nullptr,
         {log_line("Hammer Pick"), enable(&D::M2hammer_on_ground)},
         "M2StopAnimHammer",
         kPick},
        {8,
         &R::is_M2dress_detect,
         &D::is_M2hammer_pick,
         {log_line("Hammer Pick"), enable(&D::dress_anim)},
         "M2StopDressAnim",
         kPick},
        {9,
         &R::is_M2chilli_detect,
         nullptr,
         {enable(&D::M2Chillibottle)},
         "M2StopAnimchilli",
         kPick},
        {10,
         &R::is_M2pizza_detect,
         &D::is_M2chilli_pick,
         {hide(&D::chili_in_hand), show(&D::M2_mixchiliBottle)},
         "M2StopAnimchilli2",
         kPour},
        {11,
         &R::is_M2oilBottle_detect,
         nullptr,
         {enable(&D::M2oilbottle)},
         "M2StopAnimoilBottle",
         kPick},
        {12,
         &R::is_M2oilPlace_detect,
         &D::is_M2oilBottle_pick,
         {show(&D::M2_dropoilbottle), hide(&D::oilbottle_in_hand)},
         "M2StopAnimoilBottle2",
         kPour},
    };
    // A step refers to its completion by name alone, so the two strings must match exactly and the
    // compiler can't check them. M2LockBreak and HideDoorLock belong to no step here: the main
    // door leads to the first, and the first schedules the second. The dress, pizza and oil-place
    // completions each raise a Player flag, which is what lets Player end the level at an exit.
    static const ItemCompletion completions[] = {
        {"M2StopAnimHammer",
         true,
         {play(&D::doorLockAud), hide(&D::M2hammer_on_ground), show(&D::hammer_in_hand),
          raise(&D::is_M2hammer_pick), clear(&R::is_M2hammer_detect),
          hint("Break Lock of Main Door  And Find Mam Dress"), play(&D::itemPick)}},
        {"M2LockBreak",
         true,
         {set_flag(&D::anim_hand, "is_attack", false), enable(&D::doorLock),
          hide(&D::hammer_in_hand), hint("Find Out Mam Dress From First Floar"),
          later("HideDoorLock", kLockGone)}},
        {"HideDoorLock", true, {button(true), hide(&D::doorLock)}},
        {"M2StopDressAnim",
         true,
         {hide(&D::dress), raise(&Player::is_dressPicked), hint(kRunAway), play(&D::itemPick)}},
        {"M2StopAnimchilli",
         true,
         {hide(&D::M2Chillibottle), show(&D::chili_in_hand), raise(&D::is_M2chilli_pick),
          clear(&R::is_M2chilli_detect), hint("Find Pizza From Top And Mix Chilli On Pizza"),
          play(&D::itemPick)}},
        {"M2StopAnimchilli2",
         true,
         {hide(&D::M2_mixchiliBottle), raise(&Player::is_chilliMixed), hint(kRunAway),
          play(&D::itemPick)}},
        {"M2StopAnimoilBottle",
         true,
         {hide(&D::M2oilbottle), show(&D::oilbottle_in_hand), raise(&D::is_M2oilBottle_pick),
          clear(&R::is_M2oilBottle_detect), hint("Read at Mam Room And Drop Oil Near Door"),
          play(&D::itemPick)}},
        {"M2StopAnimoilBottle2",
         true,
         {hide(&D::M2l3_particle), hide(&D::M2_dropoilbottle), raise(&Player::is_oilDroped),
          hint("Run Away From Here As Soon As Possible"), play(&D::itemPick)}},
    };
    static const ItemQuests quests{steps, completions};
    return quests;
}

} // namespace game
