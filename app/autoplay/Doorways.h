// The doors a walk may meet: each door of DoorControl's table with the foot of its shut
// leaf, the zone that makes the action button reach it, and DoorControl's flags for it;
// and what to do on meeting one.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Component;
class Scene;
struct FieldInfo;
} // namespace engine

namespace app {

struct Doorway {
    std::string name;                       // DoorControl's field: "door3", "main_gate"
    glm::vec3 zone_min = {}, zone_max = {}; // the zone trigger's box, world axes
    glm::vec3 leaf_a = {}, leaf_b = {};     // the shut leaf's foot, end to end
    double swing_seconds = 0.5;
    const engine::FieldInfo* open = nullptr;  // is_<name>_open
    const engine::FieldInfo* enter = nullptr; // is_<name>_enter
};

// Every door of the scene's DoorControl that has a zone; read while the doors are shut.
std::vector<Doorway> find_doorways(const engine::Scene& scene);

bool flag(const engine::FieldInfo& f, const engine::Component& control);

// Whether the way (corners in walking order) passes through the leaf's doorway.
bool way_crosses(const std::vector<glm::vec3>& way, glm::vec3 leaf_a, glm::vec3 leaf_b);

// Whether feet at `p` put the player's capsule (radius `margin`) into the box.
bool in_box(glm::vec3 p, glm::vec3 lo, glm::vec3 hi, float margin);

// A shut door on the way: walk on into its zone, hold still while the button is dead, press
// once it is live, or step out and in again when the zone has lost the player.
enum class DoorMove { Walk, Hold, Press, StepOut };
struct DoorState {
    bool shut = true;
    bool in_zone = false;     // the capsule is inside the zone's box
    bool entered = false;     // DoorControl counts the player in the zone
    bool button_live = false; // the action button is on screen and interactable
    double held_for = 0;      // seconds already held at this door
};
DoorMove door_move(const DoorState& s);

} // namespace app
