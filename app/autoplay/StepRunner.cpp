/*
 * Drives one level as a state machine: tick() checks for an end, refreshes what is known of the
 * teacher, then runs the current phase. A step goes from Start, which picks a spot and sets off,
 * through walking and aiming to a press, and Await moves on to the next step once the press shows
 * its effect. Interruptions such as a star, a failed aim or a chase lead back to Start, which
 * plans afresh from where the player then stands. pressed_at_ carries over such breaks, so a press
 * already made is waited for and not repeated.
 */
#include "app/autoplay/StepRunner.h"

#include "app/autoplay/Aiming.h"
#include "app/autoplay/Controls.h"
#include "app/autoplay/Pacing.h"
#include "app/autoplay/Stars.h"
#include "app/walker/ViewSpot.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Ui.h"
#include "game/interaction/camera_raycast.h"
#include "game/level/level_handeling.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace app {

using namespace pacing;
namespace {

engine::SceneObject& shown_player(const engine::Engine& engine) {
    engine::SceneObject* p = engine.scene().find_with_tag("Player");
    if (!p) throw std::runtime_error("no player is shown");
    return *p;
}

} // namespace

// The engine, walkthrough and narrator are held by reference and must outlive the runner. player_
// is declared before teacher_, which is built from it; members are set up in that order, so it
// must stay.
StepRunner::StepRunner(engine::Engine& engine, const Walkthrough& walkthrough, const Narrator& say)
    : engine_(engine), walkthrough_(walkthrough), say_(say), player_(&shown_player(engine)),
      teacher_(engine, *player_), action_(engine.scene(), "DoorControl", "door_open_close") {
    motor_ = player_->get<engine::CharacterMotor>();
    if (const auto* info = engine::classes().find("DoorControl")) control_ = player_->get(*info);
    if (!motor_ || !control_)
        throw std::runtime_error(player_->path() + " has no CharacterMotor or no DoorControl");
    doors_ = find_doorways(engine.scene());
    star_objects_ = star_objects(engine.scene());
    // Checked up front so that a bad path fails before play starts, and so that start_step() can
    // use the object it looks up without a null test. Exit steps are excused: they find their goal
    // by tag.
    for (const WalkStep& s : walkthrough_.steps)
        if (s.kind != WalkStep::Kind::Exit && !engine.scene().at_path(s.path))
            throw std::runtime_error(walkthrough_.file + ": step " + std::to_string(s.number) +
                                     ": " + s.path + " names no object in the scene");
    // Reads the first step, so the walkthrough must not be empty.
    reach_ = step().reach;
}

glm::vec3 StepRunner::feet() const {
    return player_->position();
}

// Without a view camera the eye is taken to be 1.6 m above the feet.
glm::vec3 StepRunner::eye() const {
    const engine::SceneObject* cam = motor_->view_camera();
    return cam ? cam->position() : feet() + glm::vec3(0, 1.6f, 0);
}

bool StepRunner::button_live() const {
    return action_.live() != nullptr;
}

bool StepRunner::any_zone_entered() const {
    for (const Doorway& d : doors_)
        if (flag(*d.enter, *control_)) return true;
    return false;
}

bool StepRunner::shut(const Doorway& d) const {
    return !flag(*d.open, *control_);
}

