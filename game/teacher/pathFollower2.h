// A walker that moves straight at each waypoint without the walkable mesh, loops, and
// freezes for 15 s when the player bumps into it (every such walker at once: the speed is
// shared by the class).
#pragma once

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace game {

class pathFollower2 : public engine::Behaviour {
    ENGINE_CLASS(pathFollower2)
public:
    static void bind(engine::ClassBuilder<pathFollower2>& c);

    static float speed;

    void start() override;
    void update() override;
    void on_collision_enter(engine::Collider& other) override;

    engine::SceneObject* walk_char = nullptr;
    engine::SceneObject* sit_char = nullptr;
    std::vector<engine::SceneObject*> path;
    float reachDistance = 0.5f;
    std::int32_t currentPoint = 0;
    bool is_last_cut_scene = false;

private:
    void char_walk();
};

} // namespace game
