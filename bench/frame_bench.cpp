// One frame of play on the real house: mode 1 level 2 with the teacher patrolling the
// first floor (her sight ray, her agent), the player's aim ray, the fixed step with the
// player's capsule and the trigger volumes, the behaviours and the delayed calls.
#include "app/autoplay/Controls.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterMotor.h"
#include "game/interaction/DoorControl.h"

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
    // Out of line, and not a tail call, so that a profile can collect the measured frames
    // alone (--toggle-collect='*Level2::frame*').
    [[gnu::noinline]] void frame() {
        engine->run_frame(kFrame);
        benchmark::ClobberMemory();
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
        level.frame();
    if (level.engine->scene().name() != "game_play") state.SkipWithError("the level ended");
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
// A fixed count of frames, for callgrind's instructions a frame.
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The same with the player walking to and fro in the hall, up to the closed main door and
// back, in and out of its zone: trigger pairs that change. `zone` counts entries and exits.
void BM_PlayFrameWalking(benchmark::State& state) {
    Level2 level;
    if (!level.ready) {
        state.SkipWithError("mode 1 level 2 did not start");
        return;
    }
    level.motor->object().set_position({11.75f, 0, 13});
    level.motor->set_view(180, -5);
    level.motor->move = {0, 1};
    const game::DoorControl* doors = level.motor->object().get<game::DoorControl>();
    bool inside = doors && doors->is_main_door_enter;
    std::int64_t k = 0, changes = 0;
    for (auto _ : state) {
        if (++k % 90 == 0) level.motor->set_view(level.motor->yaw() + 180, -5);
        level.frame();
        if (doors && doors->is_main_door_enter != inside) {
            inside = !inside;
            ++changes;
        }
    }
    state.counters["zone"] = static_cast<double>(changes);
    if (level.engine->scene().name() != "game_play") state.SkipWithError("the level ended");
}
BENCHMARK(BM_PlayFrameWalking)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_PlayFrameWalking)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The player's aim ray between frames, as the pick-up detection casts it: from the view
// camera straight ahead, without end, in the house of the level.
void BM_AimRay(benchmark::State& state) {
    Level2 level;
    if (!level.ready) {
        state.SkipWithError("mode 1 level 2 did not start");
        return;
    }
    const engine::SceneObject* eye = level.motor->view_camera();
    if (!eye) {
        state.SkipWithError("no view camera");
        return;
    }
    engine::Physics& physics = level.engine->physics();
    std::int64_t hits = 0, k = 0;
    for (auto _ : state) {
        auto hit = physics.raycast(eye->position(), eye->forward());
        hits += hit.has_value();
        ++k;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hits"] =
        static_cast<double>(hits) / static_cast<double>(std::max<std::int64_t>(k, 1));
}
BENCHMARK(BM_AimRay);

} // namespace
