/*
 * Casts one ray per frame from the object's position along its forward direction and sorts the hit
 * into a target, a star or something else. A target from the table raises its static flag and
 * turns the action button on through DoorControl; a star is counted in the profile and in the
 * level's own count. Any other hit, once a target has been seen, turns the button off and lowers
 * the flags. The table also drives the registration and the clearing of the flags, so a new target
 * needs a static flag and one row.
 */
#include "game/interaction/camera_raycast.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Saturating.h"
#include "engine/physics/Collider.h"
#include "game/interaction/DoorControl.h"
#include "game/level/LevelStars.h"
#include "game/profile/ProfileKeys.h"

#include <string_view>

namespace game {

bool camera_raycast::is_righAlmaridoor, camera_raycast::is_leftAlmaridoor,
    camera_raycast::is_mousetrap_detect, camera_raycast::is_newspaper_detect,
    camera_raycast::is_saltShaker_detect, camera_raycast::is_bowl_detect,
    camera_raycast::is_hammer_detect, camera_raycast::is_tele_detect,
    camera_raycast::is_M2hammer_detect, camera_raycast::is_M2dress_detect,
    camera_raycast::is_M2chilli_detect, camera_raycast::is_M2pizza_detect,
    camera_raycast::is_M2oilBottle_detect, camera_raycast::is_M2oilPlace_detect,
    camera_raycast::is_M3Pin_detect, camera_raycast::is_M3Pinplaced_detect,
    camera_raycast::is_M3Pillow_detect, camera_raycast::is_M3PillowPlaced_detect,
    camera_raycast::is_M3hammerDetect, camera_raycast::is_M3l2LockDetect,
    camera_raycast::is_M3l2CatDetect, camera_raycast::is_M3sparkDetect,
    camera_raycast::is_M3cakeDetect, camera_raycast::is_M3glovesDetect,
    camera_raycast::is_M3spiderDetect, camera_raycast::is_M3bookPlaceDetect,
    camera_raycast::is_M3bookDetect;
// Bound to LevelStars::picked rather than holding a count of its own, so a write through either
// name changes the same integer.
std::int32_t& camera_raycast::i_stars = LevelStars::picked;

namespace {

using R = camera_raycast;

// One row ties a scene tag to a flag, with the range and mode in which it counts.
struct Target {
    std::string_view tag; // compared with every hit, each frame
    float range;
    // Needed where two rows share a tag: "hammer" raises is_hammer_detect in mode 1 and
    // is_M2hammer_detect in mode 2, and matches neither row in mode 3.
    int mode; // 0: any mode
    bool* flag;
    const char* name; // the flag's registered name
    const char* line; // logged when raised
};

// Yields the flag's address and its name as text, so the registered name cannot drift from the
// member.
#define FLAG(f) &R::f, #f

// Tried in order; the first row whose tag, range and mode hold raises its flag.
const Target kTargets[] = {
    {"r_almari_door", 2, 0, FLAG(is_righAlmaridoor), "Right Door"},
    {"l_almari_door", 2, 0, FLAG(is_leftAlmaridoor), "Left Door"},
    {"mouse_trap", 2.5f, 0, FLAG(is_mousetrap_detect), nullptr},
    {"newspaper", 2, 0, FLAG(is_newspaper_detect), nullptr},
    {"pickSalt", 2, 0, FLAG(is_saltShaker_detect), nullptr},
    {"bowldetect", 2, 0, FLAG(is_bowl_detect), nullptr},
    {"hammer", 2, 1, FLAG(is_hammer_detect), nullptr},
    {"tele", 2, 0, FLAG(is_tele_detect), nullptr},
    {"hammer", 2, 2, FLAG(is_M2hammer_detect), nullptr},
    {"dress", 2, 2, FLAG(is_M2dress_detect), nullptr},
    {"chilli", 2, 0, FLAG(is_M2chilli_detect), nullptr},
    {"pizza", 2, 0, FLAG(is_M2pizza_detect), nullptr},
    {"oilbottle", 2, 0, FLAG(is_M2oilBottle_detect), nullptr},
    {"oilPlace", 2, 0, FLAG(is_M2oilPlace_detect), nullptr},
    {"pin", 2, 0, FLAG(is_M3Pin_detect), nullptr},
    {"pinPlaced", 2, 0, FLAG(is_M3Pinplaced_detect), nullptr},
    {"pillow", 2, 0, FLAG(is_M3Pillow_detect), nullptr},
    {"pillowPlaced", 2, 0, FLAG(is_M3PillowPlaced_detect), nullptr},
    {"m3l3hammer", 2, 0, FLAG(is_M3hammerDetect), nullptr},
    {"m3l2lock", 2, 0, FLAG(is_M3l2LockDetect), nullptr},
    {"m3l2cat", 2, 0, FLAG(is_M3l2CatDetect), nullptr},
    {"m3l3sparkle", 2, 0, FLAG(is_M3sparkDetect), nullptr},
    {"m3l3cakeontable", 2, 0, FLAG(is_M3cakeDetect), nullptr},
    {"m3l4gloves", 2, 0, FLAG(is_M3glovesDetect), nullptr},
    {"m3l4spider", 2, 0, FLAG(is_M3spiderDetect), nullptr},
    {"m3l4bookplace", 2, 0, FLAG(is_M3bookPlaceDetect), nullptr},
    {"m3l4book", 2, 0, FLAG(is_M3bookDetect), nullptr},
};

#undef FLAG

constexpr float kStarRange = 2.0f;

} // namespace

void camera_raycast::bind(engine::ClassBuilder<camera_raycast>& b) {
    // Registers the flags from the same table that update() reads; a flag without a row would be
    // neither registered nor cleared.
    for (const Target& t : kTargets)
        b.static_field(t.name, t.flag);
    b.static_field("i_stars", &i_stars);
    b.field("is_ray", &camera_raycast::is_ray);
    b.field("i_totStar", &camera_raycast::i_totStar);
    b.field("t_total_stars", &camera_raycast::t_total_stars);
    b.field("t_totStarMain", &camera_raycast::t_totStarMain);
}

void camera_raycast::clear_flags() {
    for (const Target& t : kTargets)
        *t.flag = false;
}

// The flags and the star count are static and outlive the component, so without this reset a new
// level would begin with the last one's values.
void camera_raycast::start() {
    clear_flags();
    is_ray = false;
    i_stars = 0;
}

void camera_raycast::update() {
    engine::Engine& e = engine();
    const engine::SceneObject& eye = object();
    auto hit = e.physics().raycast(eye.position(), eye.forward());
    // A ray that hits nothing changes nothing: flags and button keep their state until something
    // is hit.
    if (!hit) return;

    for (const Target& t : kTargets) {
        // The range is inclusive. At distance 2.3 a "mouse_trap" still counts, its range being
        // 2.5, while a "newspaper" with range 2 does not.
        if (hit->tag() != t.tag || hit->distance > t.range) continue;
        // The profile is read only for rows tied to a mode, and only after tag and range have
        // matched.
        if (t.mode != 0 && e.profile().get_int(keys::SelectMode) != t.mode) continue;
        // Moving the aim straight from one target to another does not pass through switch_off(),
        // so flags raised earlier stay raised; the hammer's is lowered here explicitly.
        if (t.flag == &is_tele_detect) is_hammer_detect = false;
        *t.flag = true;
        if (t.line) log(t.line);
        if (DoorControl::Instance) DoorControl::Instance->show_btn_img(true);
        // Remembers that there is something to undo, for the test at the end of update().
        is_ray = true;
        return;
    }
    if (hit->tag() == "stars" && hit->distance <= kStarRange) {
        pick_star(*hit->object);
        return;
    }
    // Without this test the player lookup and the clearing would run on each frame spent looking
    // at plain scenery.
    if (is_ray) switch_off();
}

// Counts a star once: the changed tag keeps later hits from matching "stars", and the disabled
// collider makes a further call return early.
void camera_raycast::pick_star(engine::SceneObject& star) {
    star.set_tag("Untagged");
    auto* box = star.get<engine::Collider>();
    // The tag has already changed by now, so a star without an enabled collider is neither counted
    // nor tried again.
    if (!box || !box->enabled()) return;
    if (auto* anim = star.get<engine::Animator>()) anim->set_enabled(true);
    box->set_enabled(false);
    engine::ProfileStore& profile = engine().profile();
    profile.set_int(keys::TotalStars, engine::saturating_add(profile.get_int(keys::TotalStars), 1));
    i_stars = engine::saturating_add(i_stars, 1);
    // Read back from the profile, so both labels show the stored total and not the level's count.
    i_totStar = profile.get_int(keys::TotalStars);
    t_total_stars->text = std::to_string(i_totStar);
    t_totStarMain->text = std::to_string(i_totStar);
}

// The flags are lowered even when no object is tagged "Player" or it carries no DoorControl; only
// the button call is skipped then.
void camera_raycast::switch_off() {
    if (engine::SceneObject* player = engine().scene().find_with_tag("Player"))
        if (auto* control = player->get<DoorControl>()) control->show_btn_img(false);
    clear_flags();
    is_ray = false;
}

} // namespace game