std::string StepRunner::where() const {
    const glm::vec3 p = feet();
    char s[96];
    std::snprintf(s, sizeof s, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return s;
}

// Empty when there is no level manager; callers compare this text before and after a press.
std::string StepRunner::hint_line() const {
    auto* manager = n_level_handeling::level_handeling::Instance;
    return manager ? manager->inst_string : std::string();
}

LevelEnd StepRunner::stuck(const std::string& what) const {
    return {LevelEnd::Kind::Stuck,
            "stuck at step " + std::to_string(step().number) + " near " + where() + ": " + what};
}

// Matches by the zone object's name, not its path. Null means the step is no Zone step or its zone
// belongs to no known door.
const Doorway* StepRunner::zone_of_step() const {
    if (step().kind != WalkStep::Kind::Zone) return nullptr;
    const engine::SceneObject* zone = engine_.scene().at_path(step().path);
    for (const Doorway& d : doors_)
        if (zone && d.name == zone->name()) return &d;
    return nullptr;
}

// Each shut door whose leaf the way crosses adds 0.8 s, so two make 1.6 s; open doors cost
// nothing.
double StepRunner::door_delay(const std::vector<glm::vec3>& way) const {
    double late = 0;
    for (const Doorway& d : doors_)
        if (shut(d) && way_crosses(way, d.leaf_a, d.leaf_b)) late += kDoorLoss;
    return late;
}

void StepRunner::look_at(glm::vec3 target) {
    const ViewAngles v = view_angles(eye(), target);
    motor_->set_view(v.yaw, v.pitch);
}

// Looks for ground from which the target can be seen and pressed, near the feet. Nothing is
// returned when no spot passes both the view test and the conditions in q.allowed.
std::optional<glm::vec3> StepRunner::aim_spot(const engine::SceneObject& target,
                                              float reach) const {
    const engine::Navigation& nav = engine_.navigation();
    ViewQuery q;
    q.target = collider_centre(target);
    q.target_object = &target;
    q.player = player_;
    q.eye_offset = eye() - feet();
    q.close_to = feet();
    q.reach = reach;
    const glm::vec3 from = feet();
    // Not in a door's zone: there the button opens the door instead.
    q.allowed = [this, &nav, from](glm::vec3 spot) {
        // A spot within 0.5 m of one where the aim already failed would likely fail again.
        for (glm::vec3 failed : failed_spots_)
            if (glm::distance(failed, spot) < 0.5f) return false;
        for (const Doorway& d : doors_)
            if (in_box(spot, d.zone_min, d.zone_max, kCapsule + 0.1f)) return false;
        const auto way = nav.path(from, spot);
        // A path may stop short of the spot, so its last corner must lie within 0.3 m of it.
        return !way.empty() && glm::distance(way.back(), spot) < 0.3f;
    };
    return find_view_spot(nav, engine_.physics(), q);
}

// Picks the star that adds the least walking on the way to the goal. If the direct way is 10 m,
// and it is 4 m to the star's spot and 8 m on from there, the cost is 2 m, under the default limit
// of 4. Sets star_ along with the returned spot.
std::optional<glm::vec3> StepRunner::star_detour(glm::vec3 goal) {
    const engine::Navigation& nav = engine_.navigation();
    const glm::vec3 from = feet();
    const float direct = way_length(nav.path(from, goal));
    std::optional<glm::vec3> best;
    float best_cost = detour_limit;
    for (engine::SceneObject* s : stars_left(star_objects_)) {
        if (passed_stars_.count(s)) continue;
        const glm::vec3 centre = collider_centre(*s);
        // A cheap test ahead of the costly view search. With a direct way of 10 m and a limit of
        // 4, a star over 14 m from the feet and over 6 m from the goal is dropped.
        if (glm::distance(centre, from) > direct + detour_limit &&
            glm::distance(centre, goal) > detour_limit + 2)
            continue;
        ViewQuery q;
        q.target = centre;
        q.target_object = s;
        q.player = player_;
        q.eye_offset = eye() - from;
        q.close_to = from;
        q.reach = star_reach;
        const auto spot = find_view_spot(nav, engine_.physics(), q);
        if (!spot) {
            // No ground sees this star, so it is not tried again. One that merely has no full path
            // now stays a candidate for later calls.
            passed_stars_.insert(s);
            continue;
        }
        const auto there = nav.path(from, *spot);
        if (there.empty() || glm::distance(there.back(), *spot) > 0.3f) continue;
        const float cost = way_length(there) + way_length(nav.path(*spot, goal)) - direct;
        if (cost < best_cost) {
            best_cost = cost;
            best = spot;
            star_ = s;
        }
    }
    return best;
}

// Sets off for the step's spot, then may swap that walk for one to a star. The step's own walk is
// not lost: after the star the phase returns to Start, which plans it again.
void StepRunner::go(glm::vec3 spot, const std::string& line, double now) {
    walk_to(spot, Leg::Step, now);
    // said_ holds the step's index plus one, so 0 means none told yet. A step started again after
    // a star or a chase is not announced twice.
    if (said_ != index_ + 1) {
        said_ = index_ + 1;
        say_.say(line + " (" + metres(way_length(way_)) + ")");
    }
    // Stars are only looked for where nobody is after her.
    if (step().kind == WalkStep::Kind::Zone || fleeing_) return;
    if (auto star = star_detour(spot)) walk_to(*star, Leg::Star, now);
}

// Plans the current step from where the player stands, so it can be run any number of times for
// one step. An end is returned only when the step cannot be done.
std::optional<LevelEnd> StepRunner::start_step(double now) {
    phase_since_ = now;
    if (pressed_at_ >= 0) { // run off after the press: its effect may be done by now
        phase_ = Phase::Await;
        return std::nullopt;
    }
    const engine::Scene& scene = engine_.scene();
    switch (step().kind) {
    case WalkStep::Kind::Use: {
        target_ = scene.at_path(step().path);
        if (!target_->active()) return stuck(step().path + " is not there");
        const auto spot = aim_spot(*target_, reach_);
        if (!spot)
            return stuck("no spot of the walkable ground sees " + step().path + " within " +
                         metres(reach_));
        go(*spot, "walk to " + step().path, now);
        return std::nullopt;
    }
    case WalkStep::Kind::Zone: {
        const Doorway* d = zone_of_step();
        const engine::SceneObject* zone = scene.at_path(step().path);
        // A door's zone is entered at the middle of its box, lowered to the box's floor so that
        // the nearest walkable point is sought at foot height. A zone without a door offers only
        // its object's position.
        const glm::vec3 centre = d ? (d->zone_min + d->zone_max) * 0.5f : zone->position();
        const glm::vec3 floor = d ? glm::vec3(centre.x, d->zone_min.y, centre.z) : centre;
        const auto spot = engine_.navigation().nearest(floor);
        if (!spot) return stuck("no walkable ground in " + step().path);
        go(*spot, "walk into " + step().path, now);
        return std::nullopt;
    }
    case WalkStep::Kind::Exit: {
        const engine::SceneObject* exit = nullptr;
        // Takes the exit nearest in a straight line, not by walking distance.
        for (const engine::SceneObject* o : scene.find_all_with_tag("exit_point"))
            if (!exit ||
                glm::distance(o->position(), feet()) < glm::distance(exit->position(), feet()))
                exit = o;
        if (!exit) return stuck("no exit");
        const auto spot = engine_.navigation().nearest(collider_centre(*exit));
        if (!spot) return stuck("no walkable ground at the exit " + exit->path());
        exit_spot_ = spot;
        go(*spot, "walk to the exit " + exit->path(), now);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// Stands still with the view on the chosen point until the press can work, or gives up on this
// spot after kAimFor seconds.
std::optional<LevelEnd> StepRunner::aim_frame(double now) {
    motor_->move = {0, 0};
    look_at(aim_at_);
    const engine::SceneObject* cam = motor_->view_camera();
    const auto hit = engine_.physics().raycast(eye(), cam ? cam->forward() : player_->forward());
    // Tests what the camera really faces, not the angle asked for, so something in between holds
    // back the press.
    const bool on_target = hit && within(hit->object, target_);
    // The button must be live for this target: inside a door's zone a press would go to the door,
    // so any entered zone blocks it.
    if (now - phase_since_ > 0.02 && on_target && button_live() && !any_zone_entered()) {
        // Must be read before the press, as step_done() looks for a change from this text.
        hint_before_ = hint_line();
        // The verb serves only the narrated line; it is read before the press, which may change
        // what the hand holds.
        std::string verb = door_clip(target_) ? "open" : "pick up";
        if (const auto* hand = engine::classes().find("DoorControl")->field("anim_hand")) {
            const auto held = hand->get_objects(control_);
            if (!held.empty())
                for (const engine::SceneObject* item : held.front()->children())
                    if (item->active()) verb = "use " + item->name();
        }
        action_.press();
        pressed_at_ = now;
        say_.say("press: " + verb);
        phase_ = Phase::Await;
        return std::nullopt;
    }
    if (now - phase_since_ > kAimFor) {
        if (++aim_tries_ >= kAimTries)
            return stuck("the button did not go live aiming at " + step().path);
        failed_spots_.push_back(feet()); // from another spot, a little nearer
        // From 1.8 m the tries use 1.8, 1.62, 1.46 and 1.31 m; the fourth failure ends the run.
        reach_ = std::max(0.8f, reach_ * 0.9f);
        phase_ = Phase::Start;
    }
    return std::nullopt;
}

// A door is judged by time, as its hint need not change: a clip with amount 90 and speed 180 is
// done 0.6 s after the press. Anything else is done when the hint line differs from the one before
// the press.
bool StepRunner::step_done(double now) const {
    if (step().kind == WalkStep::Kind::Use && target_)
        if (const engine::Animator* door = door_clip(target_))
            return now >= pressed_at_ + std::abs(door->amount) / door->speed + 0.1;
    return hint_line() != hint_before_;
}

std::optional<LevelEnd> StepRunner::await_frame(double now) {
    motor_->move = {0, 0};
    if (step_done(now)) {
        const std::string line = hint_line();
        say_.say(line != hint_before_ ? "done: \"" + line + "\"" : "done");
        ++index_;
        // Back to "no press pending"; otherwise start_step() would go straight to Await for the
        // new step.
        pressed_at_ = -1;
        aim_tries_ = 0;
        blocked_ = 0;
        failed_spots_.clear();
        // Reads the step just moved to, so a pressed step must have another after it, such as the
        // exit.
        reach_ = step().reach;
        step_since_ = now;
        phase_ = Phase::Start;
        return std::nullopt;
    }
    if (now - pressed_at_ > kAwaitFor)
        return stuck("the press showed nothing for " + std::to_string(static_cast<int>(kAwaitFor)) +
                     " s");
    return std::nullopt;
}

std::optional<LevelEnd> StepRunner::tick(double now, double dt) {
    // Both being caught and leaving take the player off the level, so a live char_caught is looked
    // for first; otherwise a catch during the exit step would count as an exit.
    if (!player_->active()) {
        if (const auto* caught = engine::classes().find("char_caught"))
            for (const engine::Component* c : engine_.scene().components_of(*caught))
                if (c->is_live()) return LevelEnd{LevelEnd::Kind::Caught, "caught"};
        if (step().kind == WalkStep::Kind::Exit) return LevelEnd{LevelEnd::Kind::Exited, {}};
        return stuck("the player was taken off the level");
    }
    // Zero stands for a clock not yet started; later steps get theirs in await_frame().
    if (step_since_ == 0) step_since_ = now;
    if (now - step_since_ > step_limit)
        return stuck("the step took over " + std::to_string(static_cast<int>(step_limit)) + " s");

    // Comes before the chase and sight tests below, which rely on this frame's state.
    teacher_.refresh(now);
    if (teacher_.chasing() && !fleeing_) {
        say_.say("seen by the teacher, running");
        begin_flee(now);
    } else if (!teacher_.chasing() && fleeing_) {
        fleeing_ = false;
        say_.say("the teacher gave up");
        // Start resumes the interrupted step from the new position, or goes to Await if its press
        // was already made.
        phase_ = Phase::Start;
    }
    // Standing where she will soon look: out of her way first.
    const bool standing = phase_ == Phase::Clear || phase_ == Phase::Aim ||
                          phase_ == Phase::Await || phase_ == Phase::Star;
    if (!fleeing_ && standing && teacher_.present() && now - watched_at_ >= kWatchEvery) {
        watched_at_ = now;
        // A successful dodge ends the frame here, so the old phase does not also set the input.
        if (!teacher_.stay_safe(feet(), kStandAhead) && dodge(now)) return std::nullopt;
    }

    switch (phase_) {
    case Phase::Start:
        return start_step(now);
    case Phase::Walk:
        return walk_frame(now, dt);
    case Phase::Swing:
        motor_->move = {0, 0};
        if (now >= until_) {
            const glm::vec3 goal = goal_;
            const Leg leg = leg_;
            walk_to(goal, leg, now);
        }
        return std::nullopt;
    case Phase::Clear:
        // The aim ray keeps every flag it raised until it sees something untagged: look
        // at the floor first, so the press does only this target's step.
        motor_->move = {0, 0};
        motor_->set_view(motor_->yaw(), -85);
        // Moves on once is_ray is down, or after 0.3 s at the latest, so a flag that stays up
        // cannot hold the step here.
        if (const auto* ray = motor_->view_camera()->get<game::camera_raycast>();
            !ray || !ray->is_ray || now - phase_since_ > 0.3) {
            aim_at_ = aim_point(engine_.physics(), eye(), *target_);
            phase_ = Phase::Aim;
            phase_since_ = now;
        }
        return std::nullopt;
    case Phase::Aim:
        return aim_frame(now);
    case Phase::Await:
        return await_frame(now);
    case Phase::Star:
        motor_->move = {0, 0};
        if (star_) look_at(collider_centre(*star_));
        // The tag goes when the star is collected; after 0.5 s the try is dropped.
        if (!star_ || star_->tag() != "stars" || now - phase_since_ > 0.5) {
            if (star_ && star_->tag() != "stars")
                say_.say("star picked up (" + std::to_string(game::camera_raycast::i_stars) + ")");
            // Marked in both cases, so a star that could not be taken does not draw the player
            // back again and again.
            passed_stars_.insert(star_);
            star_ = nullptr;
            phase_ = Phase::Start;
        }
        return std::nullopt;
    case Phase::Hold:
        motor_->move = {0, 0};
        // In a chase the wait ends at until_ with a new choice of where to run. Otherwise the way
        // to the walker's spot is measured afresh every 0.25 s, and walking resumes once its next
        // 3 s are out of her sight.
        if (fleeing_) {
            if (now >= until_) begin_flee(now);
        } else if (now - watched_at_ >= kRethinkHold) {
            watched_at_ = now;
            way_ = engine_.navigation().path(feet(), walker_.spot());
            if (teacher_.way_safe(way_, kLookAhead)) {
                phase_ = Phase::Walk;
                phase_since_ = now;
                progress_at_ = now;
            } else {
                evade(now);
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace app
