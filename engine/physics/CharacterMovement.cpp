#include "engine/physics/CharacterMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// The capsule floats this far over the feet and keeps this far from walls, so that every
// sweep starts clear of what it touches (Bullet's casts report a start in contact as a hit).
constexpr float kSkin = 0.01f;
constexpr int kSlides = 4;
constexpr int kPushes = 4;
// Overlaps shallower than this are left alone.
constexpr float kPushDepth = kSkin / 10;
// A shallower approach than this counts as this, so a grazing hit backs off a bounded way.
constexpr float kMinFacing = 0.1f;
// Sweeps reach this far past their end: Bullet misses a contact exactly at the end, and a
// sweep that then starts in contact reads it as a hit whichever way it goes.
constexpr float kReach = kSkin / kMinFacing;
// A contact under the foot flatter than this is its side, not something to stand on.
constexpr float kMinEdgeNormal = 0.1f;
// Where a steep contact is probed for the walkable top it may be the edge of.
constexpr float kEdgeInset = 0.02f;
constexpr float kEdgeRise = 0.05f;
constexpr float kTiny = 1e-6f;

} // namespace

Capsule CharacterMovement::capsule(const CharacterMotor& motor, float grow) {
    const float top = std::max(motor.height, kSkin + 2 * motor.radius);
    return {motor.radius + grow, kSkin - grow, top + grow};
}

void CharacterMovement::begin(PhysicsWorld& world, const CharacterMotor& motor) {
    world_ = &world;
    self_ = &motor.object();
    shape_ = capsule(motor);
    min_ground_normal_ = std::cos(glm::radians(motor.slope_limit));
}

std::optional<glm::vec3> CharacterMovement::rest(PhysicsWorld& world, const CharacterMotor& motor,
                                                 glm::vec3 position) {
    begin(world, motor);
    if (!free_from_overlaps(position)) return std::nullopt;
    if (!settle(position, motor.step_height, position.y + motor.step_height + kSkin))
        return std::nullopt;
    return position;
}

void CharacterMovement::move(PhysicsWorld& world, CharacterMotor& motor, float seconds) {
    SceneObject& object = motor.object();
    begin(world, motor);

    glm::vec3 position = object.position();
    free_from_overlaps(position);

    glm::vec2 input = motor.move;
    const float amount = glm::length(input);
    if (amount > 1) input /= amount;
    const glm::quat yaw = glm::angleAxis(glm::radians(motor.yaw()), glm::vec3(0, 1, 0));
    const glm::vec3 walk = yaw * glm::vec3(input.x, 0, input.y) * (motor.speed * seconds);

    if (motor.grounded) {
        motor.fall_speed = 0;
        const glm::vec3 start = position;
        const float highest = start.y + motor.step_height + kSkin;
        const Slide level = slide(position, walk, true, false);
        // Held up: try it a step higher (up, across, down), and keep that if it got further.
        bool stepped = false;
        if (level.blocked && motor.step_height > 0) {
            glm::vec3 high = start;
            std::optional<SweepHit> hit;
            const float lift = advance(high, {0, motor.step_height, 0}, hit);
            slide(high, walk, true, false);
            stepped = lift > 0 && further(high, position, start) &&
                      settle(high, lift + motor.step_height, highest);
            if (stepped) position = high;
        }
        // Down again, and on by a step to keep to stairs and ramps going down.
        if (!stepped && !settle(position, motor.step_height, highest)) motor.grounded = false;
    } else {
        motor.fall_speed += motor.gravity * seconds;
        slide(position, walk, true, false);
        const float fall = motor.fall_speed * seconds;
        const Slide down = slide(position, {0, -fall, 0}, false, true);
        if (down.landed) motor.grounded = true;
        // Resting on something too steep to stand on: nothing to gain speed in.
        if (down.landed || (down.blocked && down.travelled < kTiny)) motor.fall_speed = 0;
    }
    object.set_position(position);
}

