// Walkers on small scenes without walkable ground: agents don't move, so the tests place the
// teacher on her waypoints themselves and read what she did.
#pragma once

#include "GameFixture.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"

#include <string>

namespace testing_support {

struct WalkerFixture : GameFixture {
    // /Path with waypoint i at (10 i, 0, 0).
    static Json waypoints(int n) {
        Json points = Json::array();
        for (int i = 0; i < n; ++i)
            points.push_back({{"name", "p" + std::to_string(i)}, {"position", {10.0 * i, 0, 0}}});
        return object("Path", {}, points);
    }
    static Json path_refs(int n) {
        Json refs = Json::array();
        for (int i = 0; i < n; ++i)
            refs.push_back("/Path/p" + std::to_string(i));
        return refs;
    }
    // /Teacher with an animator, an agent and the walker; far from every waypoint until a test
    // moves her.
    static Json teacher_with(const Json& walker) {
        return {{"name", "Teacher"},
                {"position", {0, 0, 50}},
                {"components", {{{"class", "Animator"}}, {{"class", "NavAgent"}}, walker}}};
    }

    engine::SceneObject& teacher() { return at("/Teacher"); }
    engine::NavAgent& agent() { return get<engine::NavAgent>("/Teacher"); }
    bool flag(const char* name) { return get<engine::Animator>("/Teacher").get_bool(name); }
    // Puts her on waypoint `point`, so the next frame counts it reached.
    void reach(std::int32_t point) {
        teacher().set_position({10.0f * static_cast<float>(point), 0, 0});
        frames(1);
    }
};

} // namespace testing_support
