/*
 * Turns trigger zones, the camera's aim and one action button into door movements and item steps.
 * on_trigger_enter matches a zone's tag against the table from doors(), raises that door's enter
 * flag and lights the button; on_trigger_exit undoes this. door_open_close spends a press on the
 * first match among zone doors, the two almari doors and, last, item_step. bind turns the
 * completions of the item tables into named operations for delayed calls. start has to run before
 * play, since it publishes Instance and clears the flags, including the class-level ones shared by
 * every instance.
 */
#include "game/interaction/DoorControl.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/interaction/ItemStep.h"
#include "game/interaction/camera_raycast.h"
#include "game/level/level_handeling.h"
#include "game/profile/ProfileKeys.h"

#include <stdexcept>

namespace game {

// Null until the first instance runs start, so users have to allow for that.
DoorControl* DoorControl::Instance = nullptr;
// A new class-level flag needs three places kept in step: its definition here, its static_field in
// bind and its reset in start.
bool DoorControl::is_lockBreak = false;
bool DoorControl::is_M2hammer_pick = false;
bool DoorControl::is_mouse_trap_pick = false;
bool DoorControl::is_salt_trash_pick = false;
bool DoorControl::is_hammer_pick = false;
bool DoorControl::is_M2chilli_pick = false;
bool DoorControl::is_M2oilBottle_pick = false;
bool DoorControl::is_M3l2hammer_pick = false;
bool DoorControl::is_M3l3sparkle_pick = false;
bool DoorControl::is_m3l4Gloves_pick = false;
bool DoorControl::is_m3l4Spider_pick = false;
bool DoorControl::is_m3l4Spider_place = false;

// A door that a zone reaches, in the order a press tries them.
struct DoorControl::Door {
    // Also the stem of the registered field names: "door1" yields "is_door1_open",
    // "is_door1_enter" and "door1" in bind, so changing it renames all three.
    const char* name;
    // Compared exactly with the tag of the entered object. It can differ from the name, as
    // "main_gait" does for main_gate, so neither may be derived from the other.
    const char* zone_tag;
    const char* press_line; // logged at a press, when set
    const char* enter_line; // logged on entering the zone, when set
    // Pointers to members rather than to values, so one static table serves any instance, which
    // applies them with this->*.
    bool DoorControl::*open;
    bool DoorControl::*enter;
    engine::Animator* DoorControl::*door;
};

namespace {
using D = DoorControl;
} // namespace

// The table is static because the returned span only refers to it. Row order is the priority of a
// press: if the flags of main_door and door1 are both up, main_door moves.
std::span<const DoorControl::Door> DoorControl::doors() {
    static const Door table[] = {
        {"main_gate", "main_gait", "Main Gate open", nullptr, &D::is_main_gate_open,
         &D::is_main_gate_enter, &D::main_gate},
        {"main_door", "main_door", nullptr, nullptr, &D::is_main_door_open, &D::is_main_door_enter,
         &D::main_door},
        {"door1", "door1", "Door 1 open", "Door 1 enter", &D::is_door1_open, &D::is_door1_enter,
         &D::door1},
        {"door2", "door2", "Door 2 open", nullptr, &D::is_door2_open, &D::is_door2_enter,
         &D::door2},
        {"door3", "door3", "Door 3 open", nullptr, &D::is_door3_open, &D::is_door3_enter,
         &D::door3},
        {"door4", "door4", nullptr, nullptr, &D::is_door4_open, &D::is_door4_enter, &D::door4},
        {"door5", "door5", nullptr, nullptr, &D::is_door5_open, &D::is_door5_enter, &D::door5},
        {"door6", "door6", nullptr, nullptr, &D::is_door6_open, &D::is_door6_enter, &D::door6},
        {"door7", "door7", nullptr, nullptr, &D::is_door7_open, &D::is_door7_enter, &D::door7},
        {"door8", "door8", nullptr, nullptr, &D::is_door8_open, &D::is_door8_enter, &D::door8},
        {"door9", "door9", nullptr, nullptr, &D::is_door9_open, &D::is_door9_enter, &D::door9},
        {"top_door1", "top_door1", nullptr, nullptr, &D::is_top_door1_open, &D::is_top_door1_enter,
         &D::top_door1},
        {"top_door2", "top_door2", nullptr, nullptr, &D::is_top_door2_open, &D::is_top_door2_enter,
         &D::top_door2},
        {"top_door3", "top_door3", nullptr, nullptr, &D::is_top_door3_open, &D::is_top_door3_enter,
         &D::top_door3},
        {"top_door4", "top_door4", nullptr, nullptr, &D::is_top_door4_open, &D::is_top_door4_enter,
         &D::top_door4},
        {"top_door5", "top_door5", nullptr, nullptr, &D::is_top_door5_open, &D::is_top_door5_enter,
         &D::top_door5},
        {"top_door6", "top_door6", nullptr, nullptr, &D::is_top_door6_open, &D::is_top_door6_enter,
         &D::top_door6},
    };
    return table;
}

void DoorControl::bind(engine::ClassBuilder<DoorControl>& c) {
    c.static_field("Instance", &Instance);
    c.static_field("is_lockBreak", &is_lockBreak);
    c.static_field("is_M2hammer_pick", &is_M2hammer_pick);
    c.static_field("is_mouse_trap_pick", &is_mouse_trap_pick);
    c.static_field("is_salt_trash_pick", &is_salt_trash_pick);
    c.static_field("is_hammer_pick", &is_hammer_pick);
    c.static_field("is_M2chilli_pick", &is_M2chilli_pick);
    c.static_field("is_M2oilBottle_pick", &is_M2oilBottle_pick);

    c.field("b_door", &D::b_door);
    c.field("img_centre", &D::img_centre);
    for (const Door& d : doors()) {
        c.field(std::string("is_") + d.name + "_open", d.open);
        c.field(std::string("is_") + d.name + "_enter", d.enter);
        c.field(d.name, d.door);
    }
    c.field("is_r_almaridoor_open", &D::is_r_almaridoor_open);
    c.field("r_almari_door", &D::r_almari_door);
    c.field("is_l_almaridoor_open", &D::is_l_almaridoor_open);
    c.field("l_almari_door", &D::l_almari_door);
    c.field("itemPick", &D::itemPick);
    c.field("doorClose", &D::doorClose);

    c.field("mouse_trap", &D::mouse_trap);
    c.field("mouse_trap_in_hand", &D::mouse_trap_in_hand);
    c.field("news_paper", &D::news_paper);
    c.field("l1_Star1", &D::l1_Star1);
    c.field("l1_Star2", &D::l1_Star2);
    c.field("saltTrah", &D::saltTrah);
    c.field("salt_trap_in_hand", &D::salt_trap_in_hand);
    c.field("salt_drop_in_bowl", &D::salt_drop_in_bowl);
    c.field("hammer_on_ground", &D::hammer_on_ground);
    c.field("hammer_in_hand", &D::hammer_in_hand);
    c.field("simple_screen", &D::simple_screen);
    c.field("break_screen", &D::break_screen);
    c.field("anim_hand", &D::anim_hand);
    c.field("mirroBreak", &D::mirroBreak);
    c.field("is_break", &D::is_break);

    c.field("M2hammer_on_ground", &D::M2hammer_on_ground);
    c.field("doorLock", &D::doorLock);
    c.field("dress", &D::dress);
    c.field("dress_anim", &D::dress_anim);
    c.field("doorLockAud", &D::doorLockAud);
    c.field("M2Chillibottle", &D::M2Chillibottle);
    c.field("chili_in_hand", &D::chili_in_hand);
    c.field("M2_mixchiliBottle", &D::M2_mixchiliBottle);
    c.field("M2oilbottle", &D::M2oilbottle);
    c.field("oilbottle_in_hand", &D::oilbottle_in_hand);
    c.field("M2_dropoilbottle", &D::M2_dropoilbottle);
    c.field("M2l3_particle", &D::M2l3_particle);

    c.field("pin_on_sofa", &D::pin_on_sofa);
    c.field("pininhand", &D::pininhand);
    c.field("pinPlaced", &D::pinPlaced);
    c.field("pinPlacedDetect", &D::pinPlacedDetect);
    c.field("pillo_on_ground", &D::pillo_on_ground);
    c.field("pilloinHand", &D::pilloinHand);
    c.field("pilloPlaced", &D::pilloPlaced);
    c.field("pillowPlacedDetect", &D::pillowPlacedDetect);
    c.field("m3l2Hammer_onGround", &D::m3l2Hammer_onGround);
    c.field("m3l2lock", &D::m3l2lock);
    c.field("m3l2leftDoor", &D::m3l2leftDoor);
    c.field("m3l2rightDoor", &D::m3l2rightDoor);
    c.field("cat_in_cupBoard", &D::cat_in_cupBoard);
    c.field("cat_in_hand", &D::cat_in_hand);
    c.static_field("is_M3l2hammer_pick", &is_M3l2hammer_pick);
    c.field("m3l3SparkleOnSofa", &D::m3l3SparkleOnSofa);
    c.field("m3l3SparkleOnHand", &D::m3l3SparkleOnHand);
    c.field("m3l3SparkleOnCake", &D::m3l3SparkleOnCake);
    c.static_field("is_M3l3sparkle_pick", &is_M3l3sparkle_pick);
    c.field("m3l4GlovesinHand", &D::m3l4GlovesinHand);
    c.field("m3l4GlovesonTable", &D::m3l4GlovesonTable);
    c.field("m3l4SpiderOnFloar", &D::m3l4SpiderOnFloar);
    c.field("m3l4SpiderInHand", &D::m3l4SpiderInHand);
    c.field("m3l4SpiderOnTable", &D::m3l4SpiderOnTable);
    c.field("m3l4BookPlace", &D::m3l4BookPlace);
    c.field("m3l4BookonTable", &D::m3l4BookonTable);
    c.static_field("is_m3l4Gloves_pick", &is_m3l4Gloves_pick);
    c.static_field("is_m3l4Spider_pick", &is_m3l4Spider_pick);
    c.static_field("is_m3l4Spider_place", &is_m3l4Spider_place);

    c.field("i_mode", &D::i_mode);
    c.field("i_level", &D::i_level);

    c.op("door_open_close", &D::door_open_close);
    // Makes every completion callable by its name. The lambda captures the table entry by
    // reference, so the tables must live as long as the operations do; mode1_quests, for one,
    // keeps its own static.
    for (const ItemQuests* quests : item_quests())
        for (const ItemCompletion& done : quests->completions)
            c.op(done.name, [&done](DoorControl& d) { d.run(done.effects); });
    // A step or an effect naming no completion would only fail at the press.
    auto check = [&](const char* name) {
        if (!c.has_op(name))
            throw std::logic_error(
                std::string("DoorControl: a delayed call names no operation \"") + name + "\"");
    };
    const auto check_effects = [&](const std::vector<ItemEffect>& effects) {
        // Later is the kind of effect checked for an operation name; get_if returns null for the
        // other kinds, which are passed over.
        for (const ItemEffect& e : effects)
            if (const auto* later = std::get_if<effect::Later>(&e)) check(later->operation);
    };
    // A separate pass after all completions are registered, because a step or a Later effect may
    // name a completion that stands further on. Checked inside the registering loop, such a name
    // would be rejected wrongly.
    for (const ItemQuests* quests : item_quests()) {
        for (const ItemStep& step : quests->steps) {
            check(step.completion);
            check_effects(step.effects);
        }
        for (const ItemCompletion& done : quests->completions)
            check_effects(done.effects);
    }
}

// Begins with the button off, every door counted as closed and no zone entered.
void DoorControl::start() {
    Instance = this;
    show_btn_img(false);
    for (const Door& d : doors())
        this->*d.open = this->*d.enter = false;
    is_r_almaridoor_open = is_l_almaridoor_open = false;
    // Class-level, so a retried or next level would otherwise start with a full hand.
    is_lockBreak = is_M2hammer_pick = false;
    is_mouse_trap_pick = is_salt_trash_pick = is_hammer_pick = false;
    is_M2chilli_pick = is_M2oilBottle_pick = false;
    is_M3l2hammer_pick = is_M3l3sparkle_pick = false;
    is_m3l4Gloves_pick = is_m3l4Spider_pick = is_m3l4Spider_place = false;
    is_break = false;
}

// Ties the two signs together: the button accepts presses exactly while the centre image is red,
// and the image is white otherwise.
void DoorControl::show_btn_img(bool flag) {
    b_door->interactable = flag;
    img_centre->colour = flag ? glm::vec4(1, 0, 0, 1) : glm::vec4(1, 1, 1, 1);
}

// Stores the mode and level on every entry, before looking at the tag. An unknown tag changes
// nothing else. The main door turned down for want of the hammer raises no flag and leaves the
// button alone, so after picking up the hammer the player has to enter the zone again.
void DoorControl::on_trigger_enter(engine::Collider& other) {
    engine::ProfileStore& profile = engine().profile();
    i_mode = profile.get_int(keys::SelectMode);
    i_level = profile.get_int(keys::SelectLevel);
    const std::string& tag = other.object().tag();
    for (const Door& d : doors()) {
        if (tag != d.zone_tag) continue;
        // Mode 2 level 1: the locked main door counts only once the hammer is in hand.
        if (d.enter == &D::is_main_door_enter && in_mode2_level1() && !is_M2hammer_pick) return;
        this->*d.enter = true;
        if (d.enter_line) log(d.enter_line);
        show_btn_img(true);
        return;
    }
}

// Clears all the flags without asking which collider was left, so no door stays armed once the
// button is off.
void DoorControl::on_trigger_exit(engine::Collider&) {
    for (const Door& d : doors())
        this->*d.enter = false;
    show_btn_img(false);
}

// Serves doors and almari doors alike. The caller's flag is flipped first and both animator
// switches are set from the new value, so they stay opposite: a closed door (false) becomes true,
// giving is_door_open true and is_door_close false, and the next press reverses both. The same
// sound plays either way, and a null line logs nothing.
void DoorControl::toggle(engine::Animator& door, bool& open, const char* line) {
    if (line) log(line);
    doorClose->play();
    open = !open;
    door.set_bool("is_door_open", open);
    door.set_bool("is_door_close", !open);
}

// One press does one thing: each branch returns as soon as it has acted.
void DoorControl::door_open_close() {
    for (const Door& d : doors()) {
        if (!(this->*d.enter)) continue;
        // In mode 2 level 1 the main door takes two presses. The first finds is_lockBreak false
        // and strikes the lock; a later one finds it true and falls through to toggle.
        if (d.enter == &D::is_main_door_enter && in_mode2_level1() && !is_lockBreak) {
            // Set at the press and not when the delay ends, so that one lock is struck only once.
            is_lockBreak = true;
            anim_hand->set_bool("is_attack", true);
            // Leaves half a second for the strike. The call goes by name, so the string has to
            // remain that of a registered operation.
            invoke("M2LockBreak", 0.5);
            // Turns the button off for the strike; the enter flag stays up, so the door is still
            // the target of the next press.
            show_btn_img(false);
            return;
        }
        toggle(*(this->*d.door), this->*d.open, d.press_line);
        return;
    }
    // Reached only when no door's enter flag is up. These doors have no zone; flags in
    // camera_raycast choose them, the left one first.
    if (camera_raycast::is_leftAlmaridoor) {
        toggle(*l_almari_door, is_l_almaridoor_open, "Almari open left");
        return;
    }
    if (camera_raycast::is_righAlmaridoor) {
        toggle(*r_almari_door, is_r_almaridoor_open, "Almari open right");
        return;
    }
    // Items come last: a player standing in the zone of door1 while aiming at an item moves the
    // door, and has to leave the zone to use the item.
    item_step();
}

// Without a level manager the line is dropped and play goes on.
void DoorControl::hint(const char* line) {
    if (auto* manager = n_level_handeling::level_handeling::Instance)
        manager->show_inst_String(line);
}

} // namespace game
