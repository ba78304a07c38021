// One frame of play on the real house: mode 1 level 2 with the teacher patrolling the
// first floor (her sight ray, her agent), the player's aim ray, the fixed step with the
// player's capsule and the trigger volumes, the behaviours and the delayed calls.
#include "app/autoplay/Controls.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterMotor.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 60;

struct Level2 {
    std::unique_ptr<engine::Engine> engine;
    engine::CharacterMotor* motor = nullptr;
    bool ready = false;

    Level2() {
        engine::classes().reset_statics();
        engine = app::make_engine({});
        engine->profile().set_int("SelectMode", 1);
        engine->profile().set_int("SelectLevel", 2);
        engine->load_scene_now("game_play");
        const engine::Scene& scene = engine->scene();
        // Through the instruction panel and the intro as a player would.
        const app::BoundControl ok(scene, "playUI", "press_ok");
        for (int i = 0; i < 60 * 10 && !ok.live(); ++i)
            engine->run_frame(kFrame);
        if (!ok.press()) return;
        engine->run_frame(kFrame);
        if (!app::BoundControl(scene, "level_handeling", "ShowPlayer").press()) return;
        for (int i = 0; i < 60; ++i)
            engine->run_frame(kFrame);
        engine::SceneObject* player = scene.find_with_tag("Player");
        motor = player ? player->get<engine::CharacterMotor>() : nullptr;
        // Downstairs in the hall, looking at the stairs: she patrols the floor above.
        if (motor) motor->set_view(20, -5);
        ready = motor != nullptr;
    }
    bool patrolling() const {
        for (const char* cls : {"pathFollower", "l2_charWalk"})
            for (const engine::Component* c :
                 engine->scene().components_of(*engine::classes().find(cls)))
                if (c->is_live()) return true;
        return false;
    }
};

void BM_PlayFrame(benchmark::State& state) {
    Level2 level;
    if (!level.ready) {
        state.SkipWithError("mode 1 level 2 did not start");
        return;
    }
    state.counters["teacher"] = level.patrolling() ? 1 : 0;
    for (auto _ : state)
        level.engine->run_frame(kFrame);
    if (level.engine->scene().name() != "game_play") state.SkipWithError("the level ended");
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The same with the player walking to and fro across the hall, in and out of the main
// door's zone.
void BM_PlayFrameWalking(benchmark::State& state) {
    Level2 level;
    if (!level.ready) {
        state.SkipWithError("mode 1 level 2 did not start");
        return;
    }
    level.motor->move = {0, 1};
    std::int64_t k = 0;
    for (auto _ : state) {
        if (++k % 90 == 0) level.motor->set_view(level.motor->yaw() + 180, -5);
        level.engine->run_frame(kFrame);
    }
    if (level.engine->scene().name() != "game_play") state.SkipWithError("the level ended");
}
BENCHMARK(BM_PlayFrameWalking)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

} // namespace
