// The walkable mesh of a house-sized scene: building it, reading it back from the cache,
// and one path across the house and up the stairs, searched and remembered.
#include "engine/Engine.h"
#include "engine/EngineClasses.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>

namespace {

std::string num(float v) {
    return std::to_string(v);
}

class HouseJson {
public:
    void box(float x, float y, float z, float sx, float sy, float sz) {
        if (!objects_.empty()) objects_ += ",\n";
        objects_ += R"({ "name": "b)" + std::to_string(count_++) + R"(", "position": [)" + num(x) +
                    ", " + num(y) + ", " + num(z) +
                    R"(], "components": [ { "class": "Collider", "size": [)" + num(sx) + ", " +
                    num(sy) + ", " + num(sz) + "] } ] }";
    }
    // A wall along x (or z) from a to b at `at`, between heights y0 and y1, with 1.2 m
    // door gaps centred on `doors`.
    void wall(bool along_x, float at, float a, float b, float y0, float y1,
              std::initializer_list<float> doors) {
        const float h = y1 - y0, y = (y0 + y1) / 2;
        float from = a;
        auto piece = [&](float to) {
            if (to - from < 0.05f) return;
            const float c = (from + to) / 2, len = to - from;
            if (along_x)
                box(c, y, at, len, h, 0.2f);
            else
                box(at, y, c, 0.2f, h, len);
        };
        for (float d : doors) {
            piece(d - 0.6f);
            from = d + 0.6f;
        }
        piece(b);
    }
    std::string text() const { return R"({ "objects": [ )" + objects_ + " ] }"; }

private:
    std::string objects_;
    int count_ = 0;
};

// 30 x 30 m, two storeys of nine rooms each, furniture, and a stair run in a stairwell.
std::string house() {
    HouseJson h;
    h.box(0, -0.1f, 0, 30, 0.2f, 30);
    // The upper floor (top at y 3) round a stairwell at x 8..14, z -2..2.
    h.box(-3.5f, 2.9f, 0, 23, 0.2f, 30);
    h.box(11, 2.9f, 8.5f, 8, 0.2f, 13);
    h.box(11, 2.9f, -8.5f, 8, 0.2f, 13);
    h.box(14.5f, 2.9f, 0, 1, 0.2f, 4);
    for (int storey = 0; storey < 2; ++storey) {
        const float y0 = storey * 3.0f, y1 = y0 + 2.8f;
        h.wall(true, -15, -15, 15, y0, y1, {0});
        h.wall(true, 15, -15, 15, y0, y1, {});
        h.wall(false, -15, -15, 15, y0, y1, {});
        h.wall(false, 15, -15, 15, y0, y1, {});
        for (float at : {-5.0f, 5.0f}) { // nine rooms, a door into each neighbour
            h.wall(true, at, -15, 15, y0, y1, {-10, 0, 10});
            h.wall(false, at, -15, 15, y0, y1, {-10, 0, 10});
        }
        for (int i = 0; i < 12; ++i) { // beds, tables, wardrobes
            const float x = -12.0f + 2.2f * static_cast<float>(i);
            const float z = (i % 2 ? 11.0f : -11.0f) + static_cast<float>(i % 3);
            h.box(x, y0 + 0.4f, z, 1.6f, 0.8f, 1.0f + 0.3f * static_cast<float>(i % 4));
        }
    }
    for (int i = 1; i <= 15; ++i) { // 0.2 m up every 0.3 m, from x 9.5 to 14
        const float top = 0.2f * static_cast<float>(i);
        h.box(9.5f + 0.3f * static_cast<float>(i) - 0.15f, top / 2, 0, 0.3f, top, 3);
    }
    return h.text();
}

struct House {
    engine::Engine engine{engine::EngineConfig{}};
    std::unique_ptr<engine::Scene> scene;
    House() {
        engine::register_engine_classes();
        scene = engine::load_scene_text(engine, house(), "house.json", "house");
    }
};

void BM_NavBuild(benchmark::State& state) {
    House h;
    for (auto _ : state) {
        engine::Navigation nav;
        nav.load(*h.scene, "");
        benchmark::DoNotOptimize(nav.ready());
    }
}
BENCHMARK(BM_NavBuild)->Unit(benchmark::kMillisecond);

void BM_NavLoadCached(benchmark::State& state) {
    House h;
    char tmpl[] = "/tmp/prankhouse-navbench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::Navigation prime;
        prime.load(*h.scene, tmpl);
    }
    for (auto _ : state) {
        engine::Navigation nav;
        nav.load(*h.scene, tmpl);
        benchmark::DoNotOptimize(nav.ready());
    }
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_NavLoadCached)->Unit(benchmark::kMillisecond);

// From a ground-floor corner room to the far corner room upstairs.
constexpr glm::vec3 kPathFrom{-13, 0, -13}, kPathTo{-13, 3, 13};

// The house's mesh, built.
struct HouseMesh {
    House house;
    engine::Navigation nav;
    HouseMesh() { nav.load(*house.scene, ""); }
    // Whether the way across exists; the benchmark is skipped when it does not.
    bool crossed(benchmark::State& state) const {
        if (!nav.path(kPathFrom, kPathTo).empty()) return true;
        state.SkipWithError("no path across the house");
        return false;
    }
};

// A search: paths are remembered by their exact question, so each iteration starts from the
// next float over, a question never asked before, on the same way.
void BM_NavPath(benchmark::State& state) {
    HouseMesh mesh;
    if (!mesh.crossed(state)) return;
    const engine::Navigation& nav = mesh.nav;
    glm::vec3 from = kPathFrom;
    std::size_t corners = 0;
    for (auto _ : state) {
        from.x = std::nextafter(from.x, 0.0f);
        const auto path = nav.path(from, kPathTo);
        corners += path.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] =
        benchmark::Counter(static_cast<double>(corners), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond);

// The same question again: the remembered answer.
void BM_NavPathRemembered(benchmark::State& state) {
    HouseMesh mesh;
    if (!mesh.crossed(state)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.nav.path(kPathFrom, kPathTo));
}
BENCHMARK(BM_NavPathRemembered)->Unit(benchmark::kMicrosecond);

} // namespace
