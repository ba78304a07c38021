// The scene's colliders mirrored into a Bullet collision world, and the shape queries the
// physics step is built from: rays, capsule sweeps and contacts. Bullet stays in the .cpp.
#pragma once

#include "engine/physics/Physics.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class Scene;
class SceneObject;

// An upright capsule by the heights of its lowest and highest points above where it stands.
struct Capsule {
    float radius = 0.5f;
    float bottom = 0.0f;
    float top = 2.0f;
};

struct SweepHit {
    float distance = 0;           // travelled along the sweep before touching
    glm::vec3 normal = {0, 1, 0}; // out of the surface met
    glm::vec3 point = {0, 0, 0};  // where they touch
    int collider = -1;
};

// A box of space, lowest and highest corners.
struct Box {
    glm::vec3 lo{0}, hi{0};
    bool empty = true;
    void add(glm::vec3 a, glm::vec3 b);
};

struct Contact {
    int collider = -1;
    glm::vec3 normal = {0, 1, 0}; // out of the collider, towards the shape tested
    float depth = 0;              // how far they overlap
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void load(Scene& scene);
    void unload();
    // Every collider to where its object stands now, in the world only while it is live, with
    // its own fields (centre, size, ...) as they are. Only the objects the scene lists as
    // changed are looked at: nothing moved, nothing done.
    void sync();
    // The same for the colliders of `root` and below it only.
    void sync_below(const SceneObject& root);
    // Between steps: lets the broadphase rebalance what moved.
    void tidy();

    // Colliders by scene order; the queries name them by this index.
    Collider& collider(int index) const;
    bool in_play(int index) const;   // live at the last sync
    bool is_moving(int index) const; // one of moving()
    int size() const;
    // The colliders placed, reshaped, or put in or out of the world since the last call.
    void take_changed(std::vector<int>& out);
    // Those marked dynamic or carried by a motor or a navigation agent, ascending.
    const std::vector<int>& moving() const;

    // What a result worked out from the colliders in a box of space may be kept for: the box
    // the queries looked into, recorded between begin_record and end_record, and a watch on
    // it, disturbed once any collider is placed, reshaped, or put in or out of the world
    // within reach of it. Watches are numbered from 0 and go with the scene.
    void begin_record();
    Box end_record();
    int add_watch();
    void arm_watch(int watch, const Box& box);
    bool watch_holds(int watch) const; // armed and not disturbed

    // The nearest solid collider along the ray within `length` (direction normalised). Skips
    // colliders on `ignore` and below it, those holding the origin, and with `skip_end`
    // those holding the ray's end. `normal`, when given, receives the surface's normal.
    std::optional<RayHit> ray(glm::vec3 origin, glm::vec3 direction, float length,
                              const SceneObject* ignore, bool skip_end,
                              glm::vec3* normal = nullptr);
    // The first solid collider the capsule meets moving from `from` to `to` (those of `ignore`
    // and below it left out, as in the other capsule queries).
    std::optional<SweepHit> sweep(const Capsule& capsule, glm::vec3 from, glm::vec3 to,
                                  const SceneObject* ignore);
    // The solid colliders the capsule at `at` overlaps by more than about `min_depth`.
    void capsule_contacts(const Capsule& capsule, glm::vec3 at, const SceneObject* ignore,
                          float min_depth, std::vector<Contact>& out);
    // The solid colliders the capsule at `at` touches: yes or no, no depth.
    void capsule_touches(const Capsule& capsule, glm::vec3 at, const SceneObject* ignore,
                         std::vector<int>& out);
    // The colliders in play that collider `index` overlaps (or only the triggers among them),
    // other than those of its own object, its parents and its children.
    void collider_contacts(int index, bool triggers_only, std::vector<Contact>& out);
    // Those in play that collider `index` touches and could make a trigger pair with: one of
    // the two a trigger, one of them moving; not of its own object, parents or children.
    void trigger_partners(int index, std::vector<int>& out);

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace engine
