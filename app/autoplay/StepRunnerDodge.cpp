#include "app/autoplay/StepRunner.h"

#include "app/autoplay/Pacing.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterMotor.h"

// Keeping away from the teacher: round her, waiting for her to pass, out of her way, and
// running from a chase.
namespace app {

using namespace pacing;

bool StepRunner::evade(double now) {
    const auto delay = [this](const std::vector<glm::vec3>& w) { return door_delay(w); };
    if (const auto by = teacher_.bypass(feet(), walker_.spot(), kBypassAhead, delay)) {
        say_.say("round the teacher's way");
        const glm::vec3 goal = goal_;
        const Leg leg = leg_;
        walk_to(*by, Leg::Aside, now);
        resume_ = {goal, leg};
        return true;
    }
    if (teacher_.stay_safe(feet(), kLookAhead)) {
        if (phase_ != Phase::Hold) say_.say("waiting for the teacher to pass");
        phase_ = Phase::Hold;
        phase_since_ = now;
        motor_->move = {0, 0};
        return true;
    }
    return dodge(now);
}

bool StepRunner::dodge(double now) {
    const auto delay = [this](const std::vector<glm::vec3>& w) { return door_delay(w); };
    auto aside = teacher_.aside_spot(feet(), kAsideNear, delay);
    if (!aside) aside = teacher_.aside_spot(feet(), kAsideFar, delay);
    if (aside) {
        say_.say("out of the teacher's way");
        walk_to(*aside, Leg::Aside, now);
        return true;
    }
    // Nowhere near is out of her sight for long: away from her, as from a chase.
    const auto away = teacher_.flee_spot(feet(), delay);
    if (!away) return false;
    say_.say("away from the teacher");
    walk_to(*away, Leg::Aside, now);
    return true;
}

void StepRunner::begin_flee(double now) {
    fleeing_ = true;
    flee_chosen_at_ = now;
    // With the prank done, out of the house is the best way to run, when she cannot cut it.
    if (step().kind == WalkStep::Kind::Exit && exit_spot_) {
        const auto way = engine_.navigation().path(feet(), *exit_spot_);
        if (teacher_.spare(way, door_delay(way)) >= 0.5f) {
            walk_to(*exit_spot_, Leg::Flee, now);
            return;
        }
    }
    const auto spot = teacher_.flee_spot(
        feet(), [this](const std::vector<glm::vec3>& w) { return door_delay(w); });
    if (!spot) {
        phase_ = Phase::Hold;
        until_ = now + kFleeRethink;
        motor_->move = {0, 0};
        return;
    }
    walk_to(*spot, Leg::Flee, now);
}

} // namespace app
