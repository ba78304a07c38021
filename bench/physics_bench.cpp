// The game's physics per frame: a closest-hit ray from the camera through a house of walls,
// and the fixed step with the player walking through it.
#include "engine/Engine.h"
#include "engine/EngineClasses.h"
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

// A 36 x 30 house of 3 m rooms on a floor, every other wall with a doorway, furniture in some
// rooms (a few hundred colliders), and the player in a room in the middle.
std::string house() {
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
    return R"({ "objects": [ )" + objects + " ] }";
}

struct House {
    std::unique_ptr<engine::Engine> engine;
    House() {
        engine::register_engine_classes();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{});
        engine->adopt_scene(engine::load_scene_text(*engine, house(), "house.json", "house"));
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

} // namespace
