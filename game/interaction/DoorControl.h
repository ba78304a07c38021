// The one interaction controller, on the player: the action button and the centre image,
// the door zones the player walks into, every door of the house, and the item-step chain
// the button runs when no door is in reach.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Ui.h"

#include <cstdint>
#include <span>

namespace game {

// Declarations are enough here, because this header uses both types only through spans, pointers
// and references; their definitions are needed where the rows are read.
struct ItemEffect;
struct ItemQuests;

// Built for one controller at a time: Instance and the pick flags are shared by the class, while
// door states and scene references belong to the object. The pointers start as null and are
// registered by name in bind.
class DoorControl : public engine::Behaviour {
    ENGINE_CLASS(DoorControl)
public:
    static void bind(engine::ClassBuilder<DoorControl>& c);

    // Class-level: reset when a controller starts, since they outlive the scene.
    static DoorControl* Instance;
    // Set by the first press on the locked main door of mode 2 level 1; from then on that door
    // toggles like the others.
    static bool is_lockBreak;
    // While false, on_trigger_enter ignores the main door's zone in mode 2 level 1.
    static bool is_M2hammer_pick;
    // Raised when the picking step completes, and required by the newspaper step. Placing the trap
    // does not lower it; start does.
    static bool is_mouse_trap_pick;
    static bool is_salt_trash_pick;
    static bool is_hammer_pick;
    static bool is_M2chilli_pick;
    static bool is_M2oilBottle_pick;
    static bool is_M3l2hammer_pick;
    static bool is_M3l3sparkle_pick;
    static bool is_m3l4Gloves_pick;
    static bool is_m3l4Spider_pick;
    static bool is_m3l4Spider_place;

    void start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    // The action button's press.
    void door_open_close();
    // Leaves the door flags alone. If it is enabled with no door entered, a press goes on to the
    // almari doors and then the item steps.
    void show_btn_img(bool flag);

    // The completions of the item steps are rows (ItemStep.h), registered as operations of
    // their names and run by delayed calls of them.

    using Animator = engine::Animator;
    using SceneObject = engine::SceneObject;

    engine::Button* b_door = nullptr;
    engine::Image* img_centre = nullptr;
    // Each door has two flags and an animator. The open flag is the state that presses flip; the
    // enter flag is true between entering the door's zone and the next trigger exit. A new door
    // needs these three members and a row in doors().
    bool is_main_gate_open = false, is_main_gate_enter = false;
    Animator* main_gate = nullptr;
    bool is_main_door_open = false, is_main_door_enter = false;
    Animator* main_door = nullptr;
    bool is_door1_open = false, is_door1_enter = false;
    Animator* door1 = nullptr;
    bool is_door2_open = false, is_door2_enter = false;
    Animator* door2 = nullptr;
    bool is_door3_open = false, is_door3_enter = false;
    Animator* door3 = nullptr;
    bool is_door4_open = false, is_door4_enter = false;
    Animator* door4 = nullptr;
    bool is_door5_open = false, is_door5_enter = false;
    Animator* door5 = nullptr;
    bool is_door6_open = false, is_door6_enter = false;
    Animator* door6 = nullptr;
    bool is_door7_open = false, is_door7_enter = false;
    Animator* door7 = nullptr;
    bool is_door8_open = false, is_door8_enter = false;
    Animator* door8 = nullptr;
    bool is_door9_open = false, is_door9_enter = false;
    Animator* door9 = nullptr;
    bool is_top_door1_open = false, is_top_door1_enter = false;
    Animator* top_door1 = nullptr;
    bool is_top_door2_open = false, is_top_door2_enter = false;
    Animator* top_door2 = nullptr;
    bool is_top_door3_open = false, is_top_door3_enter = false;
    Animator* top_door3 = nullptr;
    bool is_top_door4_open = false, is_top_door4_enter = false;
    Animator* top_door4 = nullptr;
    bool is_top_door5_open = false, is_top_door5_enter = false;
    Animator* top_door5 = nullptr;
    bool is_top_door6_open = false, is_top_door6_enter = false;
    Animator* top_door6 = nullptr;
    // The almari doors have no enter flag and no row in doors(), as camera_raycast decides when
    // they are in reach. bind, start and door_open_close therefore name them one by one.
    bool is_r_almaridoor_open = false;
    Animator* r_almari_door = nullptr;
    bool is_l_almaridoor_open = false;
    Animator* l_almari_door = nullptr;
    engine::AudioSource* itemPick = nullptr;
    // Played by toggle on opening as well as on closing.
    engine::AudioSource* doorClose = nullptr;

