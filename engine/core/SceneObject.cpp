/*
 * Keeps a tree of scene nodes in which the active state flows down and transforms are read
 * upwards. `set_active` pushes a new state through the subtree, caches it in each node and tells
 * the host about wakes and switch-offs. World transforms are not cached: each request composes the
 * local values along the parent chain, and the world setters convert back to local ones. Transform
 * edits and activity flips both end in `changed`, which lists the node with the host.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Bitwise.h"

namespace engine {

SceneObject::SceneObject(ObjectHost& host, std::string name, SceneObject* parent)
    : host_(host), name_(std::move(name)), parent_(parent) {}

bool SceneObject::carried_by_walker() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        for (const auto& c : o->components_)
            if (c->carries_colliders()) return true;
    return false;
}

std::string SceneObject::path() const {
    // A root contributes an empty prefix, so the result starts with one slash: "/Canvas", then
    // "/Canvas/OK".
    return (parent_ ? parent_->path() : std::string{}) + "/" + name_;
}

SceneObject* SceneObject::child(std::string_view child_name) const {
    for (SceneObject* c : children_)
        if (c->name() == child_name) return c;
    return nullptr;
}

Component* SceneObject::get(const ClassInfo& info) const {
    for (auto& c : components_)
        if (info.is_instance(*c)) return c.get();
    return nullptr;
}

void SceneObject::changed() {
    if (listed_) return;
    listed_ = true;
    host_.changed_.push_back(this);
}

void SceneObject::set_local_position(glm::vec3 local) {
    if (same_bits(local, local_position_)) return;
    local_position_ = local;
    changed();
}

void SceneObject::set_local_rotation(glm::quat local) {
    if (same_bits(local, local_rotation_)) return;
    local_rotation_ = local;
    changed();
}

void SceneObject::set_local_scale(glm::vec3 local) {
    if (same_bits(local, local_scale_)) return;
    local_scale_ = local;
    changed();
}

void SceneObject::set_active(bool on) {
    active_self_ = on;
    // Under an inactive parent only the flag is remembered: false && true stays false, nothing
    // flips, and the object wakes when the parent does.
    refresh_activity(!parent_ || parent_->active());
}

void SceneObject::refresh_activity(bool parent_active) {
    const bool now = parent_active && active_self_;
    const bool flipped = now != active_in_hierarchy_;
    // Stored before the host is told, so a callback that reads `active` or calls `set_active`
    // again works from the new state.
    active_in_hierarchy_ = now;
    if (flipped) {
        changed();
        ++host_.liveness_version_;
    }
    // Parents wake before their children, as the scene lists them.
    if (now) {
        // Reached without a flip too: `set_active(true)` on an object already active tells the
        // host again, down through its active children.
        host_.became_active(*this);
        // Its wake switched it off again: that call has already seen to the children.
        if (!active_in_hierarchy_) return;
    } else if (flipped)
        host_.became_inactive(*this);
    for (SceneObject* c : children_)
        c->refresh_activity(now);
}

// Through the parents once: composing them separately walked the chain again at every level.
// The same operations in the same order as each getter alone, so the figures are identical.
void SceneObject::world(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const {
    if (!parent_) {
        position = local_position_;
        rotation = local_rotation_;
        scale = local_scale_;
        return;
    }
    glm::vec3 p, s;
    glm::quat r;
    parent_->world(p, r, s);
    // Scale, then rotate, then move: an unrotated parent at x = 10 with scale 2 puts a child at
    // local x = 1 on 10 + 2 * 1 = 12.
    position = p + r * (s * local_position_);
    rotation = r * local_rotation_;
    scale = s * local_scale_;
}

glm::vec3 SceneObject::position() const {
    if (!parent_) return local_position_;
    glm::vec3 p, s;
    glm::quat r;
    parent_->world(p, r, s);
    return p + r * (s * local_position_);
}

glm::vec3 SceneObject::scale() const {
    return parent_ ? parent_->scale() * local_scale_ : local_scale_;
}

glm::quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

void SceneObject::set_position(glm::vec3 world_position) {
    if (!parent_) return set_local_position(world_position);
    glm::vec3 p, s;
    glm::quat r;
    parent_->world(p, r, s);
    // Undoes `position` in reverse order: with that same parent, world x = 12 gives (12 - 10) / 2
    // = 1. The parent's world scale must be non-zero on each axis.
    set_local_position(glm::inverse(r) * (world_position - p) / s);
}

void SceneObject::set_rotation(glm::quat world_rotation) {
    // Solves parent * local = world for local; the inverse has to stand on the left, as quaternion
    // products don't commute.
    set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * world_rotation
                               : world_rotation);
}

} // namespace engine
