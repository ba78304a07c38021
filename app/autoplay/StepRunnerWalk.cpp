#include "app/autoplay/StepRunner.h"

#include "app/autoplay/Pacing.h"
#include "app/autoplay/Stars.h"
#include "app/walker/ViewSpot.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterMotor.h"

#include <glm/geometric.hpp>

// The walking legs: to a step's spot, to a star, out of the teacher's way, from a chase;
// and what meets them on the way: shut doors, stars, her sight.
namespace app {

using namespace pacing;

void StepRunner::walk_to(glm::vec3 goal, Leg leg, double now) {
    resume_.reset();
    leg_ = leg;
    goal_ = goal;
    phase_ = Phase::Walk;
    phase_since_ = now;
    held_for_ = 0;
    walker_ = PlayerWalker{};
    walker_.plan(engine_.navigation(), feet(), goal);
    way_ = engine_.navigation().path(feet(), walker_.spot());
    way_at_ = now;
    best_left_ = way_length(way_);
    progress_at_ = now;
}

void StepRunner::find_crossings() {
    // The way changes a few times a second and the doors not at all: which doorways it goes
    // through is worked out once for each way.
    if (crossed_way_ == way_ && crossed_.size() == doors_.size()) return;
    crossed_way_ = way_;
    crossed_.clear();
    for (const Doorway& d : doors_)
        crossed_.push_back(way_crosses(way_, d.leaf_a, d.leaf_b));
}

bool StepRunner::door_frame(double now, double dt) {
    const Doorway* own = zone_of_step();
    find_crossings();
    for (std::size_t i = 0; i < doors_.size(); ++i) {
        const Doorway& d = doors_[i];
        if (&d == own || !crossed_[i] || !shut(d)) continue;
        DoorState s;
        s.in_zone = in_box(feet(), d.zone_min, d.zone_max, kCapsule - 0.05f);
        s.entered = flag(*d.enter, *control_);
        s.button_live = button_live();
        s.held_for = held_for_;
        switch (door_move(s)) {
        case DoorMove::Walk:
            continue;
        case DoorMove::Hold:
            motor_->move = {0, 0};
            held_for_ += dt;
            return true;
        case DoorMove::Press:
            motor_->move = {0, 0};
            action_.press();
            say_.say("door " + d.name + " opened");
            held_for_ = 0;
            phase_ = Phase::Swing;
            until_ = now + d.swing_seconds + 0.1;
            return true;
        case DoorMove::StepOut: {
            // Out of the zone on this side of the leaf, and in again.
            const glm::vec3 mid = (d.leaf_a + d.leaf_b) * 0.5f;
            const glm::vec3 along = glm::normalize(d.leaf_b - d.leaf_a);
            glm::vec3 across(-along.z, 0, along.x);
            if (glm::dot(feet() - mid, across) < 0) across = -across;
            const auto out = engine_.navigation().nearest(mid + across * 1.9f, {0.5f, 1, 0.5f});
            say_.say("out of the zone of " + d.name + " and in again");
            walk_to(out.value_or(feet()), Leg::StepOut, now);
            return true;
        }
        }
    }
    held_for_ = 0;
    return false;
}

bool StepRunner::star_frame(double now) {
    if (now - stars_at_ < kStarLook) return false;
    stars_at_ = now;
    std::vector<engine::SceneObject*> stars;
    for (engine::SceneObject* s : stars_left(star_objects_))
        if (!passed_stars_.count(s)) stars.push_back(s);
    engine::SceneObject* s = star_in_reach(stars, engine_.physics(), eye(), player_, star_reach);
    if (!s) return false;
    star_ = s;
    phase_ = Phase::Star;
    phase_since_ = now;
    motor_->move = {0, 0};
    look_at(collider_centre(*s));
    return true;
}

void StepRunner::arrived(double now) {
    motor_->move = {0, 0};
    phase_since_ = now;
    switch (leg_) {
    case Leg::Step:
        if (step().kind == WalkStep::Kind::Use) phase_ = Phase::Clear;
        break; // zones and exits act while walking
    case Leg::Star:
        phase_ = Phase::Star;
        if (star_) look_at(collider_centre(*star_));
        break;
    case Leg::Aside:
    case Leg::StepOut:
        if (fleeing_) {
            begin_flee(now);
        } else if (resume_) {
            const auto [goal, leg] = *resume_;
            resume_.reset();
            walk_to(goal, leg, now);
        } else {
            phase_ = Phase::Start;
        }
        break;
    case Leg::Flee:
        begin_flee(now);
        break;
    }
}

std::optional<LevelEnd> StepRunner::walk_frame(double now, double dt) {
    const glm::vec3 p = feet();
    if (now - way_at_ >= kRefreshWay) {
        way_ = engine_.navigation().path(p, walker_.spot());
        way_at_ = now;
    }
    const float left = way_length(way_);
    if (left < best_left_ - 0.3f) {
        best_left_ = left;
        progress_at_ = now;
    } else if (now - progress_at_ > kNoProgress) {
        // Something the walkable mesh does not know (an open door's leaf) stands in the way:
        // another spot, or the same by another way.
        if (leg_ == Leg::Step && ++blocked_ > kBlockedTries)
            return stuck("got no nearer to " + metres(left) + " away");
        if (leg_ == Leg::Step) failed_spots_.push_back(goal_);
        phase_ = Phase::Start;
        return std::nullopt;
    }

    // The zone of a zone step: press there once it counts the player.
    if (const Doorway* own = zone_of_step();
        own && leg_ == Leg::Step && !fleeing_ && flag(*own->enter, *control_)) {
        motor_->move = {0, 0};
        if (button_live()) {
            hint_before_ = hint_line();
            action_.press();
            pressed_at_ = now;
            say_.say("press in the zone " + own->name);
            phase_ = Phase::Await;
        }
        return std::nullopt;
    }
    if (door_frame(now, dt)) return std::nullopt;
    if (fleeing_ && leg_ == Leg::Flee && now - flee_chosen_at_ >= kFleeRethink) {
        begin_flee(now);
        return std::nullopt;
    }
    if (!fleeing_) {
        // Her sight on the way ahead: round her, or wait where she cannot see, or get out
        // of her way.
        if (teacher_.present() && now - watched_at_ >= kWatchEvery) {
            watched_at_ = now;
            if (!teacher_.way_safe(way_, kLookAhead) && leg_ != Leg::Aside && evade(now))
                return std::nullopt;
        }
        if (leg_ != Leg::StepOut && star_frame(now)) return std::nullopt;
    }
    if (walker_.steer(*motor_, p, dt)) arrived(now);
    return std::nullopt;
}

} // namespace app
