// Frames per second of the desktop window drawing the house as a player first sees it
// (mode 1 level 1, in play, at 1280x720), and its draw calls per frame. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0,1 prankhouse_bench
//   --benchmark_filter=Render
#include "app/desktop/input/SceneControls.h"
#include "app/desktop/window/DesktopApp.h"
#include "app/session/Session.h"

#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>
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
    desktop::PlayOptions options;
    options.vsync = false;
    std::unique_ptr<desktop::DesktopApp> window;
    try {
        window = std::make_unique<desktop::DesktopApp>(*engine, options);
    } catch (const desktop::WindowError& e) {
        state.SkipWithError((std::string("no window: ") + e.what()).c_str());
        return;
    }
    for (auto _ : state) {
        engine->run_frame(kFrame);
        window->present(1.0 / 60);
        glFinish(); // the frame is drawn, not just queued
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = window->stats().draw_calls;
    state.counters["triangles"] = window->stats().triangles;
    // The process at its largest so far: the game, the window, the GL driver (the window's
    // own process is the same but for the benchmark library).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_RenderHouseView)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
