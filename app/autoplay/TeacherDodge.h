// Keeping away from the teacher. Her patrol walkers walk a loop of waypoints and look ahead
// along their way (a sight line from her eyes up to the first solid thing); so where she
// will be and where she will look in the next seconds can be told from the scene: whether
// a walk or a wait is safe, where to step aside, and, once she gives chase, where to run to
// be reached before her and far enough for her to give up.
#pragma once

#include "app/autoplay/SightGeometry.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine {
class Component;
class Engine;
class NavAgent;
class SceneObject;
struct FieldInfo;
} // namespace engine

namespace app {

class TeacherDodge {
public:
    // Seconds lost at the shut doors of a way.
    using DoorDelay = std::function<double(const std::vector<glm::vec3>&)>;

    TeacherDodge(engine::Engine& engine, const engine::SceneObject& player);

    // Reads the walkers of this frame; where they are heading, every tenth of a second.
    void refresh(double now);
    bool present() const { return !watches_.empty(); }
    bool chasing() const { return chasing_; }
    const std::vector<glm::vec3>& walkers() const { return walkers_; }

    // Whether she sees a player standing at `p`, `t` seconds from now.
    bool sees(glm::vec3 p, double t) const;
    // Whether the player, walking the way from now at runner_speed (`delay` seconds late)
    // and then standing at its end, stays unseen for `horizon` seconds.
    bool way_safe(const std::vector<glm::vec3>& way, double horizon, double delay = 0) const;
    bool stay_safe(glm::vec3 p, double horizon) const { return way_safe({p}, horizon); }

    // A spot near by where the player can go and then stand unseen for a while.
    std::optional<glm::vec3> aside_spot(glm::vec3 feet, float within, const DoorDelay& delay) const;
    // A spot to go by on the way to `goal` so that the whole way, as far as `horizon`
    // seconds, stays out of her sight; the shortest such.
    std::optional<glm::vec3> bypass(glm::vec3 feet, glm::vec3 goal, double horizon,
                                    const DoorDelay& delay) const;
    // A spot to run to from a chase: reached before her, far from her.
    std::optional<glm::vec3> flee_spot(glm::vec3 feet, const DoorDelay& delay) const;
    // spare_along for the nearest of her walkers.
    float spare(const std::vector<glm::vec3>& way, double delay) const;

    float runner_speed = 2.5f;
    float margin = 0.4f; // metres kept from her sight lines

private:
    struct Watch {
        const engine::Component* walker;
        const engine::FieldInfo* detected; // the class's is_player_detected
        const engine::FieldInfo* path;
        const engine::FieldInfo* current;
        const engine::FieldInfo* started;
        const engine::FieldInfo* reach;
        const engine::NavAgent* agent;
        const engine::Component* eyes; // her madam_raycast, when she has one
    };
    struct Foresight {
        std::vector<glm::vec3> route; // from where she stands, the way she will walk
        Legs legs;                    // of the route, once it is worked out
        float speed = 0;
        glm::vec3 heading = {0, 0, 1}; // while she stands
        glm::vec3 eye_lift = {0, 1.55f, 0};
        float reach = 0; // of her sight; 0: she sees nothing
        // Her waypoints as they stood, the one she heads for and how near counts as reached
        // there: the way on from them is worked out when a question first needs it.
        std::vector<glm::vec3> waypoints;
        std::int64_t next = 0;
        float reached_within = 0.5f;
        bool routed = true;
    };

    const std::vector<glm::vec3>& candidates() const;
    // What she is doing now.
    void foresee(const Watch& w, Foresight& f) const;
    // Her way from there, round her loop, far enough for a look ahead.
    void route(Foresight& f) const;

    engine::Engine& engine_;
    const engine::SceneObject& player_;
    // Gathered once: a scene makes no behaviours later, it only switches them on and off.
    std::vector<Watch> watches_;
    mutable std::vector<Foresight> foresight_; // routed as questions need
    double foreseen_at_ = -1, now_ = 0;
    std::vector<glm::vec3> walkers_;
    bool chasing_ = false;
    mutable std::vector<glm::vec3> candidates_;
};

} // namespace app
