/*
 * Draws one floor of the house to a PNG: it checks the options, loads the game_play scene into an
 * engine of its own, reads the floor's plan from the scene and hands it to the drawing code. The
 * options are settled before the engine is made, so a wrong one returns 2 without loading
 * anything. After that, a missing level, an exception or a failed write returns 1.
 */
#include "app/map/MapCommand.h"

#include "app/map/FloorMap.h"
#include "app/map/MapDrawing.h"
#include "app/session/Session.h"
#include "engine/scene/SceneLoader.h"
#include "game/profile/ProfileKeys.h"

#include <exception>

namespace app {
namespace {

// Gives 0 for an unknown mode, so that any level there is too high: mode 0 with level 1 is refused
// because 1 > 0.
int last_level(int mode) {
    return mode == 3 ? 4 : mode == 1 || mode == 2 ? 3 : 0;
}

std::vector<std::string> title(const MapOptions& o, const FloorMap& map) {
    std::vector<std::string> lines = {"Prank House", o.floor == 0 ? "floor 0: ground (y 0)"
                                                                  : "floor 1: first (y 3)"};
    lines.push_back(o.level == 0
                        ? "no level"
                        : "level M" + std::to_string(o.mode) + "L" + std::to_string(o.level));
    if (!map.walkable_ready) lines.push_back("(no walkable mesh yet)");
    return lines;
}

} // namespace

int run_map_command(const MapOptions& options, std::ostream& err) {
    if (options.floor != 0 && options.floor != 1) {
        err << "prankhouse map: --floor must be 0 or 1, got " << options.floor << "\n";
        return 2;
    }
    if (options.level != 0 && (options.level < 1 || options.level > last_level(options.mode))) {
        err << "prankhouse map: there is no level " << options.level << " in mode " << options.mode
            << "\n";
        return 2;
    }
    if (options.out.empty()) {
        err << "prankhouse map: --out is missing\n";
        return 2;
    }

    SessionOptions session;
    session.scenes_dir = options.scenes_dir;
    try {
        auto engine = make_engine(session);
        // Set before the load, so that anything reading the choice while the scene loads finds
        // this level.
        engine->profile().set_int(game::keys::SelectMode, options.mode);
        engine->profile().set_int(game::keys::SelectLevel, options.level);
        engine->load_scene_now("game_play");
        const engine::Scene& scene = engine->scene();
        const std::string content =
            "/Levels/M" + std::to_string(options.mode) + "L" + std::to_string(options.level);
        // A level within the range may still be absent from the scene; this reports it instead of
        // drawing a floor without it.
        if (options.level != 0 && !scene.at_path(content)) {
            err << "prankhouse map: the scene has no " << content << "\n";
            return 1;
        }
        const FloorMap map =
            read_floor_map(scene, engine->navigation(), options.floor, options.mode, options.level);
        if (!draw_floor_map(map, title(options, map)).write_png(options.out)) {
            err << "prankhouse map: cannot write " << options.out << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        err << "prankhouse map: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace app
