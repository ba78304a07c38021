// Loading the game_play scene from its files: the JSON parsed (once a process: later loads
// reuse the parse while the files stay the same) into objects and components, then the
// physics world and the walkable mesh, built afresh or read back from the mesh cache.
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/detail/SceneJson.h"
#include "game/level/LevelCatalogue.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace {

std::unique_ptr<engine::Engine> engine_with_cache(const std::string& cache_dir) {
    engine::keep_scene_documents(true); // as the self-playing demo loads
    app::SessionOptions o;
    o.nav_cache_dir = cache_dir;
    return app::make_engine(o);
}

// What the first load of a process pays on top: game_play.json and the files it includes
// parsed.
void BM_ParseSceneFiles(benchmark::State& state) {
    auto engine = engine_with_cache("");
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> names = {"game_play", "house", "levels/groups"};
    for (const n_level_handeling::LevelRow& row : n_level_handeling::level_catalogue())
        names.push_back("levels/m" + std::to_string(row.mode) + "l" + std::to_string(row.level));
    for (const std::string& name : names) {
        const std::string file = engine->scenes_dir() + "/" + name + ".json";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        files.emplace_back(file, text.str());
    }
    for (auto _ : state)
        for (const auto& [file, text] : files)
            benchmark::DoNotOptimize(engine::parse_scene_text(text, file));
}
BENCHMARK(BM_ParseSceneFiles)->Unit(benchmark::kMillisecond);

// The scene files into objects, components and their references (the parse kept).
void BM_ParseGamePlay(benchmark::State& state) {
    auto engine = engine_with_cache("");
    const std::string file = engine->scenes_dir() + "/game_play.json";
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::load_scene_file(*engine, file, "game_play"));
}
BENCHMARK(BM_ParseGamePlay)->Unit(benchmark::kMillisecond);

// A scene of many siblings under one parent and at the top: the loader's check that no two
// share a name is linear in their number.
void BM_LoadManySiblings(benchmark::State& state) {
    auto engine = engine_with_cache("");
    const auto count = static_cast<int>(state.range(0));
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects += ",{\"name\":\"o" + std::to_string(i) + "\"}";
    const std::string text =
        R"({"objects":[{"name":"parent","children":[)" + objects.substr(1) + "]}" + objects + "]}";
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::load_scene_text(*engine, text, "siblings.json", "s"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadManySiblings)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(64000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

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
