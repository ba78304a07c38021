#include "app/autoplay/Autoplay.h"

#include "app/autoplay/LevelLoop.h"
#include "app/autoplay/MenuRoad.h"
#include "app/autoplay/Walkthrough.h"
#include "app/session/Session.h"
#include "engine/scene/SceneDocuments.h"
#include "game/GameClasses.h"
#include "game/level/LevelCatalogue.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace app {
namespace {

struct Chosen {
    int mode, level;
};

// One level, every level of one mode, or (mode 0) every level of the game, mode by mode.
std::vector<Chosen> levels_of(const AutoplayOptions& o) {
    std::vector<Chosen> out;
    if (o.level != 0) {
        if (n_level_handeling::find_level(o.mode, o.level)) out.push_back({o.mode, o.level});
        return out;
    }
    for (const n_level_handeling::ModeInfo& m : n_level_handeling::modes())
        if (o.mode == 0 || o.mode == m.mode)
            for (int l = 1; l <= m.levels; ++l)
                out.push_back({m.mode, l});
    return out;
}

} // namespace

std::unique_ptr<engine::Engine> autoplay_engine(const AutoplayOptions& options, std::ostream& out,
                                                std::ostream& err) {
    engine::classes().reset_statics();
    SessionOptions session;
    session.profile_path = options.profile_path;
    session.seed = options.seed;
    session.scenes_dir = options.scenes_dir;
    std::unique_ptr<engine::Engine> engine;
    try {
        engine = make_engine(session);
    } catch (const std::exception& e) {
        err << "prankhouse autoplay: " << e.what() << "\n";
        return nullptr;
    }
    if (options.verbose)
        engine->log().set_sink([&out](const engine::Log::Line& l) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "[%.3f] ", l.seconds);
            out << stamp << l.text << std::endl;
        });
    return engine;
}

int run_autoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    // game_play is loaded for every level: its files are parsed once.
    engine::keep_scene_documents(true);
    if (options.from_menu) return run_menu_road(options, out, err);
    // How much faster than real time the game plays headless: the wall time of all the work,
    // from reading the walkthroughs to the last level's end, over the device's time (not the
    // game's: the pause menu's scale would hide the frames).
    const auto wall_start = std::chrono::steady_clock::now();
    game::register_game_classes();
    if (options.mode == 0 && options.level != 0) {
        err << "prankhouse autoplay: --level needs --mode\n";
        return 2;
    }
    const std::vector<Chosen> levels = levels_of(options);
    if (levels.empty()) {
        err << "prankhouse autoplay: mode " << options.mode << " has no level " << options.level
            << "\n";
        return 2;
    }
    const std::string scenes = scenes_dir_or_default(options.scenes_dir);
    std::vector<Walkthrough> walkthroughs;
    bool unreadable = false;
    for (const Chosen& c : levels) {
        WalkthroughResult r = load_walkthrough(walkthrough_file(scenes, c.mode, c.level));
        if (!r.walkthrough) {
            err << r.error << "\n";
            unreadable = true;
            continue;
        }
        walkthroughs.push_back(std::move(*r.walkthrough));
    }
    if (unreadable) return 2;

    std::unique_ptr<engine::Engine> engine = autoplay_engine(options, out, err);
    if (!engine) return 2;

    LevelLoop loop(*engine, options.fps, options.seed, out);
    bool all_won = true, on_next = false;
    const engine::Ticks game_start = engine->time().unscaled_now();
    try {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Chosen& c = levels[i];
            loop.narrator().level(c.mode, c.level);
            if (!on_next) loop.choose(c.mode, c.level);
            const LevelOutcome o = loop.play(walkthroughs[i]);
            all_won = all_won && o.won;
            // Next goes on within a mode; a new mode is chosen as the mode selection would.
            const bool same_mode = i + 1 < levels.size() && levels[i + 1].mode == c.mode;
            on_next = o.won && same_mode && loop.next();
        }
    } catch (const std::exception& e) { // a scene that does not load, a step naming nothing
        err << "prankhouse autoplay: " << e.what() << "\n";
        return 2;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_start;
    char summary[96];
    std::snprintf(summary, sizeof summary, "%zu level%s, %.1f s of game time in %.2f s",
                  levels.size(), levels.size() == 1 ? "" : "s",
                  engine::ticks_to_seconds(engine->time().unscaled_now() - game_start),
                  wall.count());
    out << summary << "\n";
    return all_won ? 0 : 1;
}

} // namespace app
