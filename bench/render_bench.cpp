// Frame times of the desktop window drawing the house at 1280x720: the view a player first
// sees (mode 1 level 1, in play), and a tour of every room's view from its door on both
// floors and of the garden, as docs/screenshots/room-*.play and play.play set them up,
// reporting each view's median frame and the worst. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 prankhouse_bench
//   --benchmark_filter=Render
#include "app/desktop/input/SceneControls.h"
#include "app/desktop/window/DesktopApp.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"

#include <GL/glcorearb.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>

namespace {

constexpr engine::Ticks kFrame = engine::kTicksPerSecond / 60;

// Plays the level's start as a player would: OK once it shows, then skip the intro.
bool start_playing(engine::Engine& e) {
    e.profile().set_int("SelectMode", 1);
    e.profile().set_int("SelectLevel", 1);
    e.load_scene_now("game_play");
    bool ok = false, skipped = false;
    for (int i = 0; i < 60 * 30 && !skipped; ++i) {
        e.run_frame(kFrame);
        if (!ok)
            ok = desktop::SceneControls::press(e.scene(), "playUI", "press_ok");
        else
            skipped = desktop::SceneControls::press(e.scene(), "level_handeling", "ShowPlayer");
    }
    for (int i = 0; i < 30; ++i)
        e.run_frame(kFrame);
    return skipped;
}

std::unique_ptr<desktop::DesktopApp> open_window(engine::Engine& engine, benchmark::State& state) {
    desktop::PlayOptions options;
    options.vsync = false;
    try {
        return std::make_unique<desktop::DesktopApp>(engine, options);
    } catch (const desktop::WindowError& e) {
        state.SkipWithError((std::string("no window: ") + e.what()).c_str());
        return nullptr;
    }
}

void draw_frame(engine::Engine& engine, desktop::DesktopApp& window) {
    engine.run_frame(kFrame);
    window.present(1.0 / 60);
    glFinish(); // the frame is drawn, not just queued
}

double peak_mib() {
    // The process at its largest so far: the game, the window, the GL driver (the window's
    // own process is the same but for the benchmark library).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_RenderHouseView(benchmark::State& state) {
    std::unique_ptr<engine::Engine> engine;
    try {
        engine = app::make_engine(app::SessionOptions{});
        if (!start_playing(*engine)) {
            state.SkipWithError("mode 1 level 1 did not get into play");
            return;
        }
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("game_play does not load: ") + e.what()).c_str());
        return;
    }
    std::unique_ptr<desktop::DesktopApp> window = open_window(*engine, state);
    if (!window) return;
    for (auto _ : state)
        draw_frame(*engine, *window);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = window->stats().draw_calls;
    state.counters["triangles"] = window->stats().triangles;
    state.counters["peak_MiB"] = peak_mib();
}
BENCHMARK(BM_RenderHouseView)->Unit(benchmark::kMillisecond)->UseRealTime();

// The views: each room's screenshot script, then the garden's.
struct View {
    std::string name;
    std::string file;
};
std::vector<View> tour() {
    namespace fs = std::filesystem;
    const fs::path shots = fs::path(PRANKHOUSE_SOURCE_DIR) / "docs" / "screenshots";
    std::vector<View> views;
    std::error_code ec;
    for (const fs::directory_entry& f : fs::directory_iterator(shots, ec)) {
        const std::string stem = f.path().stem().string();
        if (f.path().extension() == ".play" && stem.rfind("room-", 0) == 0)
            views.push_back({stem.substr(5), f.path().string()});
    }
    std::sort(views.begin(), views.end(),
              [](const View& a, const View& b) { return a.name < b.name; });
    views.push_back({"garden", (shots / "play.play").string()});
    return views;
}

constexpr int kWarmFrames = 8, kTimedFrames = 40;

// One pass over the tour at a quality level (its index, best first); the time reported is
// the worst view's median frame.
template <std::size_t Level> void BM_RenderHouseTour(benchmark::State& state) {
    const desktop::RenderQuality& quality = desktop::RenderQualities::levels().at(Level);
    const std::vector<View> views = tour();
    if (views.size() < 2) {
        state.SkipWithError("no room views in docs/screenshots");
        return;
    }
    const std::string scenes = app::default_scenes_dir();
    std::unique_ptr<engine::Engine> engine;
    try {
        engine = app::make_engine(app::SessionOptions{});
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no engine: ") + e.what()).c_str());
        return;
    }
    std::unique_ptr<desktop::DesktopApp> window = open_window(*engine, state);
    if (!window) return;
    window->set_quality(quality);
    for (auto _ : state) {
        double worst = 0;
        std::string worst_name;
        for (const View& v : views) {
            const app::ParseResult parsed = app::parse_playtest_file(v.file, scenes);
            if (!parsed.errors.empty()) {
                state.SkipWithError(parsed.errors.front().c_str());
                return;
            }
            const app::ScriptResult r = app::run_script(*engine, parsed.script, 60);
            if (!r.passed) {
                state.SkipWithError((v.file + ": " + r.message).c_str());
                return;
            }
            for (int i = 0; i < kWarmFrames; ++i)
                draw_frame(*engine, *window);
            std::vector<double> ms;
            for (int i = 0; i < kTimedFrames; ++i) {
                const auto start = std::chrono::steady_clock::now();
                draw_frame(*engine, *window);
                ms.push_back(std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
            }
            std::nth_element(ms.begin(), ms.begin() + kTimedFrames / 2, ms.end());
            const double median = ms[kTimedFrames / 2];
            state.counters[v.name] = median;
            std::fprintf(stderr, "%-10s %6.1f ms  %3d draw calls\n", v.name.c_str(), median,
                         window->stats().draw_calls);
            if (median > worst) {
                worst = median;
                worst_name = v.name;
            }
        }
        state.SetIterationTime(worst / 1000);
        state.SetLabel(std::string(quality.name) + ", worst: " + worst_name);
    }
    state.counters["peak_MiB"] = peak_mib();
}
BENCHMARK_TEMPLATE(BM_RenderHouseTour, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_TEMPLATE(BM_RenderHouseTour, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_TEMPLATE(BM_RenderHouseTour, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace
