/*
 * Turns session options into an engine, falling back to the environment and then the source tree
 * for the scenes directory.
 */
#include "app/Session.h"

#include "engine/SqliteProfileStore.h"
#include "game/GameClasses.h"

#include <cstdlib>

namespace app {

std::string default_scenes_dir() {
    // A variable set to the empty string counts as unset.
    if (const char* dir = std::getenv("PRANKHOUSE_SCENES"); dir && *dir) return dir;
    return PRANKHOUSE_SOURCE_DIR "/scenes";
}

std::unique_ptr<engine::Engine> make_engine(const SessionOptions& options) {
    game::register_game_classes();
    engine::EngineConfig config;
    config.scenes_dir = options.scenes_dir.empty() ? default_scenes_dir() : options.scenes_dir;
    // With no path, config.profile keeps its default.
    if (!options.profile_path.empty())
        config.profile = engine::SqliteProfileStore::open(options.profile_path);
    config.clock_start = options.clock;
    config.seed = options.seed;
    return std::make_unique<engine::Engine>(std::move(config));
}

} // namespace app
