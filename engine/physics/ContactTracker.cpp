#include "engine/physics/ContactTracker.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Bitwise.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/CharacterMovement.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace engine {
namespace {

// How near a solid must come to a motor's capsule to touch it: past the skin it keeps.
constexpr float kTouch = 0.02f;

enum class Event { trigger_enter, trigger_exit, collision_enter };

void tell(SceneObject& to, Collider& other, Event event) {
    for (const auto& component : to.components()) {
        auto* b = dynamic_cast<Behaviour*>(component.get());
        if (!b || !b->started() || !b->is_live()) continue;
        switch (event) {
        case Event::trigger_enter:
            b->on_trigger_enter(other);
            break;
        case Event::trigger_exit:
            b->on_trigger_exit(other);
            break;
        case Event::collision_enter:
            b->on_collision_enter(other);
            break;
        }
    }
}

// Live behaviours that have not started yet would miss an event: one overlapping from the
// load on is held back until they have (the fixed step runs before the frame's starts).
bool waiting(const SceneObject& object) {
    for (const auto& component : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && !b->started() && b->is_live())
            return true;
    return false;
}

// The collider a motor's object is known by: its solid one, as the scene gives it a capsule.
Collider* own_collider(const SceneObject& object) {
    Collider* first = nullptr;
    for (const auto& component : object.components())
        if (auto* c = dynamic_cast<Collider*>(component.get())) {
            if (!c->is_trigger) return c;
            if (!first) first = c;
        }
    return first;
}

} // namespace

void ContactTracker::clear() {
    partners_of_.clear();
    held_.clear();
    touching_.clear();
    touches_found_.clear();
}

void ContactTracker::step(PhysicsWorld& world, const std::vector<CharacterMotor*>& motors) {
    find_trigger_changes(world);
    const auto held = [&](Pair p) {
        return waiting(world.collider(p.first).object()) ||
               waiting(world.collider(p.second).object());
    };
    held_.clear();
    std::size_t told = 0;
    for (Pair p : began_) {
        if (held(p))
            held_.push_back(p);
        else
            began_[told++] = p;
    }
    began_.resize(told);
    // Exits first: moving from one zone into the next leaves the second one's flag set.
    for (auto [a, b] : ended_) {
        tell(world.collider(a).object(), world.collider(b), Event::trigger_exit);
        tell(world.collider(b).object(), world.collider(a), Event::trigger_exit);
    }
    for (auto [a, b] : began_) {
        tell(world.collider(a).object(), world.collider(b), Event::trigger_enter);
        tell(world.collider(b).object(), world.collider(a), Event::trigger_enter);
    }

    touching_.resize(motors.size());
    touches_found_.resize(motors.size());
    for (std::size_t m = 0; m < motors.size(); ++m) {
        CharacterMotor& motor = *motors[m];
        touches_.clear();
        if (motor.is_live()) find_touches(world, motor, touches_found_[m], touches_);
        std::vector<int>& before = touching_[m];
        // Looked up at the first new touch, which comes before any of this motor's events.
        std::optional<Collider*> own;
        std::optional<bool> motor_waits;
        std::size_t kept = 0;
        for (int t : touches_) {
            Collider& other = world.collider(t);
            if (!std::binary_search(before.begin(), before.end(), t)) {
                if (!motor_waits) {
                    motor_waits = waiting(motor.object());
                    own = own_collider(motor.object());
                }
                if (*motor_waits || waiting(other.object())) continue;
                tell(motor.object(), other, Event::collision_enter);
                if (*own) tell(other.object(), **own, Event::collision_enter);
            }
            touches_[kept++] = t;
        }
        before.assign(touches_.begin(), touches_.begin() + static_cast<std::ptrdiff_t>(kept));
    }
}

// A pair is tested again only when one of its colliders moved, changed shape or went in or
// out of play: the closed doors standing in their zones cost nothing from step to step, and
// what ended or began is worked out from the pairs of those that changed alone.
void ContactTracker::find_trigger_changes(PhysicsWorld& world) {
    world.take_changed(changed_);
    ended_.clear();
    began_.clear();
    if (changed_.empty()) {
        began_.swap(held_); // told once their behaviours have started
        return;
    }
    partners_of_.resize(static_cast<std::size_t>(world.size()));
    removed_.clear();
    for (int i : changed_)
        for (int other : partners_of_[i])
            removed_.push_back(std::minmax(i, other));
    const auto unlink = [&](int a, int b) {
        std::vector<int>& list = partners_of_[a];
        if (auto it = std::find(list.begin(), list.end(), b); it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    for (auto [a, b] : removed_) {
        unlink(a, b);
        unlink(b, a);
    }
    added_.clear();
    for (int i : changed_) {
        if (!world.in_play(i)) continue;
        partners_.clear();
        world.trigger_partners(i, partners_);
        for (int other : partners_)
            added_.push_back(std::minmax(i, other));
    }
    for (std::vector<Pair>* pairs : {&removed_, &added_}) {
        std::sort(pairs->begin(), pairs->end());
        pairs->erase(std::unique(pairs->begin(), pairs->end()), pairs->end());
    }
    for (auto [a, b] : added_) {
        partners_of_[a].push_back(b);
        partners_of_[b].push_back(a);
    }
    // Ended: gone from the pairs and told of. Began: new to them, or held back and still there.
    gone_.clear();
    fresh_.clear();
    std::set_difference(removed_.begin(), removed_.end(), added_.begin(), added_.end(),
                        std::back_inserter(gone_));
    std::set_difference(added_.begin(), added_.end(), removed_.begin(), removed_.end(),
                        std::back_inserter(fresh_));
    std::set_difference(gone_.begin(), gone_.end(), held_.begin(), held_.end(),
                        std::back_inserter(ended_));
    std::erase_if(held_, [&](Pair p) { return std::binary_search(gone_.begin(), gone_.end(), p); });
    std::merge(fresh_.begin(), fresh_.end(), held_.begin(), held_.end(),
               std::back_inserter(began_));
}

void ContactTracker::find_touches(PhysicsWorld& world, const CharacterMotor& motor, Touches& memo,
                                  std::vector<int>& out) {
    SceneObject& object = motor.object();
    const Capsule capsule = CharacterMovement::capsule(motor, kTouch);
    const glm::vec3 at = object.position();
    const bool same_place = same_bits(at, memo.at) && same_bits(capsule, memo.capsule);
    if (memo.watch >= 0 && same_place && world.watch_holds(memo.watch)) {
        out = memo.found;
        return;
    }
    world.begin_record();
    world.capsule_touches(capsule, at, &object, out);
    const Box looked = world.end_record();
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    memo.at = at;
    memo.capsule = capsule;
    memo.found = out;
    if (memo.watch < 0) memo.watch = world.add_watch();
    world.arm_watch(memo.watch, looked);
}

} // namespace engine
