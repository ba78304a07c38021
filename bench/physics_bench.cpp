// The game's physics per frame: a closest-hit ray from the camera through a house of walls,
// and the fixed step with the player walking through it; and what a frame pays for each
// door resting in its zone far from the player, and for each walker with her sight ray.
#include "engine/Engine.h"
#include "engine/EngineClasses.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string num(float v) {
    return std::to_string(v);
}

std::string box(int n, glm::vec3 at, glm::vec3 size) {
    return R"(, { "name": "b)" + std::to_string(n) + R"(", "position": [)" + num(at.x) + "," +
           num(at.y) + "," + num(at.z) + R"(], "components": [ { "class": "Collider", "size": [)" +
           num(size.x) + "," + num(size.y) + "," + num(size.z) + "] } ] }";
}

// A closed door (its hinge swings it, its leaf blocks) standing in its zone, a trigger.
std::string far_door(int n, glm::vec3 at) {
    const std::string name = "door" + std::to_string(n);
    return R"(, { "name": ")" + name + R"(", "position": [)" + num(at.x) + "," + num(at.y) + "," +
           num(at.z) + R"(], "components": [
             { "class": "Animator", "clip": "door", "amount": 90, "speed": 180 } ],
           "children": [ { "name": "Leaf", "position": [0.4, 1, 0], "components": [
             { "class": "Collider", "size": [0.8, 2, 0.05], "dynamic": true } ] } ] },
         { "name": ")" +
           name + R"(_zone", "position": [)" + num(at.x + 0.4f) + ",1," + num(at.z) +
           R"(], "components": [
             { "class": "Collider", "size": [1.2, 2, 1.2], "is_trigger": true } ] })";
}

// A walker on the walkable mesh, her body a capsule the agent carries.
std::string walker(int n, glm::vec3 at) {
    return R"(, { "name": "walker)" + std::to_string(n) + R"(", "position": [)" + num(at.x) + "," +
           num(at.y) + "," + num(at.z) + R"(], "components": [
             { "class": "NavAgent", "speed": 1.5 },
             { "class": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.7,
               "center": [0, 0.85, 0], "dynamic": true } ] })";
}

// A 36 x 30 house of 3 m rooms on a floor, every other wall with a doorway, furniture in some
// rooms (a few hundred colliders), and the player in a room in the middle; `extra` added.
std::string house(const std::string& extra = "") {
    std::string objects = R"({ "name": "floor", "position": [18, -0.05, 15],
        "components": [ { "class": "Collider", "size": [36, 0.1, 30] } ] })";
    int n = 0;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 10; ++j) {
            const float x = 3.0f * static_cast<float>(i), z = 3.0f * static_cast<float>(j);
            const float span = (i + j) % 2 ? 3.0f : 1.8f;
            objects += box(n++, {x, 1.4f, z + 1.5f}, {0.1f, 2.8f, span});
            objects += box(n++, {x + 1.5f, 1.4f, z}, {3.6f - span, 2.8f, 0.1f});
            if ((i * 7 + j * 3) % 3 == 0)
                objects += box(n++, {x + 1.0f, 0.4f, z + 0.8f}, {0.8f, 0.8f, 0.5f});
        }
    objects += R"(, { "name": "Player", "position": [16.5, 0, 13.5],
        "children": [ { "name": "ViewCamera", "position": [0, 1.6, 0] } ],
        "components": [ { "class": "CharacterMotor" },
          { "class": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.7,
            "center": [0, 0.85, 0], "dynamic": true } ] })";
    return R"({ "objects": [ )" + objects + extra + " ] }";
}

struct House {
    std::unique_ptr<engine::Engine> engine;
    explicit House(const std::string& extra = "") {
        engine::register_engine_classes();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{});
        engine->adopt_scene(engine::load_scene_text(*engine, house(extra), "house.json", "house"));
    }
    std::size_t colliders() const {
        std::size_t n = 0;
        for (const engine::SceneObject* o : engine->scene().objects())
            n += o->get<engine::Collider>() != nullptr;
        return n;
    }
    engine::CharacterMotor& motor() {
        return *engine->scene().at_path("/Player")->get<engine::CharacterMotor>();
    }
};