// Out of whatever came nearer than a skin (a door swung into it, the floor after a fall).
bool CharacterMovement::free_from_overlaps(glm::vec3& position) {
    const Capsule padded{shape_.radius + kSkin, shape_.bottom - kSkin, shape_.top + kSkin};
    for (int i = 0; i < kPushes; ++i) {
        contacts_.clear();
        world_->capsule_contacts(padded, position, self_, kPushDepth, contacts_);
        const Contact* deepest = nullptr;
        for (const Contact& c : contacts_)
            if (!deepest || c.depth > deepest->depth) deepest = &c;
        if (!deepest || deepest->depth <= kPushDepth) return true;
        position += deepest->normal * deepest->depth;
    }
    return false;
}

float CharacterMovement::advance(glm::vec3& position, glm::vec3 motion,
                                 std::optional<SweepHit>& hit) {
    const float length = glm::length(motion);
    hit.reset();
    if (length < kTiny) return 0;
    const glm::vec3 direction = motion / length;
    hit = world_->sweep(shape_, position, position + direction * (length + kReach), self_);
    float step = length;
    if (hit) {
        // Stop so that the gap across the surface is a skin.
        const float facing = std::max(-glm::dot(direction, hit->normal), kMinFacing);
        const float free = hit->distance - kSkin / facing;
        if (free >= length)
            hit.reset();
        else
            step = std::max(free, 0.0f);
    }
    position += direction * step;
    return step;
}

// Horizontally, `a` lies further from `start` than `b` does.
bool CharacterMovement::further(glm::vec3 a, glm::vec3 b, glm::vec3 start) {
    const glm::vec2 da(a.x - start.x, a.z - start.z), db(b.x - start.x, b.z - start.z);
    return glm::length(da) > glm::length(db) + kSkin / 10;
}

bool CharacterMovement::settle(glm::vec3& position, float reach, float highest) {
    glm::vec3 below = position;
    std::optional<SweepHit> hit;
    advance(below, {0, -reach, 0}, hit);
    if (!hit || !holds_up(*hit, highest)) return false;
    position = below;
    return true;
}

CharacterMovement::Slide CharacterMovement::slide(glm::vec3& position, glm::vec3 motion, bool flat,
                                                  bool land) {
    Slide result;
    const glm::vec3 intended = motion;
    glm::vec3 last_plane{0};
    for (int i = 0; i < kSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) break;
        std::optional<SweepHit> hit;
        const float step = advance(position, motion, hit);
        result.travelled += step;
        if (!hit) break;
        result.blocked = true;
        if (land && holds_up(*hit, kInfinity)) {
            result.landed = true;
            break;
        }
        glm::vec3 plane = hit->normal;
        // A walk stays level: the rounded foot meeting a ledge must not lift it over.
        if (flat) {
            plane.y = 0;
            const float across = glm::length(plane);
            if (across < 1e-3f) break;
            plane /= across;
        }
        motion = motion * ((length - step) / length);
        motion -= plane * glm::dot(motion, plane);
        // Pressed into a second surface: along the crease of the two, which for a walk is
        // upright, so it stops.
        if (i > 0 && glm::dot(motion, last_plane) < 0) {
            const glm::vec3 crease = glm::cross(last_plane, plane);
            const float c2 = glm::dot(crease, crease);
            motion = flat || c2 < kTiny ? glm::vec3(0) : crease * (glm::dot(motion, crease) / c2);
        }
        if (glm::dot(motion, intended) <= 0) break;
        last_plane = plane;
    }
    return result;
}

bool CharacterMovement::walkable(glm::vec3 normal) const {
    return normal.y >= min_ground_normal_;
}

// A steep contact still holds the motor up when it is the edge of walkable ground, as a
// stair's nosing under the rounded foot is: the surface just past it is walkable.
bool CharacterMovement::holds_up(const SweepHit& hit, float highest) {
    if (hit.point.y > highest) return false;
    if (walkable(hit.normal)) return true;
    if (hit.normal.y < kMinEdgeNormal) return false;
    glm::vec3 inward(-hit.normal.x, 0, -hit.normal.z);
    const float across = glm::length(inward);
    if (across < kTiny) return false;
    const glm::vec3 from = hit.point + inward * (kEdgeInset / across) + glm::vec3(0, kEdgeRise, 0);
    glm::vec3 normal{0};
    return world_->ray(from, {0, -1, 0}, 2 * kEdgeRise, self_, false, &normal) && walkable(normal);
}

} // namespace engine