    // Mode 1.
    Animator* mouse_trap = nullptr;
    // A carried item is a second object: picking hides the one lying in the scene and shows this
    // one.
    SceneObject* mouse_trap_in_hand = nullptr;
    Animator* news_paper = nullptr;
    // Hidden once the trap is picked. l1_Star2 may then appear, depending on "Level1Skp", and is
    // hidden when the trap is placed.
    SceneObject* l1_Star1 = nullptr;
    SceneObject* l1_Star2 = nullptr;
    Animator* saltTrah = nullptr;
    SceneObject* salt_trap_in_hand = nullptr;
    SceneObject* salt_drop_in_bowl = nullptr;
    Animator* hammer_on_ground = nullptr;
    SceneObject* hammer_in_hand = nullptr;
    SceneObject* simple_screen = nullptr;
    SceneObject* break_screen = nullptr;
    // Shared by the television strike of mode 1 and the lock strike of mode 2, both through
    // "is_attack".
    Animator* anim_hand = nullptr;
    engine::AudioSource* mirroBreak = nullptr;
    // Marked as the television strike begins, before its delayed completion, so that a second
    // press cannot repeat the step.
    bool is_break = false;

    // Mode 2.
    Animator* M2hammer_on_ground = nullptr;
    Animator* doorLock = nullptr;
    SceneObject* dress = nullptr;
    Animator* dress_anim = nullptr;
    engine::AudioSource* doorLockAud = nullptr;
    Animator* M2Chillibottle = nullptr;
    SceneObject* chili_in_hand = nullptr;
    SceneObject* M2_mixchiliBottle = nullptr;
    Animator* M2oilbottle = nullptr;
    SceneObject* oilbottle_in_hand = nullptr;
    SceneObject* M2_dropoilbottle = nullptr;
    SceneObject* M2l3_particle = nullptr;

    // Mode 3 (its class-level pick flags are above).
    Animator* pin_on_sofa = nullptr;
    SceneObject* pininhand = nullptr;
    SceneObject* pinPlaced = nullptr;
    SceneObject* pinPlacedDetect = nullptr;
    Animator* pillo_on_ground = nullptr;
    SceneObject* pilloinHand = nullptr;
    SceneObject* pilloPlaced = nullptr;
    SceneObject* pillowPlacedDetect = nullptr;
    Animator* m3l2Hammer_onGround = nullptr;
    Animator* m3l2lock = nullptr;
    Animator* m3l2leftDoor = nullptr;
    Animator* m3l2rightDoor = nullptr;
    Animator* cat_in_cupBoard = nullptr;
    SceneObject* cat_in_hand = nullptr;
    Animator* m3l3SparkleOnSofa = nullptr;
    SceneObject* m3l3SparkleOnHand = nullptr;
    SceneObject* m3l3SparkleOnCake = nullptr;
    SceneObject* m3l4GlovesinHand = nullptr;
    Animator* m3l4GlovesonTable = nullptr;
    Animator* m3l4SpiderOnFloar = nullptr;
    SceneObject* m3l4SpiderInHand = nullptr;
    SceneObject* m3l4SpiderOnTable = nullptr;
    SceneObject* m3l4BookPlace = nullptr;
    Animator* m3l4BookonTable = nullptr;

    // Copies of "SelectMode" and "SelectLevel" from the profile, refreshed at each trigger entry.
    std::int32_t i_mode = 0;
    std::int32_t i_level = 0;

private:
    // Defined in the source file only, so a change to the row layout does not touch this header.
    struct Door;
    static std::span<const Door> doors();
    // The open parameter must refer to the door's own member, or the flip would be lost; a null
    // line logs nothing.
    void toggle(Animator& door, bool& open, const char* line);
    bool in_mode2_level1() const { return i_mode == 2 && i_level == 1; }

    // The item-step chain: the first case that applies runs; returns whether one did.
    static std::span<const ItemQuests* const> item_quests();
    bool item_step();
    // Called by the operations that bind registers for the completions. The span only views the
    // rows, which must stay alive.
    void run(std::span<const ItemEffect> effects);

    void hint(const char* line);
};

} // namespace game