void BM_RayCast(benchmark::State& state) {
    House house;
    engine::Physics& physics = house.engine->physics();
    // Looking round the room, slightly down, as a player does.
    std::vector<glm::vec3> looks;
    for (int k = 0; k < 32; ++k) {
        const float yaw = 0.196f * static_cast<float>(k);
        looks.push_back(glm::normalize(glm::vec3(std::sin(yaw), -0.15f, std::cos(yaw))));
    }
    const glm::vec3 eye{16.5f, 1.6f, 13.5f};
    std::size_t k = 0, hits = 0;
    for (auto _ : state) {
        auto hit = physics.raycast(eye, looks[k++ % looks.size()]);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["colliders"] = static_cast<double>(house.colliders());
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(k);
}
BENCHMARK(BM_RayCast);

void BM_FixedStep(benchmark::State& state) {
    House house;
    engine::Physics& physics = house.engine->physics();
    engine::CharacterMotor& motor = house.motor();
    motor.move = {0, 1};
    int k = 0;
    for (auto _ : state) {
        // To and fro across the room, 2 m each way.
        motor.set_view((k++ + 20) / 40 % 2 ? 270.0f : 90.0f, 0);
        physics.step(0.02);
    }
}
BENCHMARK(BM_FixedStep);

// A frame of the house with the player standing still, plus `doors` closed doors in their
// zones along the far wall and `walkers` walking to and fro across rooms at the front, each
// casting her sight ray (10 m) every frame. The cost of one more of either is the slope.
void BM_FrameExtras(benchmark::State& state) {
    const auto doors = static_cast<int>(state.range(0));
    const auto walkers = static_cast<int>(state.range(1));
    std::string extra;
    for (int d = 0; d < doors; ++d)
        extra += far_door(d, {1.2f + 1.1f * static_cast<float>(d % 30), 0,
                              29.2f - 1.5f * static_cast<float>(d / 30)});
    std::vector<std::pair<glm::vec3, glm::vec3>> ends; // each walker's two ends
    for (int w = 0; w < walkers; ++w) {
        const float x = 3.0f * static_cast<float>(w % 12);
        ends.push_back({{x + 0.6f, 0, 0.6f}, {x + 2.4f, 0, 2.4f}});
        extra += walker(w, ends.back().first);
    }
    House house(extra);
    engine::Engine& e = *house.engine;
    std::vector<engine::NavAgent*> agents;
    for (int w = 0; w < walkers; ++w)
        agents.push_back(e.scene().at_path("/walker" + std::to_string(w))->get<engine::NavAgent>());
    std::vector<int> heading(agents.size(), 1);
    constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 60;
    e.run_frame(kFrame);
    std::int64_t walking = 0, frames = 0;
    for (auto _ : state) {
        for (std::size_t w = 0; w < agents.size(); ++w) {
            engine::NavAgent& agent = *agents[w];
            if (!agent.has_path() || agent.remaining_distance() < 0.1f) {
                heading[w] = 1 - heading[w];
                agent.set_destination(heading[w] ? ends[w].second : ends[w].first);
            }
            walking += agent.has_path();
            const engine::SceneObject& body = agent.object();
            auto hit =
                e.physics().raycast(body.position() + glm::vec3(0, 1.6f, 0), body.forward(), 10);
            benchmark::DoNotOptimize(hit);
        }
        e.run_frame(kFrame);
        ++frames;
    }
    state.counters["walking"] =
        walkers ? static_cast<double>(walking) / static_cast<double>(frames * walkers) : 0;
}
BENCHMARK(BM_FrameExtras)
    ->ArgNames({"doors", "walkers"})
    ->Args({0, 0})
    ->Args({60, 0})
    ->Args({0, 4})
    ->Unit(benchmark::kMicrosecond);

} // namespace
