/*
 * Settles which folders a game run uses and builds an engine from them. An environment variable
 * that is set and not empty wins over a place worked out from the executable or the user's home.
 * An empty string means that no place was found, and it is handed on as it is. make_engine does
 * not check the scenes folder; scenes_dir_problem does that for the default one.
 */
#include "app/session/Session.h"

#include "app/session/DataFolder.h"
#include "engine/profile/SqliteProfileStore.h"
#include "game/GameClasses.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace app {

namespace {

// The scenes an installed game (or the build tree) has beside its executable.
std::string scenes_beside_executable() {
    // /opt/g/bin/prankhouse gives /opt/g/share/prankhouse/scenes. Without the empty check the
    // result would be share/prankhouse/scenes, relative to the working directory.
    const std::string exe = executable_path();
    return exe.empty() ? std::string() : data_dir_beside(exe) + "/scenes";
}

} // namespace

std::string default_scenes_dir() {
    if (const char* dir = std::getenv("PRANKHOUSE_SCENES"); dir && *dir) return dir;
    return scenes_beside_executable();
}

std::string scenes_dir_problem() {
    // Read again only to choose the message: dir already holds this value when it is not empty.
    const char* env = std::getenv("PRANKHOUSE_SCENES");
    const std::string dir = default_scenes_dir();
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no folder instead of throwing.
    if (!dir.empty() && std::filesystem::is_directory(dir, ec)) return "";
    if (env && *env)
        return "PRANKHOUSE_SCENES=" + dir +
               " is not a folder; point it at the game's scenes folder";
    if (dir.empty())
        return "no scenes folder: /proc/self/exe cannot be read to find the game's own, and "
               "PRANKHOUSE_SCENES is not set; set it to the game's scenes folder";
    return "no scenes folder: looked in " + dir + " (beside " + executable_path() +
           ") and PRANKHOUSE_SCENES is not set; set it to the game's scenes folder";
}

std::string scenes_dir_or_default(const std::string& given) {
    return given.empty() ? default_scenes_dir() : given;
}

std::string default_nav_cache_dir() {
    // The XDG rules say a relative XDG_CACHE_HOME is invalid and must be ignored.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::string(cache) + "/prankhouse/navmesh";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        home = entry->pw_dir;
    return home.empty() ? std::string() : home + "/.cache/prankhouse/navmesh";
}

std::unique_ptr<engine::Engine> make_engine(const SessionOptions& options) {
    game::register_game_classes();
    engine::EngineConfig config;
    config.scenes_dir = scenes_dir_or_default(options.scenes_dir);
    if (!options.profile_path.empty())
        config.profile = engine::SqliteProfileStore::open(options.profile_path);
    config.clock_start = options.clock;
    config.seed = options.seed;
    // Only an unset option takes the default; an empty string stays empty.
    config.nav_cache_dir = options.nav_cache_dir.value_or(default_nav_cache_dir());
    return std::make_unique<engine::Engine>(std::move(config));
}

} // namespace app
