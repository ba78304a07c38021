// Loading the game_play scene from its files: the JSON parsed into objects and
// components, then the physics world and the walkable mesh, built afresh or read back
// from the mesh cache.
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

std::unique_ptr<engine::Engine> engine_with_cache(const std::string& cache_dir) {
    app::SessionOptions o;
    o.nav_cache_dir = cache_dir;
    return app::make_engine(o);
}

// The scene files only: parse, objects, components and their references.
void BM_ParseGamePlay(benchmark::State& state) {
    auto engine = engine_with_cache("");
    const std::string file = engine->scenes_dir() + "/game_play.json";
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::load_scene_file(*engine, file, "game_play"));
}
BENCHMARK(BM_ParseGamePlay)->Unit(benchmark::kMillisecond);

void BM_LoadGamePlayUncached(benchmark::State& state) {
    auto engine = engine_with_cache("");
    for (auto _ : state) {
        engine->load_scene_now("game_play");
        benchmark::DoNotOptimize(engine->navigation().ready());
    }
}
BENCHMARK(BM_LoadGamePlayUncached)->Unit(benchmark::kMillisecond);

void BM_LoadGamePlayCached(benchmark::State& state) {
    char tmpl[] = "/tmp/prankhouse-loadbench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        auto engine = engine_with_cache(tmpl);
        engine->load_scene_now("game_play"); // builds the mesh and keeps it
        for (auto _ : state) {
            engine->load_scene_now("game_play");
            benchmark::DoNotOptimize(engine->navigation().ready());
        }
    }
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_LoadGamePlayCached)->Unit(benchmark::kMillisecond);

} // namespace
