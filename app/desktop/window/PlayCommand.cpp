#include "app/desktop/window/PlayCommand.h"

#include "app/autoplay/Autoplay.h"
#include "app/desktop/session/DeviceClock.h"
#include "app/desktop/window/DesktopApp.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "engine/profile/ProfileLocation.h"
#include "engine/scene/SceneSwitch.h"
#include "game/GameClasses.h"
#include "game/profile/ProfileKeys.h"

#include <SDL.h>
#include <algorithm>
#include <ctime>
#include <random>

namespace desktop {
namespace {

int headless_demo(const PlayOptions& options, const std::string& why, std::ostream& out) {
    out << "prankhouse: no window here (" << why << "); playing the demo in the terminal"
        << std::endl;
    app::RunOptions run;
    run.log = true;
    run.session.profile_path = options.profile_path;
    run.session.scenes_dir = options.scenes_dir;
    return app::run_playtests({options.fallback_demo}, run, out);
}

int headless_autoplay(const PlayOptions& options, const std::string& why, std::ostream& out,
                      std::ostream& err) {
    out << "prankhouse: no window here (" << why << "); the game plays itself in the terminal"
        << std::endl;
    app::AutoplayOptions autoplay;
    // No level asked for: the whole road from a new profile's main menu, as the window would
    // have opened on it.
    autoplay.from_menu = options.mode == 0 && options.level == 0;
    autoplay.mode = options.mode;
    autoplay.profile_path = options.profile_path;
    autoplay.scenes_dir = options.scenes_dir;
    return app::run_autoplay(autoplay, out, err);
}

} // namespace

std::uint64_t device_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

int run_play(const PlayOptions& asked, std::ostream& out, std::ostream& err) {
    PlayOptions options = asked;
    game::register_game_classes();
    // A scene is a name, never a path: the scenes folder is the only place scenes come from.
    if (!options.scene.empty() && !engine::SceneSwitch::is_scene_name(options.scene)) {
        err << "prankhouse: --scene takes a scene's name (letters, digits, _), got \""
            << options.scene << "\"\n";
        return kPlayBadInput;
    }
    app::SessionOptions session;
    session.scenes_dir = options.scenes_dir;
    app::Script script;
    if (!options.script.empty()) {
        const std::string scenes =
            options.scenes_dir.empty() ? app::default_scenes_dir() : options.scenes_dir;
        app::ParseResult parsed = app::parse_playtest_file(options.script, scenes);
        for (const std::string& e : parsed.errors)
            err << e << "\n";
        if (!parsed.errors.empty()) return kPlayBadInput;
        script = std::move(parsed.script);
        // As `prankhouse run` does: a script starts from a fresh profile unless told.
        session.profile_path = options.profile_path;
    }

    std::unique_ptr<engine::Engine> engine;
    try {
        if (options.soak_seconds > 0) {
            session.profile_path = options.profile_path; // fresh unless told, as a script's
        } else if (options.script.empty()) {
            session.profile_path = options.profile_path.empty() ? engine::default_profile_path()
                                                                : options.profile_path;
            // A player's days are the device's: the daily bonus and the calendar count them.
            session.clock = device_local_time(std::time(nullptr));
            // And so is the luck of the draw (a recording writes it, as it writes the clock);
            // screenshots keep theirs, to show the same every time.
            if (options.screenshots.empty()) options.seed = device_seed();
        }
        session.seed = options.seed;
        engine = app::make_engine(session);
    } catch (const std::exception& e) {
        err << "prankhouse: " << e.what() << "\n";
        // Started from the desktop's menu, no one reads stderr.
        if (options.script.empty() && options.soak_seconds <= 0) {
            const std::string line = std::string("The game cannot start: ") + e.what();
            if (options.tell_player)
                options.tell_player(line);
            else
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Prank House", line.c_str(),
                                         nullptr);
        }
        return kPlayBadInput;
    }

    int status = kPlayOk;
    try {
        // On the heap, as the engine is: in the browser, run() hands the frames to the page's
        // loop and never returns, and this frame's stack is reused.
        const auto desktop = std::make_unique<DesktopApp>(*engine, options);
        if (!options.script.empty()) {
            engine->log().keep_lines(true);
            status = desktop->run_script(script, out);
        } else {
            if (!options.scene.empty()) {
                engine->load_scene(options.scene);
            } else if (options.mode == 0 && options.level == 0) {
                engine->load_scene("main_menu");
            } else { // straight into a level, as the menus would choose it
                engine->profile().set_int(game::keys::SelectMode, std::max(options.mode, 1));
                engine->profile().set_int(game::keys::SelectLevel, std::max(options.level, 1));
                engine->load_scene("game_play");
            }
            status = desktop->run();
        }
    } catch (const WindowError& e) {
        SDL_Quit();
        if (options.fallback_autoplay) return headless_autoplay(options, e.what(), out, err);
        if (!options.fallback_demo.empty()) return headless_demo(options, e.what(), out);
        err << "prankhouse: cannot open the game's window: " << e.what() << "\n";
        return kPlayNoWindow;
    } catch (const std::exception& e) {
        SDL_Quit();
        err << "prankhouse: " << e.what() << "\n";
        return kPlayBadInput;
    }
    SDL_Quit();
    return status;
}

} // namespace desktop
