// Plays one level's walkthrough with the player's own controls, frame by frame: walks the
// walkable mesh, opens the shut doors on its way, aims at each thing and presses the action
// button, takes the stars it passes, keeps out of the teacher's sight and outruns her when
// she gives chase, and leaves by an exit.
#pragma once

#include "app/autoplay/Controls.h"
#include "app/autoplay/Doorways.h"
#include "app/autoplay/Narrator.h"
#include "app/autoplay/TeacherDodge.h"
#include "app/autoplay/Walkthrough.h"
#include "app/walker/PlayerWalker.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class CharacterMotor;
class Component;
class Engine;
class SceneObject;
} // namespace engine

namespace app {

struct LevelEnd {
    enum class Kind { Exited, Caught, Stuck };
    Kind kind = Kind::Stuck;
    std::string why; // Stuck: where and at what
};

class StepRunner {
public:
    // The player must be shown. Throws std::runtime_error when a step names no object.
    StepRunner(engine::Engine& engine, const Walkthrough& walkthrough, const Narrator& say);

    // Sets this frame's input; call before every frame. An end once the level has one.
    std::optional<LevelEnd> tick(double now, double dt);

    float detour_limit = 4.0f; // metres out of the way for a star
    float star_reach = 1.8f;   // eye to a star's centre when taking it
    double step_limit = 150;   // seconds a step may take before the run is stuck

private:
    enum class Phase { Start, Walk, Swing, Clear, Aim, Await, Star, Hold };
    enum class Leg { Step, Star, Aside, Flee, StepOut };

    const WalkStep& step() const { return walkthrough_.steps[index_]; }
    glm::vec3 feet() const;
    glm::vec3 eye() const;
    bool button_live() const;
    bool any_zone_entered() const;
    std::string where() const;
    std::string hint_line() const; // the hint line the level types
    LevelEnd stuck(const std::string& what) const;

    std::optional<LevelEnd> start_step(double now);
    void walk_to(glm::vec3 goal, Leg leg, double now);
    // The step's own walk, told once, by way of a star when one is near the way.
    void go(glm::vec3 spot, const std::string& line, double now);
    std::optional<LevelEnd> walk_frame(double now, double dt);
    bool door_frame(double now, double dt);
    void find_crossings(); // of way_ with the doors' doorways, into crossed_
    bool star_frame(double now);
    void arrived(double now);
    std::optional<LevelEnd> aim_frame(double now);
    std::optional<LevelEnd> await_frame(double now);
    void begin_flee(double now);
    // Her sight is on the way ahead: a way round her, or a wait, or out of her way.
    bool evade(double now);
    // Somewhere out of her way, when there is such a spot.
    bool dodge(double now);
    void look_at(glm::vec3 target);
    bool step_done(double now) const;
    std::optional<glm::vec3> aim_spot(const engine::SceneObject& target, float reach) const;
    std::optional<glm::vec3> star_detour(glm::vec3 goal);
    double door_delay(const std::vector<glm::vec3>& way) const;
    bool shut(const Doorway& d) const;
    const Doorway* zone_of_step() const;

    engine::Engine& engine_;
    const Walkthrough& walkthrough_;
    const Narrator& say_;
    engine::SceneObject* player_ = nullptr;
    engine::CharacterMotor* motor_ = nullptr;
    engine::Component* control_ = nullptr; // DoorControl
    std::vector<Doorway> doors_;
    TeacherDodge teacher_;
    BoundControl action_; // the action button
    PlayerWalker walker_;

    std::size_t index_ = 0;
    Phase phase_ = Phase::Start;
    Leg leg_ = Leg::Step;
    glm::vec3 goal_ = {0, 0, 0};
    std::optional<glm::vec3> exit_spot_;
    std::optional<std::pair<glm::vec3, Leg>> resume_; // where a way round her goes on to
    std::vector<glm::vec3> way_; // from the feet to the goal, refreshed as it goes
    double way_at_ = -1;
    std::vector<glm::vec3> crossed_way_;    // the way `crossed_` is for
    std::vector<bool> crossed_;             // by door
    engine::SceneObject* target_ = nullptr; // of a Use step
    std::vector<engine::SceneObject*> star_objects_;
    engine::SceneObject* star_ = nullptr;
    std::set<const engine::SceneObject*> passed_stars_;
    double phase_since_ = 0, step_since_ = 0, until_ = 0, held_for_ = 0, stars_at_ = -1;
    double pressed_at_ = -1, watched_at_ = -1;
    std::string hint_before_;
    int aim_tries_ = 0, blocked_ = 0;
    glm::vec3 aim_at_ = {0, 0, 0};
    std::vector<glm::vec3> failed_spots_; // where the aim did not take
    float reach_ = 1.8f;
    bool fleeing_ = false;
    double flee_chosen_at_ = -1;
    double best_left_ = 0, progress_at_ = 0;
    std::size_t said_ = 0; // 1 + the step whose walk was told
};

} // namespace app
